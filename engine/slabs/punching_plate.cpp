/*
 * Runs the punching shear check of a plate, area by loaded area, under base rules or under EN
 * rules. A design run prepares the sections, makes each loaded area current in turn, computes the
 * minimum reinforcement there and then checks the control perimeters around it. Perimeters are
 * built in a working list; when one governs, the working and kept lists trade places. The base
 * road steps through distances, edge cases, loads and sides itself, while the EN road gathers
 * plain input values, hands them to the shared arithmetic and stores what comes back. Helpers read
 * the current area, so it must be set before they are called.
 */
#include "engine/slabs/punching_plate.h"

#include <algorithm>
#include <cmath>

#include "framework/records/program_document.h"
#include "framework/records/record_list.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

// The values the annex's vRd,max reads of a punching result (u0 column 2,
// u1 column 3, beta column 8, vRd,c column 15), in a record of their own: a
// result record made here, outside any document, would fix its class's
// columns without the formats its program gives them.
class CPunVRdMaxQuery : public CTvxRecord {
  TVX_DECLARE_SERIAL(CPunVRdMaxQuery)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTvxRecord::DescribeColumns(dx);
    // The column numbers must stay those the annex reads from a punching result, because it finds
    // the values by number and not by member.
    AddFloatCol(dx, &m_u0, 2, {.flags = TVX_CF_DEFAULT});
    AddFloatCol(dx, &m_u1, 3, {.flags = TVX_CF_DEFAULT});
    AddFloatCol(dx, &m_beta, 8, {.flags = TVX_CF_DEFAULT});
    AddFloatCol(dx, &m_vRdc, 15, {.flags = TVX_CF_DEFAULT});
  }
  float m_u0 = 0, m_u1 = 0, m_beta = 0, m_vRdc = 0;
};
TVX_IMPLEMENT_SERIAL(CPunVRdMaxQuery, CTvxRecord, VERSIONABLE_SCHEMA | 1)

PunEnMaterial PunEnMaterialOf(CBMatEuroRec* material) {
  PunEnMaterial m;
  // Without a material the caller gets the values the structure is made with, and neither callback
  // below is set here.
  if (!material) return m;
  m.cRdc = material->GetCRdc();
  m.fckShear = material->GetShearFck();
  m.fck = material->m_fck;
  m.fywk = material->m_fywk;
  m.gammaS = material->m_gammaS;
  m.punchingFactor = material->GetPunchingFactor();
  // Both callbacks hold the bare material pointer, so the returned structure must not be used
  // after the material record is gone.
  m.vMin = [material](double k) { return material->GetVMin(static_cast<float>(k)); };
  // The annex reads u0, u1, beta and vRd,c from a result record.
  m.vRdMax = [material](double vRdc, double u1, double beta, double u0) {
    // The query lives on the stack for one call. The arithmetic works in double and the record in
    // float, hence the casts.
    CPunVRdMaxQuery query;
    query.m_u0 = static_cast<float>(u0);
    query.m_u1 = static_cast<float>(u1);
    query.m_beta = static_cast<float>(beta);
    query.m_vRdc = static_cast<float>(vRdc);
    return material->GetPunchingVRdMax(&query);
  };
  return m;
}

// Checks one loaded area and writes the results back to its load records. The plate input is taken
// by value because its area and loads are replaced here, so the caller's copy stays as gathered.
// On a message no result is stored, but the warnings are already merged and a given outcome is
// already filled.
int PunCheckLoadedArea(CTvxLastflateEURec* area, PunEnInput plate, const PunEnMaterial& material,
                       const PunEnRules& rules, unsigned& warnings, PunEnOutcome* outcome) {
  if (!area) return 0;
  plate.area = area->ToSurface();
  plate.loads.clear();
  std::vector<CTGPLastEURec*> loads;
  if (CTvxRecordList* list = area->GetLoads())
    for (CTvxRecord* record : list->GetRecords())
      if (auto* load = DynamicDowncast<CTGPLastEURec>(record)) {
        loads.push_back(load);
        plate.loads.push_back(load->ToLoad());
        // The index is the load's position among the area's EN loads. PunchingForce uses it to
        // find the load record in the list its rules were made with, so both lists must run in the
        // same order.
        plate.loads.back().index = static_cast<int>(loads.size()) - 1;
      }
  PunEnOutcome local;
  PunEnOutcome& out = outcome ? *outcome : local;
  out = PunCheckEn(plate, material, rules);
  warnings |= out.warnings;
  if (out.message) return out.message;
  // Results are matched to loads by position, and the double bound covers an outcome with fewer
  // results than loads.
  for (size_t i = 0; i < loads.size() && i < out.results.size(); ++i)
    if (CTGPResultEURec* result = loads[i]->GetResult()) result->StoreResult(out.results[i], true);
  return 0;
}

// ---------------------------------------------------------------------------
// CBPlate

TVX_IMPLEMENT_SERIAL(CBPlate, CBDekStav, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBEUPlate, CBPlate, VERSIONABLE_SCHEMA | 604)

namespace {
// With a tolerance this large the search answers the nearest section at whatever distance, and
// null just when there are no sections.
constexpr float kNoTolerance = 1e19f;
// With this tolerance a section counts as standing at a position when it is less than 1 away;
// otherwise the caller skips it or makes a new one.
constexpr float kSectionTolerance = 1.0f;

void WarnOnce(CTvxRecord* record, unsigned bit, bool error) {
  // A record outside such a document has nowhere to keep the warning bit, so nothing is told.
  if (auto* doc = dynamic_cast<CHvnDocument*>(record->GetDocument())) doc->WarnOnce(bit, error, 0);
}
}  // namespace

// The depth the arithmetic offers is ignored: the plate answers twice its own mean depth. Flag 0
// leaves out the area's edge, so side -1 is never looked up.
double CBEUPlateRules::ControlPerimeterDistance(double) const { return m_plate->GetControlPerimeterDistance(0, -1); }

double CBEUPlateRules::PunchingForce(const PunLoad& load, const PunPerimeter& perimeter) const {
  // The plate learns the extents of the perimeter before it is asked for the force on it; keep
  // this order. A load whose index has no record falls back to its plain normal force.
  m_plate->OnControlPerimeter(perimeter.ExtentX(), perimeter.ExtentZ());
  if (load.index >= 0 && load.index < static_cast<int>(m_loads.size()))
    return m_plate->GetPunchingForce(m_loads[static_cast<size_t>(load.index)]);
  return load.n;
}

double CBEUPlateRules::EnhancementFactor(double distance, double d) const {
  return m_plate->GetEnhancementFactor(static_cast<float>(distance), static_cast<float>(d));
}

const std::vector<int>& CBPlate::GetOwnListIds() const {
  // Built once, at the first call, and shared by all plates. The base class is called by its
  // qualified name, so the list an EN plate adds does not get in here; that class extends a copy
  // of its own.
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBDekStav::GetOwnListIds();
    all.insert(all.end(),
               {PUN_LIST_OPENINGS, PUN_LIST_KEPT, PUN_LIST_WORKING, PUN_LIST_OBLIQUE_KEPT, PUN_LIST_OBLIQUE_WORKING});
    return all;
  }();
  return ids;
}

CTvxRecord* CBPlate::CreateOwnRecord(int listId) {
  switch (listId) {
    case PUN_LIST_OPENINGS: return new CBPlateUtsparing;
    case PUN_LIST_KEPT:
    case PUN_LIST_WORKING:
    case PUN_LIST_OBLIQUE_KEPT:
    case PUN_LIST_OBLIQUE_WORKING: return new CBGjenLinjeRec;
    // The kind of plate decides the statics object. GetPunchingFormula casts to the EN kind and
    // answers 0 for another.
    case TEK_LIST_STATICS_OBJECT: return IsEnPlate() ? new CBStatikkEUPlate : new CBStatikkPlate;
    default: return CBDekStav::CreateOwnRecord(listId);
  }
}

void CBPlate::CreateChildLists() {
  CBDekStav::CreateChildLists();
  PunCompletePlateLists(this, GetOwnListIds(), m_lists, IsEnPlate());
  // These two pointers remember which list object of each pair was first made as the kept one.
  // They do not follow the later swaps, which is how EncodeRoles can tell whether a pair has
  // traded places.
  m_pFirstNormal = GetList(PUN_LIST_KEPT);
  m_pFirstOblique = GetList(PUN_LIST_OBLIQUE_KEPT);
}

void CBPlate::OnUpdate(bool restoring) {
  CBDekStav::OnUpdate(restoring);
  // When restoring, the statics object is not asked for here; otherwise the list is filled to hold
  // one.
  if (!restoring) FillList(TEK_LIST_STATICS_OBJECT, 1);
}

void CBPlate::DescribeColumns(CTvxDataExchange& dx) {
  CBDekStav::DescribeColumns(dx);
  AddIntCol(dx, &m_roles, colRoles,
            {.format = "%i", .initial = PUN_ROLE_KEPT_IN_FIRST | PUN_ROLE_OBLIQUE_KEPT_IN_FIRST});
}

void CBPlate::Serialize(CArchive& ar) {
  // The roles are worked out before the base class writes the columns, and applied after it has
  // read them. A file older than the perimeter version has no such column, so 0 is passed and the
  // lists keep the roles they were made with.
  if (ar.IsStoring()) m_roles = EncodeRoles();
  CBDekStav::Serialize(ar);
  if (!ar.IsStoring()) DecodeRoles(GetFileVersion() < PUN_VERSION_PERIMETERS ? 0 : m_roles);
}

bool CBPlate::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CBDekStav::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // Old plates get their load flags and leave before the comparison with the program's data
  // version; the base class's answer still decides whether they load.
  if (version <= PUN_VERSION_PLATE_OLD) {
    loadFlags |= 0x12;
    return loadable;
  }
  if (version > TvxDocumentApp().GetDataVersion()) return false;
  return loadable;
}

bool CBPlate::IsColumnStored(int column) {
  if (column == colRoles && GetFileVersion() < PUN_VERSION_PERIMETERS) return false;
  return CBDekStav::IsColumnStored(column);
}

bool CBPlate::IsListStored(CTvxRecordList* child) {
  // The test goes by list object and not by role, so it holds whichever list of the pair is the
  // kept one at the time.
  if (child && child == m_pFirstOblique && GetFileVersion() < PUN_VERSION_PERIMETERS) return false;
  return CBDekStav::IsListStored(child);
}

int CBPlate::EncodeRoles() const {
  // Exactly one bit of each pair comes out, depending on whether the kept list is still the object
  // first made for it.
  const bool keptFirst = GetList(PUN_LIST_KEPT) == m_pFirstNormal;
  const bool obliqueFirst = GetList(PUN_LIST_OBLIQUE_KEPT) == m_pFirstOblique;
  return (keptFirst ? PUN_ROLE_KEPT_IN_FIRST : PUN_ROLE_KEPT_IN_SECOND) |
         (obliqueFirst ? PUN_ROLE_OBLIQUE_KEPT_IN_FIRST : PUN_ROLE_OBLIQUE_KEPT_IN_SECOND);
}

void CBPlate::DecodeRoles(int roles) {
  // A pair without its bit keeps the roles it was made with.
  if ((roles & PUN_ROLE_KEPT_IN_SECOND) && GetList(PUN_LIST_KEPT) == m_pFirstNormal) SwapPerimeterLists();
  // Each swap is made only when the present order differs from the wanted one, so decoding the
  // same roles twice changes nothing. Were both bits of a pair set, this second test would undo
  // the first swap and the first list would be the kept one.
  if ((roles & PUN_ROLE_KEPT_IN_FIRST) && GetList(PUN_LIST_KEPT) != m_pFirstNormal) SwapPerimeterLists();
  if ((roles & PUN_ROLE_OBLIQUE_KEPT_IN_SECOND) && GetList(PUN_LIST_OBLIQUE_KEPT) == m_pFirstOblique)
    SwapObliqueLists();
  if ((roles & PUN_ROLE_OBLIQUE_KEPT_IN_FIRST) && GetList(PUN_LIST_OBLIQUE_KEPT) != m_pFirstOblique) SwapObliqueLists();
  // Encoding again gives the member one bit for each pair, also when the roles came in as 0.
  m_roles = EncodeRoles();
}

void CBPlate::DrawPerimeters(IPunPerimeterDrawing* drawing, int flag, float x0, float z0) const {
  if (CBGjenLinjeList* list = flag ? GetKeptObliqueList() : GetKeptList()) list->Draw(drawing, x0, z0);
}

// Only the pointers trade places; no perimeter record is moved or copied. A list pointer fetched
// before a swap therefore has the other role afterwards and must be fetched again.
void CBPlate::SwapPerimeterLists() { std::swap(m_lists[PUN_LIST_KEPT], m_lists[PUN_LIST_WORKING]); }
void CBPlate::SwapObliqueLists() { std::swap(m_lists[PUN_LIST_OBLIQUE_KEPT], m_lists[PUN_LIST_OBLIQUE_WORKING]); }

CBStatikkPlate* CBPlate::GetStatics() const { return DynamicDowncast<CBStatikkPlate>(GetStatikkObject()); }

int CBPlate::GetDepthLayer() const {
  CBStatikkPlate* statics = GetStatics();
  return statics ? statics->GetDepthLayerIndex() : 0;
}

std::vector<CBPlateUtsparing*> CBPlate::GetOpenings() const {
  return TvxRecordsOf<CBPlateUtsparing>(GetList(PUN_LIST_OPENINGS));
}

CTvxFlateRec* CBPlate::GetPerimeterArea() {
  // Outside a running check the first loaded area stands in, or null when there is none.
  if (m_pCurrentArea) return m_pCurrentArea;
  CBStatikkPlate* statics = GetStatics();
  CTvxRecordList* areas = statics ? statics->GetAreas() : nullptr;
  return areas && areas->GetCount() ? DynamicDowncast<CTvxFlateRec>(areas->GetRecord(0)) : nullptr;
}

PunSlabEdges CBPlate::GetPerimeterSlabEdges() {
  CBStatikkPlate* statics = GetStatics();
  return statics ? statics->GetSlabEdges() : PunSlabEdges{};
}

// Finds the section nearest to a position, closer than the tolerance. The comparison is strict, so
// of two equally near sections the earlier in the list wins. With sections at 1000 and 1400 and
// position 1150, the distances are 150 and 250: the first is answered with the large tolerance,
// and null with a tolerance of 1.
CBPlateTverr* CBPlate::FindSection(CTvxRecordList* sections, float position, float tolerance) {
  CBPlateTverr* best = nullptr;
  float bestDistance = tolerance;
  for (CBPlateTverr* section : TvxRecordsOf<CBPlateTverr>(sections)) {
    const float distance = std::fabs(section->GetX() - position);
    if (distance < bestDistance) {
      best = section;
      bestDistance = distance;
    }
  }
  return best;
}

CBPlateTverr* CBPlate::FindSectionX(float x, float tolerance) const {
  return FindSection(GetList(TEK_LIST_SECTIONS), x, tolerance);
}

CBPlateTverr* CBPlate::FindSectionZ(float z, float tolerance) const {
  CBStatikkPlate* statics = GetStatics();
  // The sections of the other direction belong to the statics object, and their GetX holds the z
  // position.
  return statics ? FindSection(statics->GetSections(), z, tolerance) : nullptr;
}

CBPlateTverr* CBPlate::FindObliqueSection(float position, float tolerance) const {
  CBStatikkPlate* statics = GetStatics();
  return statics ? FindSection(statics->GetList(PUN_LIST_OBLIQUE_SECTIONS), position, tolerance) : nullptr;
}

float CBPlate::GetMeanDepthAt(float x, float z, int layer) const {
  CBPlateTverr* sx = FindSectionX(x, kNoTolerance);
  CBPlateTverr* sz = FindSectionZ(z, kNoTolerance);
  // Layer 0 reads face 0 and any other layer face 1. Depths of 180 and 160 give a mean of 170; a
  // direction without sections counts as 0 and is still divided by two.
  const int face = layer == 0 ? 0 : 1;
  const float dx = sx ? sx->GetFaceEffectiveDepth(face) : 0.0f;
  const float dz = sz ? sz->GetFaceEffectiveDepth(face) : 0.0f;
  return (dx + dz) / 2;
}

float CBPlate::GetMeanDepthAtLayer(int layer) const {
  // Without a current area the depth is taken at the origin, that is, from the sections nearest to
  // 0.
  float x = 0, z = 0;
  if (m_pCurrentArea) m_pCurrentArea->GetPosition(x, z);
  return GetMeanDepthAt(x, z, layer);
}

float CBPlate::GetMeanTensionArea(float x, float z, int layer) const {
  CBPlateTverr* sx = FindSectionX(x, kNoTolerance);
  CBPlateTverr* sz = FindSectionZ(z, kNoTolerance);
  const float ax = sx ? sx->GetTensionArea(layer) : 0.0f;
  const float az = sz ? sz->GetTensionArea(layer) : 0.0f;
  // This is the geometric mean, as for the reinforcement ratio of two directions: 800 and 450 give
  // the root of 360000, which is 600. If either direction has no bars the answer is 0.
  return std::sqrt(ax * az);
}

float CBPlate::GetMeanTensionAreaAtArea(int layer) const {
  float x = 0, z = 0;
  if (m_pCurrentArea) m_pCurrentArea->GetPosition(x, z);
  return GetMeanTensionArea(x, z, layer);
}

float CBPlate::GetTensionAreaX(int layer) const {
  float x = 0, z = 0;
  if (m_pCurrentArea) m_pCurrentArea->GetPosition(x, z);
  // The large tolerance takes the nearest section, so the area need not have a section exactly
  // beneath it.
  CBPlateTverr* s = FindSectionX(x, kNoTolerance);
  return s ? s->GetTensionArea(layer) : 0.0f;
}

float CBPlate::GetTensionAreaZ(int layer) const {
  float x = 0, z = 0;
  if (m_pCurrentArea) m_pCurrentArea->GetPosition(x, z);
  CBPlateTverr* s = FindSectionZ(z, kNoTolerance);
  return s ? s->GetTensionArea(layer) : 0.0f;
}

namespace {
// Runs a step on the plate's own sections first and then on those of the statics object, handing
// both to the shared loop as one list. The oblique sections are not among them. The step answers
// true to go on.
template <class Step>
int ForEachPlateSection(CBPlate* plate, Step step) {
  std::vector<CBPlateTverr*> sections = TvxRecordsOf<CBPlateTverr>(plate->GetList(TEK_LIST_SECTIONS));
  if (CBStatikkPlate* statics = plate->GetStatics()) {
    std::vector<CBPlateTverr*> z = TvxRecordsOf<CBPlateTverr>(statics->GetSections());
    sections.insert(sections.end(), z.begin(), z.end());
  }
  return BetForEachSectionUntilFailure(sections, step);
}
}  // namespace

int CBPlate::PrepareSections(int set) {
  // The values KeepIf compares against start from zero, so the first result with links or
  // utilisation above zero can govern.
  m_keptForce = m_keptUtilisation = m_keptLinks = 0;
  return ForEachPlateSection(this, [set](CBPlateTverr* s) { return s->SelectReinforcementSet(set) != 0; });
}

int CBPlate::ClearRequiredReinforcement() {
  return ForEachPlateSection(this, [](CBPlateTverr* s) { return s->ClearRequiredReinforcement() != 0; });
}

int CBPlate::CompleteSections() {
  // The sections' completion step has nothing to add for a plate yet.
  return ForEachPlateSection(this, [](CBPlateTverr*) { return true; });
}

std::vector<int> CBPlate::CollectInputMessages() {
  CBStatikkPlate* statics = GetStatics();
  if (!statics) return {};
  std::vector<PunSurface> areas, openings;
  // Areas and openings are turned into plain surfaces so that the shared input check needs no
  // records. Without a statics object there are no areas to check and no messages.
  for (CTvxFlateRec* area : statics->GetAreaRecords()) areas.push_back(area->ToSurface());
  for (CBPlateUtsparing* opening : GetOpenings()) openings.push_back(opening->ToSurface());
  const PunSlabEdges slab = statics->GetSlabEdges();
  return PunCheckPlateInput(areas, openings, slab.left, slab.right, slab.top, slab.bottom);
}

int CBPlate::CheckInput() {
  const std::vector<int> messages = CollectInputMessages();
  // Each geometry message is shown, and the reinforcement is looked at even when there were some,
  // so the user sees both kinds in one go.
  for (int id : messages) AfxMessageBox(static_cast<UINT>(id), MB_OK | MB_ICONERROR);
  if (CBStatikkPlate* statics = GetStatics()) {
    const int code = statics->CheckReinforcementInput();
    if (code == PUN_MSG_NO_TENSION_BARS) {
      AfxMessageBox(static_cast<UINT>(PUN_MSG_NO_TENSION_BARS), MB_OK | MB_ICONERROR);
      return 0;
    }
    // Any other code is only a warning and does not stop the calculation. The answer below depends
    // on the geometry messages alone.
    if (code != 0) AfxMessageBox(static_cast<UINT>(PUN_MSG_COVERS_DISAGREE), MB_OK | MB_ICONEXCLAMATION);
  }
  return messages.empty() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The base road

int CBPlate::DesignSections(int, int) {
  // Base design: for each loaded area the ordinary perimeters come first, then the outline, then
  // the oblique ones. A message from a perimeter is shown and ends the run with 0. Without a
  // statics object there is nothing to check and the answer is 1.
  PrepareSections(BET_SET_PROVIDED);
  std::fill(std::begin(m_sideSections), std::end(m_sideSections), nullptr);
  std::fill(std::begin(m_sideAngles), std::end(m_sideAngles), 0.0f);
  CBStatikkPlate* statics = GetStatics();
  if (!statics) return 1;
  for (CTvxFlateRec* area : statics->GetAreaRecords()) {
    m_pCurrentArea = area;
    float x = 0, z = 0;
    area->GetPosition(x, z);
    if (CBPlateTverr* sx = FindSectionX(x, kSectionTolerance)) sx->ComputeMinimumReinforcement(2);
    if (CBPlateTverr* sz = FindSectionZ(z, kSectionTolerance)) sz->ComputeMinimumReinforcement(2);
    // The kept perimeter of the area before must go, or it would remain when nothing governs at
    // this one.
    if (CBGjenLinjeList* kept = GetKeptList()) kept->RemoveAll(0, nullptr);
    const float d = GetMeanDepth();
    // The three perimeters lie at one, two and three mean depths: with d = 170 at 170, 340 and
    // 510. The first message stops the run, and the current area is cleared on the way out.
    for (int n = 0; n < 3; ++n)
      if (const int code = CheckControlPerimeters(n, (n + 1) * d, 1)) {
        AfxMessageBox(static_cast<UINT>(code), MB_OK | MB_ICONERROR);
        m_pCurrentArea = nullptr;
        return 0;
      }
    CheckControlPerimeters(0, 0.0f, 0);  // the outline: only its warnings count
    statics->OnPerimetersChecked();
    if (CBGjenLinjeList* kept = GetKeptObliqueList()) kept->RemoveAll(0, nullptr);
    // Ordinary and oblique perimeters share these maxima. Without the reset a heavily reinforced
    // ordinary side could keep each oblique one from governing.
    m_keptForce = m_keptUtilisation = m_keptLinks = 0;
    for (int n = 0; n < 3; ++n)
      if (const int code = CheckObliquePerimeters(n, (n + 1) * d)) {
        AfxMessageBox(static_cast<UINT>(code), MB_OK | MB_ICONERROR);
        m_pCurrentArea = nullptr;
        return 0;
      }
    statics->OnObliquePerimetersChecked();
  }
  m_pCurrentArea = nullptr;
  return 1;
}

// Tries the perimeter at one distance with each allowed combination of the four edge switches and
// checks the sides of each. A failing combination does not stop the others, and the last code
// other than "no punching" is the one answered.
int CBPlate::CheckControlPerimeters(int n, float distance, int check) {
  CBGjenLinjeList* working = GetWorkingList();
  if (!m_pCurrentArea || !working) return 0;
  float x = 0, z = 0;
  m_pCurrentArea->GetPosition(x, z);
  const float reach = 5.0f * GetMeanDepth();
  std::vector<CBPlateUtsparing*> openings = GetOpenings();
  for (CBPlateUtsparing* opening : openings) {
    // From here to RestoreSize the openings hold changed sizes, so no return may be put in
    // between.
    opening->PrepareForCheck(reach, x, z);
    opening->SetAreaPosition(x, z);
  }
  int counted = 0, answer = 0;
  for (int e2 = 0; e2 < 2; ++e2)
    for (int e0 = 0; e0 < 2; ++e0)
      for (int e1 = 0; e1 < 2; ++e1)
        for (int e3 = 0; e3 < 2; ++e3) {
          // At most two switches may be on, which leaves 11 of the 16 combinations: one with none,
          // four with one and six with two.
          if (e2 + e0 + e1 + e3 > 2) continue;
          if (working->BuildPerimeter(distance, reach, 0, e2, e0, e1, e3) <= 0) continue;
          for (CBPlateUtsparing* opening : openings) working->CutAtOpening(opening);
          // What is left after the openings are cut out must be longer than 60 in total, or the
          // combination is not checked.
          if (working->GetTotalLength() <= 60.0f) continue;
          const int code = CheckPerimeterSides(n, distance, check, e2 + e0 + e1 + e3 > 0);
          if (code == 0)
            ++counted;
          else if (code != PUN_MSG_NO_PUNCHING)
            answer = code;
          working = GetWorkingList();  // a governing side swaps the lists
        }
  for (CBPlateUtsparing* opening : openings) opening->RestoreSize();
  // "No punching" is answered for the innermost perimeter alone, and only when no combination
  // passed and no other code came up. Further out it is not an error.
  if (!counted && !answer && n == 0) answer = PUN_MSG_NO_PUNCHING;
  return answer;
}

// Appends a result record to the section, ties it to its load and names it from two resource
// strings, perimeter and side. Null when the section has no result list or the new record is of
// another kind.
CTGPResult* CBPlate::AddSideResult(CBPlateTverr* section, CTGPLastRec* load, int nameId, int sideId) {
  CTvxRecordList* results = section->GetList(PUN_LIST_BASE_RESULTS);
  auto* result =
      results ? DynamicDowncast<CTGPResult>(CTvxRecordList::GetAt(results->Append(nullptr, 0, nullptr))) : nullptr;
  if (!result) return nullptr;
  result->StorePtr(load, CTGPResult::colLoad);
  result->SetString(TvxLoadString(static_cast<UINT>(nameId)) + TvxLoadString(static_cast<UINT>(sideId)), 0, nullptr,
                    CTGPResult::colName);
  return result;
}

// Checks the four sides of the working perimeter for each load in two stress states. With `check`
// set the sides are designed with links; without it the outline is checked using the link angles
// found earlier.
int CBPlate::CheckPerimeterSides(int n, float, int check, int edge) {
  CBGjenLinjeList* working = GetWorkingList();
  auto* area = DynamicDowncast<CTvxLastflateRec>(m_pCurrentArea);
  if (!working || !area) return 0;
  // The stress planes below are computed on these properties, so they must be ready before the
  // first load.
  working->ComputeSectionProperties();
  bool kept = false;
  int code = 0;
  for (CTGPLastRec* load : TvxRecordsOf<CTGPLastRec>(area->GetLoads())) {
    // Face crushing does not stop the loop; any other code does, for the states, the sides and the
    // loads alike.
    for (int state = 0; state < 2 && (code == 0 || code == PUN_MSG_FACE_CRUSHING); ++state) {
      // A stress plane that cannot be found ends the check on the innermost perimeter, while
      // further out only that state is skipped.
      if (const int plane = working->ComputeStressPlane(load, n + 1, state)) {
        if (n == 0) return plane;
        continue;
      }
      for (int side = 0; side < 4; ++side) {
        CBPlateTverr* section = nullptr;
        float force = 0;
        if (!GetSideSection(n, side, load, section, force, check, edge)) continue;
        // The names count in depths: with `check`, n = 0 is called 1d, n = 1 is 2d; the outline is
        // 0d.
        const int name = check ? IDS_PUN_PERIMETER_0D + 1 + n : IDS_PUN_PERIMETER_0D + n;
        CTGPResult* result = AddSideResult(section, load, name, IDS_PUN_SIDE_RIGHT + side);
        float utilisation = 0;
        if (check) {
          code = section->CheckPerimeterSide(std::fabs(force), result, 2, utilisation);
          SetSideSection(section, side);
          // Only the innermost perimeter competes for the kept place.
          if (n == 0 && KeepIfGoverning(result)) kept = true;
        } else {
          code = section->CheckSideWithoutReinforcement(std::fabs(force), result, m_sideAngles[side], utilisation);
          if (code == PUN_MSG_FACE_CRUSHING)
            if (auto* doc = dynamic_cast<CHvnDocument*>(GetDocument())) doc->WarnOnce(PUN_WARN_CRUSHING, false, 0);
        }
        // What this side required becomes provided at once, so the next side, state or load at the
        // section starts from it.
        section->CopyRequiredToProvided();
        if (code != 0 && code != PUN_MSG_FACE_CRUSHING) break;
      }
    }
    if (code != 0 && code != PUN_MSG_FACE_CRUSHING) break;
  }
  // The swap waits until all loads are done, because GetSideSection fetches the working list anew
  // each time and must find this same perimeter.
  if (kept) SwapPerimeterLists();
  // Crushing is answered as 0, so CheckControlPerimeters counts the perimeter as checked.
  return code == PUN_MSG_FACE_CRUSHING ? 0 : code;
}

// Finds or makes the section where a side crosses, and the force on that side. False means there
// is nothing to check: a list is missing, the force is zero or no section could be made.
bool CBPlate::GetSideSection(int n, int side, CTGPLastRec* /*load*/, CBPlateTverr*& section, float& force, int check,
                             int edge) {
  section = nullptr;
  CBGjenLinjeList* list = side == kPunOblique ? GetWorkingObliqueList() : GetWorkingList();
  CBStatikkPlate* statics = GetStatics();
  if (!list || !statics) return false;
  const float length = list->GetSideLength(side);
  const float d = GetMeanDepth();
  // With `check` the force is read at a distance that depends on the edges: for d = 170 and n = 1
  // it is 340 when an edge switch is on and 680 when none is.
  if (check)
    force = list->GetSideForceAt(edge ? (n + 1) * d : 2 * (n + 1) * d, side);
  else
    force = list->GetSideForce(side);
  if (force == 0) return false;
  const float h = list->GetSidePosition(side);
  if (side == kPunOblique) {
    section = FindObliqueSection(h, kSectionTolerance);
    if (!section) {
      CTvxRecordList* oblique = statics->GetList(PUN_LIST_OBLIQUE_SECTIONS);
      section = DynamicDowncast<CBPlateTverr>(CTvxRecordList::GetAt(oblique->Append(nullptr, 0, nullptr)));
      if (!section) return false;
      // A new section gets its position first, then its data from the statics object, then its
      // provided bars as the required set, which is selected for the check.
      section->StoreFloat(h, CTvxTverrElem::colX);
      statics->InitObliqueSection(section, h, list->GetSideAngle(side));
      section->CopyProvidedToRequired();
      section->SelectReinforcementSet(BET_SET_REQUIRED);
    }
    section->m_sideLength = length;
  } else {
    // Right and left sides are looked up by x among the plate's own sections, the other two by z
    // among those of the statics object.
    const bool alongX = side == kPunRight || side == kPunLeft;
    section = alongX ? FindSectionX(h, kSectionTolerance) : FindSectionZ(h, kSectionTolerance);
    if (!section) {
      CTvxRecordList* sections = alongX ? GetList(TEK_LIST_SECTIONS) : statics->GetSections();
      section = DynamicDowncast<CBPlateTverr>(CTvxRecordList::GetAt(sections->Append(nullptr, 0, nullptr)));
      if (!section) return false;
      section->StoreFloat(h, CTvxTverrElem::colX);
      statics->InitSection(section, h);
      section->CopyProvidedToRequired();
      section->SelectReinforcementSet(BET_SET_REQUIRED);
    }
    PlaceSideSection(section, side);
  }
  // A section without a list for the face in question has no set selected yet, so the required one
  // is taken.
  if (!section->GetFaceList(GetDepthLayer() == 0 ? 0 : 1)) section->SelectReinforcementSet(BET_SET_REQUIRED);
  return true;
}

void CBPlate::PlaceSideSection(CBPlateTverr* section, int side) {
  CBGjenLinjeList* list = GetWorkingList();
  if (!section || !list) return;
  // The section carries the geometry of the side last placed on it; a later perimeter that meets
  // the same section overwrites it.
  section->m_sideLength = list->GetSideLength(side);
  section->m_sidePosition = list->GetSidePosition(side);
  section->m_sideAngle = list->GetSideAngle(side);
  list->GetSideExtent(side, section->m_sideFrom, section->m_sideTo);
}

bool CBPlate::SetSideSection(CBPlateTverr* section, int side) {
  // Both side arrays have four places, so the oblique side must not get in here.
  if (!section || side < 0 || side > 3) return false;
  m_sideSections[side] = section;
  const float angle = section->GetRequiredLinkAngle();
  // A section without a link angle leaves the earlier one standing. The outline check reads these
  // angles, which is why it runs after the perimeters.
  if (angle > 0) m_sideAngles[side] = angle;
  return true;
}

bool CBPlate::KeepIf(CTGPResult* result, CBGjenLinjeList* list) {
  if (!result) return false;
  const float links = result->GetFloat(CTGPResult::colLinkAreaPerMetre);
  const float utilisation = result->GetFloat(CTGPResult::colUtilisation);
  // More link area governs; within 1 below the kept area the higher utilisation decides. With 500
  // at 0.80 kept, 499.5 at 0.90 takes over, but 498 at 0.95 does not.
  const bool governs = links > m_keptLinks || (links > m_keptLinks - 1.0f && utilisation > m_keptUtilisation);
  if (!governs) return false;
  m_keptForce = result->GetFloat(CTGPResult::colForcePerLength);
  m_keptUtilisation = utilisation;
  m_keptLinks = links;
  // The stress plane belongs to the result that now governs, so it is kept before the next load
  // computes another.
  if (list) list->KeepStressPlane();
  return true;
}

bool CBPlate::KeepIfGoverning(CTGPResult* result) { return KeepIf(result, GetWorkingList()); }
bool CBPlate::KeepIfGoverningOblique(CTGPResult* result) { return KeepIf(result, GetWorkingObliqueList()); }

// The oblique counterpart of the side check: one perimeter, one stress state and one side per
// load, with no combinations of edges and no cutting at openings.
int CBPlate::CheckObliquePerimeters(int n, float distance) {
  CBGjenLinjeList* working = GetWorkingObliqueList();
  auto* area = DynamicDowncast<CTvxLastflateRec>(m_pCurrentArea);
  if (!working || !area) return 0;
  const float d = GetMeanDepth();
  // A perimeter shorter than 1 does not exist for this area; its leftovers are removed and that is
  // no error.
  if (working->BuildPerimeter(distance, 10.0f * d, 1, 0, 0, 0, 0) < 1.0f) {
    working->RemoveAll(0, nullptr);
    return 0;
  }
  working->ComputeSectionProperties();
  bool kept = false;
  int answer = 0;
  for (CTGPLastRec* load : TvxRecordsOf<CTGPLastRec>(area->GetLoads())) {
    const int plane = working->ComputeStressPlane(load, n + 1, 1);
    if (plane) {
      // A missing stress plane is reported for the innermost perimeter alone, and the remaining
      // loads are still tried.
      if (n == 0) answer = plane;
      continue;
    }
    CBPlateTverr* section = nullptr;
    float force = 0;
    if (!GetSideSection(n, kPunOblique, load, section, force, 1, 0)) continue;
    CTGPResult* result = AddSideResult(section, load, IDS_PUN_PERIMETER_0D + 1 + n, IDS_PUN_SIDE_OBLIQUE);
    float utilisation = 0;
    const int code = section->CheckPerimeterSide(std::fabs(force), result, 2, utilisation);
    if (n == 0 && KeepIfGoverningOblique(result)) kept = true;
    section->CopyRequiredToProvided();
    // Any code ends the loads here, but a perimeter kept before it is still swapped in below.
    if (code) {
      answer = code;
      break;
    }
  }
  if (kept) SwapObliqueLists();
  return answer;
}

// ---------------------------------------------------------------------------
// CBEUPlate

const std::vector<int>& CBEUPlate::GetOwnListIds() const {
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBPlate::GetOwnListIds();
    all.push_back(PUN_LIST_LINK_ARRANGEMENT);
    return all;
  }();
  return ids;
}

CTvxRecord* CBEUPlate::CreateOwnRecord(int listId) {
  if (listId == PUN_LIST_LINK_ARRANGEMENT) return new CBTArmEUSkjaerRec;
  return CBPlate::CreateOwnRecord(listId);
}

CTvxRecord* CBEUPlate::CreateRecord(CTvxRecordList* list, int key, int column) {
  // Only the ordinary pair of lists holds EN records, chosen by the key; the oblique pair is left
  // to the base class.
  if (list && (list == GetList(PUN_LIST_KEPT) || list == GetList(PUN_LIST_WORKING))) {
    if (key == 0) return new CBGjenLinjeEURec;
    if (key == 1) return new CBGjenBueEURec;
    return new CBGjenLinjeRec;
  }
  return CBPlate::CreateRecord(list, key, column);
}

CKGenArmTvxRec* CBEUPlate::GetGenArmRecord() {
  auto* material = DynamicDowncast<CBMatTvxRec>(GetPtr(colMaterial));
  return material ? DynamicDowncast<CKGenArmTvxRec>(material->GetReinforcementData()) : nullptr;
}

int CBEUPlate::GetPunchingFormula() {
  auto* statics = DynamicDowncast<CBStatikkEUPlate>(GetStatics());
  return statics ? statics->m_formula : 0;
}

float CBEUPlate::GetControlPerimeterDistance(int flag, int side) {
  float distance = 2.0f * GetMeanDepth();
  // The side is read only when the flag is set. With d = 170 the distance is 340, and with the
  // flag the area's edge coordinate on that side is added.
  if (flag && m_pCurrentArea) distance += m_pCurrentArea->GetEdgeCoordinate(side, kPunTrueSize);
  return distance;
}

void CBEUPlate::FindTensionSections(CBPlateTverr*& sx, CBPlateTverr*& sz) const {
  float x = 0, z = 0;
  if (m_pCurrentArea) m_pCurrentArea->GetPosition(x, z);
  sx = FindSectionX(x, kNoTolerance);
  sz = FindSectionZ(z, kNoTolerance);
}

int CBEUPlate::RaiseTensionBars(const PunEnInput& in, const PunEnOutcome& outcome) {
  // The load that needed the most bars decides: the spacings shrink by the
  // share of the area it asked for.
  double factor = 1.0;
  // The smallest share wins: with 800 present and 1000 asked for, the factor is 0.8, so a spacing
  // of 150 is to become 120, which gives 1000. The test for a positive area keeps loads without
  // bars in x from giving a factor of zero.
  for (const PunEnResult& r : outcome.results)
    if (r.raisedAsX > in.asX && in.asX > 0) factor = std::min(factor, in.asX / r.raisedAsX);
  // No load asked for more bars, so nothing changes and that counts as success.
  if (!(factor < 1.0)) return 1;
  CBPlateTverr* sx = nullptr;
  CBPlateTverr* sz = nullptr;
  FindTensionSections(sx, sz);
  const int layer = GetDepthLayer();
  CBTArmStrekk* barsX = sx ? sx->GetTensionList(layer) : nullptr;
  CBTArmStrekk* barsZ = sz ? sz->GetTensionList(layer) : nullptr;
  const int doneX = barsX ? barsX->ScaleSpacing(static_cast<float>(factor)) : 0;
  // Both directions take the same factor. A list shared by both is scaled once, since a second
  // pass would shrink it twice.
  const int doneZ = barsZ && barsZ != barsX ? barsZ->ScaleSpacing(static_cast<float>(factor)) : doneX;
  return doneX && doneZ ? 1 : 0;
}

PunEnInput CBEUPlate::GatherInput() {
  PunEnInput in;
  // The loads are left out here, because PunCheckLoadedArea fills them in from the area's records.
  if (m_pCurrentArea) in.area = m_pCurrentArea->ToSurface();
  in.slab = GetPerimeterSlabEdges();
  for (CBPlateUtsparing* opening : GetOpenings()) in.openings.push_back(opening->ToSurface());
  const int layer = GetDepthLayer();
  in.d = GetMeanDepthAtLayer(layer);
  in.asX = GetTensionAreaX(layer);
  in.asZ = GetTensionAreaZ(layer);
  // What the bar lists could hold at their smallest spacings (0: no raise).
  in.reachableX = in.reachableZ = 0;
  CBPlateTverr* sx = nullptr;
  CBPlateTverr* sz = nullptr;
  FindTensionSections(sx, sz);
  if (CBTArmStrekk* bars = sx ? sx->GetTensionList(layer) : nullptr) in.reachableX = bars->GetMaxAreaPerMetre();
  if (CBTArmStrekk* bars = sz ? sz->GetTensionList(layer) : nullptr) in.reachableZ = bars->GetMaxAreaPerMetre();
  // Without link data of this kind the input keeps the link diameter and angle it was made with.
  if (auto* links = dynamic_cast<CKGenArmSkjRec*>(GetGenArmRecord())) {
    in.linkDiameter = links->m_linkDiameter;
    in.linkAngle = links->m_linkAngle;
  }
  in.formula = GetPunchingFormula();
  return in;
}

// The EN check takes no notice of its arguments: the distance comes from the rules object, and all
// loads are handled in one call.
int CBEUPlate::CheckControlPerimeters(int, float, int) {
  auto* area = DynamicDowncast<CTvxLastflateEURec>(m_pCurrentArea);
  if (!area) return 0;
  float x = 0, z = 0;
  area->GetPosition(x, z);
  PunEnInput in = GatherInput();
  const float reach = 6.0f * static_cast<float>(in.d);
  // The openings count widened while the check runs; the arithmetic widens
  // its copies of the entered sizes itself.
  std::vector<CBPlateUtsparing*> openings = GetOpenings();
  for (CBPlateUtsparing* opening : openings) {
    opening->PrepareForCheck(reach, x, z);
    opening->SetAreaPosition(x, z);
  }
  std::vector<CTGPLastRec*> loads = TvxRecordsOf<CTGPLastRec>(area->GetLoads());
  CBEUPlateRules rules(this, loads);
  unsigned warnings = 0;
  PunEnOutcome outcome;
  auto* material = DynamicDowncast<CBMatEuroRec>(GetPtr(colMaterial));
  const int message = PunCheckLoadedArea(area, in, PunEnMaterialOf(material), rules, warnings, &outcome);
  // The sizes are restored before the message is looked at, so an early return cannot leave the
  // openings widened.
  for (CBPlateUtsparing* opening : openings) opening->RestoreSize();
  if (message) return message;
  // The bars are changed only now, as the factor compares the results with the areas gathered
  // before the check.
  RaiseTensionBars(in, outcome);
  // The governing perimeter becomes the kept list (311).
  if (CBGjenLinjeList* working = GetWorkingList()) {
    // The result is written into the working list and the swap makes it the kept one, so the
    // former kept perimeter becomes the next working list.
    working->SetPerimeter(outcome.kept);
    SwapPerimeterLists();
  }
  // Load by load the links and beta are checked, then the crushing of them all.
  if (!m_warningsHeld) {
    for (const PunEnResult& r : outcome.results) {
      if (r.warnings & PUN_WARN_THIN_LINKS) WarnOnce(this, PUN_WARN_THIN_LINKS, true);
      if (r.warnings & PUN_WARN_LARGE_BETA) WarnOnce(this, PUN_WARN_LARGE_BETA, false);
    }
    if (warnings & PUN_WARN_CRUSHING) WarnOnce(this, PUN_WARN_CRUSHING, false);
  }
  // Values a load could not have are shown as not computed; the box says why,
  // and the other loaded areas are still checked. A formula choice the
  // geometry overrode is told as information. Like the warnings, only a pass
  // whose results are shown tells.
  if (!m_warningsHeld)
    for (int note : outcome.notes)
      AfxMessageBox(static_cast<UINT>(note), MB_OK | (PunNoteIsInformation(note) ? MB_ICONINFORMATION : MB_ICONERROR));
  // Notes do not count as failure; only the message above makes DesignSections stop.
  return 0;
}

// EN design: one check per loaded area, at twice the mean depth. A message is shown and ends the
// loop, but unlike on the base road the answer is still 1.
int CBEUPlate::DesignSections(int, int) {
  PrepareSections(BET_SET_PROVIDED);
  std::fill(std::begin(m_sideSections), std::end(m_sideSections), nullptr);
  CBStatikkPlate* statics = GetStatics();
  if (statics)
    for (CTvxFlateRec* area : statics->GetAreaRecords()) {
      m_pCurrentArea = area;
      float x = 0, z = 0;
      area->GetPosition(x, z);
      if (CBPlateTverr* sx = FindSectionX(x, kSectionTolerance)) sx->ComputeMinimumReinforcement(2);
      if (CBPlateTverr* sz = FindSectionZ(z, kSectionTolerance)) sz->ComputeMinimumReinforcement(2);
      if (CBGjenLinjeList* kept = GetKeptList()) kept->RemoveAll(0, nullptr);
      const float distance = GetControlPerimeterDistance(0, -1);
      if (const int result = CheckControlPerimeters(0, distance, 1)) {
        AfxMessageBox(static_cast<UINT>(result), MB_OK | MB_ICONERROR);
        break;
      }
      statics->OnPerimetersChecked();
    }
  // Cleared after a break as well, so that later calls do not read the position of an area that is
  // no longer being checked.
  m_pCurrentArea = nullptr;
  return 1;
}
