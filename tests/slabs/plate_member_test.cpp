// The punching plate as a member of a document: its statics object with the
// slab edges and loaded areas, sections in X and Z with bars per metre, the
// input check's messages in order, the EN design of every loaded area into
// the result records, the kept perimeter and its roles, and the warnings.
// Values are EN 1992-1-1 6.4 worked out by hand for an inner 400 x 400
// column, d = 200, rho = 0.6 %, C30/37, recommended annex.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/concrete/geometry.h"
#include "engine/slabs/punching_plate.h"
#include "framework/records/program_document.h"
#include "tests/concrete/rebar_fixture.h"
#include "tests/support/record_archive_util.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A material whose general reinforcement data carry the shear links.
class PlateMaterial : public CBMatEuroRec {
  TVX_DECLARE_SERIAL(PlateMaterial)
 protected:
  CTvxRecord* CreateReinforcementDataRecord() override { return new CKGenArmSkjRec; }
};
TVX_IMPLEMENT_SERIAL(PlateMaterial, CBMatEuroRec, VERSIONABLE_SCHEMA | 510)

// The run record of a punching program: its list factory makes the plate's lists.
class PlateRun : public rebarfix::RebarRunRecord {
  TVX_DECLARE_SERIAL(PlateRun)
 public:
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override {
    switch (listId) {
      case PUN_LIST_WORKING:
      case PUN_LIST_KEPT:
      case PUN_LIST_OBLIQUE_WORKING:
      case PUN_LIST_OBLIQUE_KEPT:
      case PUN_LIST_REQUIRED_LINKS:
      case PUN_LIST_PROVIDED_LINKS: return PunCreatePlateList(listId, dynamic_cast<CBEUPlate*>(owner) != nullptr);
      default: return rebarfix::RebarRunRecord::CreateList(owner, listId);
    }
  }
  void SetColumnFormats(CTvxDataExchange&, int recordType) override { formatTypes.push_back(recordType); }
  // A statics object that reports what the test sets.
  int reinforcementCode = 0;
  std::vector<int> formatTypes;
};
using rebarfix::RebarRunRecord;
TVX_IMPLEMENT_SERIAL(PlateRun, RebarRunRecord, VERSIONABLE_SCHEMA | 510)

class PlateStatics : public CBStatikkEUPlate {
  TVX_DECLARE_SERIAL(PlateStatics)
 public:
  int CheckReinforcementInput() override {
    auto* run = dynamic_cast<PlateRun*>(TekGetRunRecord(this));
    return run ? run->reinforcementCode : 0;
  }
  void OnPerimetersChecked() override { ++checked; }
  int checked = 0;
};
TVX_IMPLEMENT_SERIAL(PlateStatics, CBStatikkEUPlate, VERSIONABLE_SCHEMA | 510)

class TestPlate : public CBEUPlate {
  TVX_DECLARE_SERIAL(TestPlate)
 protected:
  CTvxRecord* CreateOwnRecord(int listId) override {
    if (listId == TEK_LIST_STATICS_OBJECT) return new PlateStatics;
    return CBEUPlate::CreateOwnRecord(listId);
  }
};
TVX_IMPLEMENT_SERIAL(TestPlate, CBEUPlate, VERSIONABLE_SCHEMA | 510)

// The base road's statics object: new side sections take the bars and links
// of the X section through the loaded area, as the programs place them.
class BaseStatics : public CBStatikkPlate {
  TVX_DECLARE_SERIAL(BaseStatics)
 public:
  void InitSection(CBPlateTverr* section, float position) override {
    auto* plate = static_cast<CBPlate*>(GetMember());
    section->TakeReinforcementFrom(plate->FindSectionX(0, 1.0f), position);
  }
};
TVX_IMPLEMENT_SERIAL(BaseStatics, CBStatikkPlate, VERSIONABLE_SCHEMA | 510)

class TestBasePlate : public CBPlate {
  TVX_DECLARE_SERIAL(TestBasePlate)
 protected:
  CTvxRecord* CreateOwnRecord(int listId) override {
    if (listId == TEK_LIST_STATICS_OBJECT) return new BaseStatics;
    return CBPlate::CreateOwnRecord(listId);
  }
};
TVX_IMPLEMENT_SERIAL(TestBasePlate, CBPlate, VERSIONABLE_SCHEMA | 510)

// A program document that shows the punching warnings.
class PlateDocument : public CHvnDocument {
 public:
  UINT GetWarningMessageId(UINT bit, int) override {
    if (bit == PUN_WARN_THIN_LINKS) return 20061;
    if (bit == PUN_WARN_LARGE_BETA) return 20063;
    if (bit == PUN_WARN_CRUSHING) return 20050;  // any text: the box is what counts
    return 0;
  }
};

// One EN plate 240 mm thick, top bars phi 12 at a spacing that gives
// 1200 mm2/m (rho = 0.6 % at d = 200) in both directions, links phi 10.
struct Plate {
  explicit Plate(CBPlate* member = new TestPlate) : run(new PlateRun) {
    doc.SetRootRecord(run);
    run->CreateChildLists();
    material = static_cast<CBMatEuroRec*>(CTvxRecordList::GetAt(run->materials->Append(new PlateMaterial, 0, nullptr)));
    material->StoreInt(5, CBMatEuroRec::colStrengthClass);
    material->SetNationalAnnex(BET_ANNEX_RECOMMENDED, 0);
    geometry =
        static_cast<CBDekkTGTvxRec*>(CTvxRecordList::GetAt(run->geometries->Append(new CBDekkTGTvxRec, 0, nullptr)));
    EXPECT_TRUE(geomfix::UserSetFloat(geometry, CBDekkTGTvxRec::colThickness, 240));
    plate = static_cast<CBPlate*>(CTvxRecordList::GetAt(run->members->Append(member, 0, nullptr)));
    plate->StorePtr(material, CStavTvxElem::colMaterial);
    statics = plate->GetStatics();
    sectionX = static_cast<CBPlateTverr*>(plate->InsertSection(0, geometry));
    sectionZ = static_cast<CBPlateTverr*>(CTvxRecordList::GetAt(statics->GetSections()->Append(nullptr, 0, nullptr)));
    sectionZ->StorePtr(geometry, CTvxTverrElem::colGeometry);
    for (CBPlateTverr* s : {sectionX, sectionZ}) {
      auto* layer = static_cast<CBTArmSGjRec*>(
          CTvxRecordList::GetAt(s->GetList(BET_LIST_PROVIDED_TOP)->Append(nullptr, 0, nullptr)));
      layer->StoreFloat(12, CBTArmSTvxRec::colDiameter);
      layer->StoreFloat(34, CBTArmSTvxRec::colEdgeDistance);  // centre 40 below the top
      layer->StoreFloat(static_cast<float>(kPi / 4 * 144 * 1000 / 1200), CBTArmSTvxRec::colSpacing);
    }
    area = AddArea(400, 400, 0, 0);
  }
  ~Plate() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  Plate(const Plate&) = delete;
  Plate& operator=(const Plate&) = delete;

  // The plate's list makes the area (an EN area only on an EN plate).
  CTvxLastflateRec* AddArea(float sx, float sz, float x, float z) {
    auto* a =
        DynamicDowncast<CTvxLastflateRec>(CTvxRecordList::GetAt(statics->GetAreas()->Append(nullptr, 0, nullptr)));
    a->SetGeometry(PunSurface::kRectangle, sx, sz, x, z);
    return a;
  }
  CTGPLastRec* AddLoad(float n, float m2 = 0, float m3 = 0, CTvxLastflateRec* to = nullptr) {
    CTvxLastflateRec* target = to ? to : area;
    auto* load = DynamicDowncast<CTGPLastRec>(CTvxRecordList::GetAt(target->GetLoads()->Append(nullptr, 0, nullptr)));
    load->StoreFloat(n, CTGPLastRec::colN);
    load->StoreFloat(m2, CTGPLastRec::colM2);
    load->StoreFloat(m3, CTGPLastRec::colM3);
    return load;
  }
  // The same on an EN plate, as the EN records its lists make.
  CTvxLastflateEURec* AddEnArea(float sx, float sz, float x, float z) {
    return AsEn<CTvxLastflateEURec>(AddArea(sx, sz, x, z));
  }
  CTGPLastEURec* AddEnLoad(float n, float m2 = 0, float m3 = 0, CTvxLastflateRec* to = nullptr) {
    return AsEn<CTGPLastEURec>(AddLoad(n, m2, m3, to));
  }
  template <class T>
  static T* AsEn(CTvxRecord* record) {
    T* en = DynamicDowncast<T>(record);
    EXPECT_NE(en, nullptr) << "the plate made a record of another kind";
    return en;
  }
  CBPlateUtsparing* AddOpening(float sx, float sz, float x, float z) {
    auto* o = static_cast<CBPlateUtsparing*>(
        CTvxRecordList::GetAt(plate->GetList(PUN_LIST_OPENINGS)->Append(nullptr, 0, nullptr)));
    o->SetGeometry(PunSurface::kRectangle, sx, sz, x, z);
    return o;
  }
  void SetEdge(int side, float at) {
    const int has[] = {CBStatikkPlate::colHasRight, CBStatikkPlate::colHasTop, CBStatikkPlate::colHasLeft,
                       CBStatikkPlate::colHasBottom};
    const int value[] = {CBStatikkPlate::colRight, CBStatikkPlate::colTop, CBStatikkPlate::colLeft,
                         CBStatikkPlate::colBottom};
    statics->StoreBool(1, has[side]);
    statics->StoreFloat(at, value[side]);
  }

  PlateDocument doc;
  PlateRun* run;
  CBMatEuroRec* material = nullptr;
  CBDekkTGTvxRec* geometry = nullptr;
  CBPlate* plate = nullptr;
  CBStatikkPlate* statics = nullptr;
  PlateStatics* en() { return static_cast<PlateStatics*>(statics); }
  CBPlateTverr* sectionX = nullptr;
  CBPlateTverr* sectionZ = nullptr;
  CTvxLastflateRec* area = nullptr;
};

const double kU1 = 1600 + 800 * kPi;                                    // 4113.3
const double kVRdc = 0.12 * 2.0 * std::pow(100 * 0.006 * 30, 0.33333);  // 0.629

// ---------------------------------------------------------------------------
// What the plate gathers

TEST(PlateMember, MakesItsStaticsObjectListsAndSections) {
  Plate p;
  EXPECT_EQ(p.plate->GetInt(CStavTvxElem::colKind), kPunPlateKind);
  ASSERT_NE(p.statics, nullptr);
  EXPECT_NE(DynamicDowncast<CBGjenLinjeEUList>(p.plate->GetKeptList()), nullptr);
  EXPECT_NE(DynamicDowncast<CBGjenLinjeEUList>(p.plate->GetWorkingList()), nullptr);
  EXPECT_NE(p.plate->GetKeptObliqueList(), nullptr);
  EXPECT_NE(p.plate->GetList(PUN_LIST_LINK_ARRANGEMENT), nullptr);
  EXPECT_TRUE(p.sectionX->IsKindOf(RUNTIME_CLASS(CBEUPlateTverr)));
  EXPECT_TRUE(p.sectionZ->IsKindOf(RUNTIME_CLASS(CBEUPlateTverr)));
  // A Z section belongs to the statics object but answers the plate as its member.
  EXPECT_EQ(p.sectionZ->GetMember(), p.plate);
  EXPECT_TRUE(p.area->IsKindOf(RUNTIME_CLASS(CTvxLastflateEURec)));
  EXPECT_TRUE(p.sectionX->GetMinimumRecord()->IsKindOf(RUNTIME_CLASS(CBTMinArmPlateEURec)));
}

TEST(PlateMember, MeanDepthAndBarsComeFromTheNearestSections) {
  Plate p;
  p.plate->PrepareSections(BET_SET_PROVIDED);
  EXPECT_NEAR(p.plate->GetMeanDepthAt(0, 0, 0), 200, 1e-3);
  EXPECT_NEAR(p.plate->GetMeanTensionArea(0, 0, 0), 1200, 0.01);
  // Sections are found within the tolerance only, the nearest first.
  auto* far = static_cast<CBPlateTverr*>(p.plate->InsertSection(1000, p.geometry));
  const struct {
    float at, tolerance;
    CBPlateTverr* found;
  } cases[] = {{0.5f, 1.0f, p.sectionX}, {999.2f, 1.0f, far},  {1001.0f, 1.0f, nullptr},
               {500.0f, 1.0f, nullptr},  {600.0f, 1e19f, far}, {400.0f, 1e19f, p.sectionX}};
  for (const auto& c : cases) EXPECT_EQ(p.plate->FindSectionX(c.at, c.tolerance), c.found) << c.at;
}

// ---------------------------------------------------------------------------
// The EN design of an inner column

TEST(PlateMember, InnerColumnWithoutAndWithLinksMatchesTheHandValues) {
  Plate p;
  CTGPLastEURec* light = p.AddEnLoad(500);
  CTGPLastEURec* heavy = p.AddEnLoad(900);
  EXPECT_EQ(p.plate->DesignSections(0, 0), 1);
  EXPECT_EQ(p.en()->checked, 1);

  CTGPResultEURec* r = light->GetResult();
  EXPECT_EQ(r->GetInt(1), kPunInner);
  EXPECT_NEAR(r->GetFloat(3), kU1, 0.05);
  EXPECT_NEAR(r->GetFloat(8), 1.0, 1e-6);
  EXPECT_NEAR(r->GetFloat(9), 200, 1e-3);
  EXPECT_NEAR(r->GetFloat(10), 0.6, 1e-4);
  EXPECT_NEAR(r->GetFloat(12), 500e3 / (kU1 * 200), 1e-5);
  EXPECT_NEAR(r->GetFloat(15), kVRdc, 1e-5);
  EXPECT_NEAR(r->GetFloat(16), 0.24 * std::pow(60.0, 0.33333), 1e-5);
  EXPECT_EQ(r->GetFloat(17), FLT_MAX);  // vEd below vRd,c: no links
  EXPECT_EQ(r->GetInt(24), INT_MAX);
  // Crushing at u0 = 2 (400 + 400): vRd,max = 0.4 x 0.6 (1 - 30/250) x 20.
  EXPECT_NEAR(r->GetFloat(2), 1600, 1e-3);
  EXPECT_NEAR(r->GetFloat(11), 500e3 / (1600 * 200), 1e-5);
  EXPECT_NEAR(r->GetFloat(13), 4.224, 1e-4);
  EXPECT_NEAR(r->GetFloat(14), 1.5625 / 4.224, 1e-5);

  // N = 900: vEd = 1.094 > vRd,c; vRd,c with 2 % is 0.940, so the bars cannot help.
  r = heavy->GetResult();
  const double vEd = 900e3 / (kU1 * 200), vs = vEd - 0.75 * kVRdc;
  EXPECT_NEAR(r->GetFloat(17), vs, 1e-5);
  EXPECT_NEAR(r->GetFloat(18), 300, 1e-3);          // min(250 + 0.25 d, 500 / 1.15)
  EXPECT_NEAR(r->GetFloat(20), 150, 1e-3);          // sr = 0.75 d
  const double asw = vs * kU1 * 150 / (1.5 * 300);  // (6.52) solved for Asw, alpha = 90
  EXPECT_NEAR(r->GetFloat(21), asw, 0.05);
  const double leg = kPi * 25;
  EXPECT_EQ(r->GetInt(22), static_cast<int>(asw / leg + 0.98));  // 11
  EXPECT_EQ(r->GetInt(24), 14);  // 1.5 d tangentially within the basic perimeter: ceil(4113 / 300)
  // u_out by (6.54): 900 / (vRd,c d) = 7155 mm is first passed at 2 d + 4 sr = 1000 from the face.
  EXPECT_NEAR(r->GetFloat(26), 1600 + 2 * kPi * 1000, 0.1);
  // Links from 0.5 d beyond the face to 1.5 d inside u_out: 300 + 600, in 4 steps of 150.
  EXPECT_EQ(r->GetInt(23), 5);
  EXPECT_NEAR(r->GetFloat(27), 900, 1e-3);
  EXPECT_NEAR(r->GetFloat(19), 14 * leg * 1e6 / (kU1 * 150), 0.5);

  // The governing perimeter is kept in list 311: four sides and four arcs.
  CBGjenLinjeList* kept = p.plate->GetKeptList();
  EXPECT_EQ(kept->GetCount(), 8);
  EXPECT_NEAR(kept->GetTotalLength(), kU1, 0.05);
  EXPECT_EQ(p.plate->GetCurrentLoadArea(), nullptr);
}

TEST(PlateMember, SlabEdgeBesideTheColumnGivesTheEdgeCaseAndItsBeta) {
  Plate p;
  p.SetEdge(kPunRight, 300);
  // The load turned away from the edge on the right: e3 = -M3 / N = -20 mm.
  CTGPLastEURec* load = p.AddEnLoad(500, 0, 10);
  p.plate->DesignSections(0, 0);
  CTGPResultEURec* r = load->GetResult();
  // No right side and no right arcs; top and bottom run to the edge at 300.
  const double u1 = 400 + kPi * 400 + 2 * 500;
  // u1*: the parts across the edge count 0.5 c1 = 200 <= 1.5 d from the inner face.
  const double u1Reduced = 400 + kPi * 400 + 2 * 200;
  EXPECT_EQ(r->GetInt(1), kPunEdge);
  EXPECT_EQ(r->GetInt(30), 3);
  EXPECT_NEAR(r->GetFloat(3), u1, 0.05);
  EXPECT_NEAR(r->GetFloat(4), u1Reduced, 0.05);
  EXPECT_NEAR(r->GetFloat(8), u1 / u1Reduced, 1e-5);
  EXPECT_NEAR(r->GetFloat(12), u1 / u1Reduced * 500e3 / (u1 * 200), 1e-5);
  int arcs = 0;
  for (CBGjenLinjeRec* s : p.plate->GetKeptList()->GetSegments()) arcs += s->IsKindOf(RUNTIME_CLASS(CBGjenBueEURec));
  EXPECT_EQ(arcs, 2);
}

TEST(PlateMember, SlabCornerGivesTheCornerCaseByHand) {
  Plate p;
  p.SetEdge(kPunRight, 300);
  p.SetEdge(kPunUnder, 300);
  // The load turned away from both edges: e3 = -M3 / N = -50 mm (left),
  // e2 = M2 / N = -50 mm (up).
  CTGPLastEURec* load = p.AddEnLoad(200, -10, 10);
  p.plate->DesignSections(0, 0);
  CTGPResultEURec* r = load->GetResult();
  // The left side from z = -200 to the edge at 300, the top from x = 300 to
  // -200, and the upper left arc between them.
  const double u1 = 500 + 500 + kPi / 2 * 400;
  // u1*: the parts across each edge count 0.5 c = 200 <= 1.5 d from the inner faces.
  const double u1Reduced = 200 + 200 + kPi / 2 * 400;
  EXPECT_EQ(r->GetInt(1), kPunCorner);
  EXPECT_NEAR(r->GetFloat(3), u1, 0.05);
  EXPECT_NEAR(r->GetFloat(4), u1Reduced, 0.05);
  EXPECT_NEAR(r->GetFloat(8), u1 / u1Reduced, 1e-5);
  EXPECT_EQ(r->GetFloat(7), FLT_MAX);
  // u0 at a corner: min(c1 + c2, 3 d).
  EXPECT_NEAR(r->GetFloat(2), 600, 1e-3);
  EXPECT_NEAR(r->GetFloat(11), 200e3 * u1 / u1Reduced / (600 * 200), 1e-4);
}

TEST(PlateMember, ElongatedOpeningCutsTheCheckedPerimeterAndIsRestored) {
  Plate p;
  // 2000 x 200 from x = 300: within 6 d = 1200 lie 900 of it, so it counts sqrt(200 x 900) wide.
  CBPlateUtsparing* opening = p.AddOpening(2000, 200, 1300, 0);
  CTGPLastEURec* load = p.AddEnLoad(500);
  p.plate->DesignSections(0, 0);
  // The shadow between the lines through (300, +-h/2) takes the right side
  // (400) and the part of each right arc up to its crossing with the line.
  const double half = std::sqrt(200.0 * 900) / 2, slope = half / 300;
  const double c = std::sqrt(1 + slope * slope), ux = 1 / c, uz = slope / c;
  const double b = 2 * (200 * ux + 200 * uz);  // centre (200, -200) seen along (ux, -uz)
  const double s = (b + std::sqrt(b * b + 4 * (160000 - 80000))) / 2;
  const double cut = std::atan2(-(s * uz) + 200, s * ux - 200);  // angle below the arc's start at 0
  const double u1 = kU1 - 400 - 2 * 400 * std::fabs(cut);
  EXPECT_NEAR(load->GetResult()->GetFloat(3), u1, 0.5);
  EXPECT_FLOAT_EQ(opening->GetGeometry()->m_sizeZ, 200);
  EXPECT_FALSE(opening->IsResized());
}

// Openings that leave of the perimeter only a piece of its right side: the
// load with an eccentricity across that line gets no beta and none of what
// carries it (shown as not computed), the box says why, the centric load is
// checked, and the plate goes on to its next loaded area.
TEST(PlateMember, StraightPerimeterShowsNotComputedWithTheReason) {
  Plate p;
  const float boxes[][4] = {{210, 700, -400, -150},
                            {-700, 190, -700, -210},
                            {210, 700, 150, 400},
                            {-700, 190, 210, 700},
                            {-700, -210, -190, 190}};
  for (const auto& b : boxes) p.AddOpening(b[1] - b[0], b[3] - b[2], (b[0] + b[1]) / 2, (b[2] + b[3]) / 2);
  CTGPLastEURec* eccentric = p.AddEnLoad(500, 20, 30);
  CTGPLastEURec* centric = p.AddEnLoad(500);
  tvxtest::ScriptedMessageBox shown;
  shown.ExpectText(
      "Utsparingene etterlater bare en rett linje av kontrollsnittet: Beta kan ikke beregnes for en eksentrisk "
      "last.");
  EXPECT_EQ(p.plate->DesignSections(0, 0), 1);
  ASSERT_EQ(shown.Shown().size(), 1u);
  EXPECT_EQ(shown.Shown()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(p.en()->checked, 1);
  CTGPResultEURec* r = eccentric->GetResult();
  const double u1 = 2 * 600 * 150 / 700.0;
  EXPECT_NEAR(r->GetFloat(3), u1, 0.01);
  for (int column : {8, 11, 12, 14, 17, 21}) EXPECT_EQ(r->GetFloat(column), FLT_MAX) << column;
  EXPECT_EQ(r->GetInt(24), INT_MAX);
  EXPECT_NEAR(r->GetFloat(15), kVRdc, 1e-5);
  r = centric->GetResult();
  EXPECT_NEAR(r->GetFloat(8), 1.0, 1e-6);
  EXPECT_NEAR(r->GetFloat(12), 500e3 / (u1 * 200), 1e-3);
  for (int column = 2; column <= 29; ++column) EXPECT_TRUE(std::isfinite(r->GetFloat(column))) << column;
}

TEST(PlateMember, ResultsAreStoredForEveryLoadedArea) {
  Plate p;
  p.sectionX->StoreFloat(0, CTvxTverrElem::colX);
  CTvxLastflateEURec* second = p.AddEnArea(300, 300, 0, 0);
  CTGPLastEURec* first = p.AddEnLoad(500);
  CTGPLastEURec* other = p.AddEnLoad(500, 0, 0, second);
  p.plate->DesignSections(0, 0);
  EXPECT_NEAR(first->GetResult()->GetFloat(3), kU1, 0.05);
  EXPECT_NEAR(other->GetResult()->GetFloat(3), 1200 + 800 * kPi, 0.05);
  EXPECT_EQ(p.en()->checked, 2);
}

TEST(PlateMember, NoPerimeterLongerThan60IsReportedAndStopsTheAreas) {
  Plate p;
  // Bars 211 below the top of 240: d = 29, so 2 d is not more than 60 mm.
  for (CBPlateTverr* s : {p.sectionX, p.sectionZ})
    s->GetList(BET_LIST_PROVIDED_TOP)->GetRecord(0)->StoreFloat(205, CBTArmSTvxRec::colEdgeDistance);
  CTGPLastEURec* load = p.AddEnLoad(500);
  CTvxLastflateEURec* second = p.AddEnArea(300, 300, 0, 0);
  CTGPLastEURec* later = p.AddEnLoad(500, 0, 0, second);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Denne geometri gir ikke gjennomlokking.");
  EXPECT_EQ(p.plate->DesignSections(0, 0), 1);
  EXPECT_EQ(boxes.Shown().at(0).type & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(load->GetResult()->GetFloat(3), FLT_MAX);
  EXPECT_EQ(later->GetResult()->GetFloat(3), FLT_MAX);
  EXPECT_EQ(p.en()->checked, 0);
}

TEST(PlateMember, WarningsAreShownOncePerDocument) {
  Plate p;
  // Links of 5 mm (19.6 mm2 a leg) and N = 540: vEd = 0.656 just above vRd,c,
  // 14 legs for 1.5 d apart, but (9.11) asks 0.08 sqrt(30) / 500 x 150 x
  // 4113 / 14 / 1.5 = 25.7 mm2 of a leg.
  static_cast<CKGenArmSkjRec*>(p.material->GetReinforcementData())->StoreFloat(5, CKGenArmSkjRec::colLinkDiameter);
  p.AddLoad(540);
  // N = 10 with M3 = 100 kNm: e3 = 10 m, beta far above 5.
  p.AddLoad(10, 0, 100);
  // N = 3000: vEd,0 = 9.4 > vRd,max = 4.224; twice, one box.
  p.AddLoad(3000);
  p.AddLoad(3500);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect().Expect().Expect();
  p.plate->DesignSections(0, 0);
  std::vector<UINT> icons;
  std::vector<std::string> texts;
  for (const auto& box : boxes.Shown()) texts.push_back(box.text), icons.push_back(box.type & MB_ICONMASK);
  ASSERT_EQ(texts.size(), 3u);
  // Thin links (error icon), large beta and crushing (information icons).
  EXPECT_EQ(texts[0], "For tynn skjærarmering. Jf. formel 9.11 i NS-EN 1992-1-1.");
  EXPECT_EQ(icons[0], MB_ICONERROR);
  EXPECT_EQ(texts[1].rfind("Gjennomlokking: Liten normalkraft", 0), 0u);
  EXPECT_EQ(icons[1], MB_ICONINFORMATION);
  EXPECT_EQ(texts[2], "Denne geometri gir ikke gjennomlokking.");  // the text this document gives bit 32
  EXPECT_EQ(icons[2], MB_ICONINFORMATION);
  p.plate->DesignSections(0, 0);  // nothing more
}

// The links and beta are checked load by load, the crushing after all loads.
TEST(PlateMember, WarningsComeInTheOrderOfTheLoads) {
  Plate p;
  static_cast<CKGenArmSkjRec*>(p.material->GetReinforcementData())->StoreFloat(5, CKGenArmSkjRec::colLinkDiameter);
  p.AddLoad(3000);        // crushing
  p.AddLoad(10, 0, 100);  // large beta
  p.AddLoad(540);         // thin links
  tvxtest::ScriptedMessageBox boxes;
  boxes
      .ExpectText(
          "Gjennomlokking: Liten normalkraft gir stor Beta. Dette gir dårlig trykkbruddkapasitet (EC2, NA.6.4.5).")
      .ExpectText("For tynn skjærarmering. Jf. formel 9.11 i NS-EN 1992-1-1.")
      .ExpectText("Denne geometri gir ikke gjennomlokking.");
  p.plate->DesignSections(0, 0);
}

// ---------------------------------------------------------------------------
// Input check

TEST(PlateMember, InputFaultsAreShownInOrderEachInItsOwnBox) {
  Plate p;
  p.SetEdge(kPunRight, 3000);
  p.AddOpening(200, 200, 1000, 1000);
  p.AddOpening(200, 200, 1050, 1000);  // overlaps the first
  p.AddOpening(200, 200, 3500, 0);     // beyond the right edge
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Utsparinger ligger utenfor platekanten.").ExpectText("Utsparinger overlapper hverandre.");
  EXPECT_EQ(p.plate->CheckInput(), 0);
  for (const auto& box : boxes.Shown()) EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONERROR);
}

TEST(PlateMember, LoadedAreaOnTheEdgeLineIsAccepted) {
  Plate p;
  p.SetEdge(kPunRight, 200);
  p.SetEdge(kPunOver, -200);
  tvxtest::ScriptedMessageBox boxes;
  EXPECT_EQ(p.plate->CheckInput(), 1);
  p.SetEdge(kPunRight, 199);
  boxes.ExpectText("Lastflaten ligger utenfor platekanten.");
  EXPECT_EQ(p.plate->CheckInput(), 0);
}

TEST(PlateMember, ReinforcementFaultsOfTheProgram) {
  Plate p;
  {
    // Without tension bars the check ends at once.
    p.run->reinforcementCode = PUN_MSG_NO_TENSION_BARS;
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Det er ikke gitt inn noen strekkarmering.");
    EXPECT_EQ(p.plate->CheckInput(), 0);
    EXPECT_EQ(boxes.Shown().at(0).type & MB_ICONMASK, MB_ICONERROR);
  }
  {
    // Covers that disagree are a warning: the input still passes.
    p.run->reinforcementCode = 1;
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Armering i X- og Z-retningen har motstridende overdekninger.");
    EXPECT_EQ(p.plate->CheckInput(), 1);
    EXPECT_EQ(boxes.Shown().at(0).type & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
}

// ---------------------------------------------------------------------------
// Perimeter roles

TEST(PlateMember, PerimeterRolesFollowTheKeptList) {
  Plate p;
  CBGjenLinjeList* first = p.plate->GetKeptList();
  EXPECT_EQ(p.plate->EncodeRoles(), PUN_ROLE_KEPT_IN_FIRST | PUN_ROLE_OBLIQUE_KEPT_IN_FIRST);
  p.AddLoad(500);
  p.plate->DesignSections(0, 0);
  // One perimeter was kept: it was built in the other physical list.
  EXPECT_NE(p.plate->GetKeptList(), first);
  EXPECT_EQ(p.plate->GetWorkingList(), first);
  EXPECT_EQ(p.plate->EncodeRoles(), PUN_ROLE_KEPT_IN_SECOND | PUN_ROLE_OBLIQUE_KEPT_IN_FIRST);
  CBGjenLinjeList* kept = p.plate->GetKeptList();
  // What a file says puts the roles back, whatever they are now.
  p.plate->DecodeRoles(PUN_ROLE_KEPT_IN_FIRST | PUN_ROLE_OBLIQUE_KEPT_IN_SECOND);
  EXPECT_EQ(p.plate->GetKeptList(), first);
  EXPECT_EQ(p.plate->GetWorkingList(), kept);
  EXPECT_EQ(p.plate->GetListId(kept), PUN_LIST_WORKING);
  p.plate->DecodeRoles(0);  // no bits: the roles stay
  EXPECT_EQ(p.plate->GetKeptList(), first);
}

// ---------------------------------------------------------------------------
// Links, bars per metre and the minimum of a plate section

TEST(PlateMember, LinkRecordsTakeDiameterAndAngleOfTheGeneralData) {
  Plate p;
  auto* data = static_cast<CKGenArmSkjRec*>(p.material->GetReinforcementData());
  data->StoreFloat(12, CKGenArmSkjRec::colLinkDiameter);
  data->StoreFloat(45, CKGenArmSkjRec::colLinkAngle);
  EXPECT_NEAR(data->GetCotAlpha(), 1.0, 1e-6);
  auto* link = static_cast<CBTArmSkjaerRec*>(
      CTvxRecordList::GetAt(p.sectionX->GetList(PUN_LIST_PROVIDED_LINKS)->Append(nullptr, 0, nullptr)));
  EXPECT_FLOAT_EQ(link->m_diameter, 12);
  EXPECT_FLOAT_EQ(link->m_angle, 45);
}

TEST(PlateMember, RequiredLinksGrowOnTheirFirstRecordAndProvidedOnesRefuse) {
  Plate p;
  auto* required = p.sectionX->GetShearList(PUN_LIST_REQUIRED_LINKS);
  auto* provided = p.sectionX->GetShearList(PUN_LIST_PROVIDED_LINKS);
  ASSERT_NE(DynamicDowncast<CBTArmNodvSkjaer>(required), nullptr);
  const double twoLegs = 2 * kPi * 25;  // phi 10
  // By count: trunc(500 / 157.1 + 0.99) = 4 links.
  EXPECT_EQ(required->EnsureArea(500, true), 0);
  EXPECT_EQ(required->GetCount(), 1);
  EXPECT_NEAR(required->GetTotal(), 4 * twoLegs, 1e-3);
  EXPECT_EQ(required->EnsureArea(static_cast<float>(4 * twoLegs + 0.9), true), 0);  // short by less than 1 mm2
  EXPECT_NEAR(required->GetTotal(), 4 * twoLegs, 1e-3);
  // By spacing: 157 080 / 1000 = 157 mm, down to 150 on the 10 mm grid.
  required->RemoveAll(0, nullptr);
  EXPECT_EQ(required->AddArea(1000, false), 0);
  EXPECT_FLOAT_EQ(required->GetLinks().at(0)->m_spacing, 150);
  EXPECT_EQ(provided->EnsureArea(100, true), IDS_BET_REINFORCEMENT_DOES_NOT_FIT);
  // Required becomes provided with the bars.
  p.sectionX->CopyRequiredToProvided();
  EXPECT_NEAR(provided->GetTotal(), required->GetTotal(), 1e-3);
}

TEST(PlateMember, SelectingASetEmptiesTheBaseResults) {
  Plate p;
  CTvxRecordList* results = p.sectionZ->GetList(PUN_LIST_BASE_RESULTS);
  results->Append(nullptr, 0, nullptr);
  ASSERT_EQ(results->GetCount(), 1);
  p.sectionZ->SelectReinforcementSet(BET_SET_REQUIRED);
  EXPECT_EQ(results->GetCount(), 0);
  EXPECT_EQ(p.sectionZ->GetCurrentShearList(), p.sectionZ->GetShearList(PUN_LIST_REQUIRED_LINKS));
}

// The area comes from the spacing, the most the layer can hold from the
// smallest spacing; without one the layer cannot be raised.
TEST(PlateMember, BarLayersOfAPlateSectionArePerMetreBySpacing) {
  Plate p;
  auto* layer = static_cast<CBTArmSGjRec*>(p.sectionX->GetList(BET_LIST_PROVIDED_TOP)->GetRecord(0));
  EXPECT_NEAR(layer->GetArea(), 1200, 0.01);
  EXPECT_EQ(layer->GetAreaPerMetre(), 0);
  layer->StoreFloat(100, CBTArmSGjRec::colMinSpacing);
  EXPECT_NEAR(layer->GetAreaPerMetre(), kPi / 4 * 144 * 10, 0.01);
  EXPECT_NEAR(layer->GetArea(), 1200, 0.01);
  layer->StoreFloat(0, CBTArmSTvxRec::colSpacing);
  EXPECT_EQ(layer->GetArea(), 0);
}

// EN 1992-1-1 9.4.3 at d = 200: sr <= 0.75 d, st <= 1.5 d inside and 2 d
// outside the basic perimeter; (9.11) with vertical links per m2 of slab.
TEST(PlateMember, EnMinimumLinksOfASectionFromTwoHundredMillimetres) {
  for (float h : {240.0f, 199.0f}) {
    SCOPED_TRACE(h);
    Plate p;
    EXPECT_TRUE(geomfix::UserSetFloat(p.geometry, CBDekkTGTvxRec::colThickness, h));
    p.plate->SetCurrentLoadArea(p.area);
    p.plate->PrepareSections(BET_SET_PROVIDED);
    const float d = p.plate->GetMeanDepth();
    p.sectionX->ComputeMinimumReinforcement(2);
    auto* m = static_cast<CBTMinArmPlateEURec*>(p.sectionX->GetMinimumRecord());
    EXPECT_FLOAT_EQ(m->m_linkDiameter, 10);
    if (h >= 200) {
      EXPECT_NEAR(m->m_linkArea, 1e6 * 0.08 * std::sqrt(30.0) / 500 / 1.5, 0.01);
      EXPECT_NEAR(m->m_radialSpacing, 0.75 * d, 1e-3);
      EXPECT_NEAR(m->m_tangentialInside, 1.5 * d, 1e-3);
      EXPECT_NEAR(m->m_tangentialOutside, 2.0 * d, 1e-3);
    } else {
      EXPECT_EQ(m->m_linkArea, FLT_MAX);
      EXPECT_EQ(m->m_radialSpacing, FLT_MAX);
    }
  }
}

// The EN rule alone, C30/37 with B500 (fyk = fywk = 500), d = 160:
// (9.11) rho_w,min = 0.08 sqrt(30) / 500 = 0.000876 over 1.5 sin alpha +
// cos alpha (1.5 vertical, 2.5 / sqrt 2 at 45 degrees), 9.4.3 sr <= 0.75 d,
// st <= 1.5 d inside and 2 d outside; nothing for a slab under 200 mm.
TEST(PlateMember, EnMinimumLinksRuleFromTwoHundredMillimetres) {
  Plate p;
  const double rhoWMin = 0.08 * std::sqrt(30.0) / 500;
  const struct {
    float h, alpha;
    double area;
  } cases[] = {{200, static_cast<float>(kPi / 2), 1e6 * rhoWMin / 1.5},
               {300, static_cast<float>(kPi / 4), 1e6 * rhoWMin / (2.5 / std::sqrt(2.0))},
               {199, static_cast<float>(kPi / 2), FLT_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_TRUE(geomfix::UserSetFloat(p.geometry, CBDekkTGTvxRec::colThickness, c.h));
    CMinEUSkjaerPlate rule;
    EXPECT_EQ(rule.Compute(p.geometry, p.material, 160, 0, c.alpha), 1);
    if (c.area == FLT_MAX) {
      for (float v : {rule.m_linkArea, rule.m_radialSpacing, rule.m_tangentialInside, rule.m_tangentialOutside})
        EXPECT_EQ(v, FLT_MAX);
      continue;
    }
    EXPECT_NEAR(rule.m_linkArea, c.area, 0.01);  // 584.3 and 495.7 mm2/m2
    EXPECT_FLOAT_EQ(rule.m_radialSpacing, 120);
    EXPECT_FLOAT_EQ(rule.m_tangentialInside, 240);
    EXPECT_FLOAT_EQ(rule.m_tangentialOutside, 320);
  }
}

// ---------------------------------------------------------------------------
// The base road

// Base standard values of the material: ft 1.4, the minimum links' 2.0, at the face 20 (N/mm2).
void SetBaseValues(CBMatEuroRec* m) {
  m->StoreFloat(2.0f, CBMatTvxRec::colTensile1);
  m->StoreFloat(1.4f, CBMatTvxRec::colTensile2);
  m->StoreFloat(20.0f, CBMatTvxRec::colFcn);
}

CTGPResult* FirstResult(CBPlateTverr* section) {
  CTvxRecordList* results = section ? section->GetList(PUN_LIST_BASE_RESULTS) : nullptr;
  return results && results->GetCount() ? static_cast<CTGPResult*>(results->GetRecord(0)) : nullptr;
}

// Inner 400 x 400, N = 500 kN: at 1 d the square of 4 x 800 carries
// 156.25 N/mm, each side a strip b = 800, d = 200 with 1200 mm2/m.
TEST(PlateBaseRoad, SideOfTheFirstPerimeterNeedsLinksByHand) {
  Plate p(new TestBasePlate);
  SetBaseValues(p.material);
  p.AddLoad(500);
  EXPECT_EQ(p.plate->DesignSections(0, 0), 1);
  CTGPResult* r = FirstResult(p.plate->FindSectionX(400, 1.0f));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetString(CTGPResult::colName), "1 * d, høyre");
  const double b = 800, d = 200, ac = b * d, base = 0.3 * 1.4 / 1.5, kv = 1.3;
  const double as = 960, a2 = 100 * as / 1.4;
  const double vc = base * (ac + a2) * kv;                             // 83 200
  const double vs = 125000 - base * (ac + a2);                         // 61 000 over Vcc
  const double asw = std::max(vs * 1.15 / 500, 0.2 * 2.0 / 500 * ac);  // 140.3
  const double provided = 2 * kPi * 25;                                // one link of two legs
  EXPECT_NEAR(r->GetFloat(CTGPResult::colForcePerLength), 156.25, 1e-3);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colLinkArea), asw, 0.01);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colUtilisation), 125000 / (provided * 500 / 1.15 + vc), 1e-4);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colVc1), vc / b, 1e-3);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colVc2), vc * kv / b, 1e-3);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colMinimum), 0.01 * 1.4 * ac / b * 1000, 1e-2);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colVmax), 2 * base * ac * kv / b, 1e-3);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colWidth), b, 1e-3);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colLinkAreaPerMetre), asw / b * 1000, 0.01);
  EXPECT_EQ(FirstResult(p.plate->FindSectionX(400, 1.0f))->GetPtr(CTGPResult::colLoad),
            p.area->GetLoads()->GetRecord(0));
  // The section keeps the link it was given.
  EXPECT_NEAR(p.plate->FindSectionX(400, 1.0f)->GetShearList(PUN_LIST_PROVIDED_LINKS)->GetTotal(), provided, 1e-3);
}

TEST(PlateBaseRoad, OutlineIsCheckedForCrushingAtTheFace) {
  Plate p(new TestBasePlate);
  SetBaseValues(p.material);
  p.AddLoad(500);
  p.plate->DesignSections(0, 0);
  CTGPResult* r = FirstResult(p.plate->FindSectionX(200, 1.0f));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetString(CTGPResult::colName), "0 * d, høyre");
  // 500 kN over the outline 4 x 400; Vmax,face = b 0.3 x 20 / 1.5 x (1 + cot 90) x 0.9 d.
  const double vmax = 400 * 0.3 * 20 / 1.5 * 0.9 * 200;
  EXPECT_NEAR(r->GetFloat(CTGPResult::colForcePerLength), 312.5, 1e-3);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colVmaxFace), vmax / 400, 1e-3);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colFaceUtilisation), 125000 / vmax, 1e-5);
}

TEST(PlateBaseRoad, EveryPerimeterAndSideGetsANamedResult) {
  Plate p(new TestBasePlate);
  SetBaseValues(p.material);
  p.AddLoad(500);
  p.plate->DesignSections(0, 0);
  // Sides of the perimeters at n d (n = 1, 2, 3) are 400 + 2 n d long; the outline's 400.
  const struct {
    bool alongX;
    float at;
    const char* name;
    float width;
  } cases[] = {{true, 600, "2 * d, høyre", 1200},
               {true, -800, "3 * d, venstre", 1600},
               {false, -400, "1 * d, over", 800},
               {false, 800, "3 * d, under", 1600},
               {false, -200, "0 * d, over", 400}};
  for (const auto& c : cases) {
    CBPlateTverr* section = c.alongX ? p.plate->FindSectionX(c.at, 1.0f) : p.plate->FindSectionZ(c.at, 1.0f);
    ASSERT_NE(section, nullptr) << c.name;
    CTvxRecordList* results = section->GetList(PUN_LIST_BASE_RESULTS);
    // Both states of the load (with and without moments) are checked.
    ASSERT_EQ(results->GetCount(), 2) << c.name;
    EXPECT_EQ(results->GetRecord(0)->GetString(CTGPResult::colName), c.name);
    EXPECT_FLOAT_EQ(section->m_sideLength, c.width) << c.name;
  }
}

// A slab corner 600 mm left of and above the centre: at 1 d the oblique line
// at 45 degrees lies d beyond the far corner (200, 200) of the area, through
// (482.8, -600) and (-600, 482.8), and carries the whole load.
TEST(PlateBaseRoad, SlabCornerGetsAnObliquePerimeter) {
  Plate p(new TestBasePlate);
  SetBaseValues(p.material);
  p.SetEdge(kPunLeft, -600);
  p.SetEdge(kPunOver, -600);
  p.AddLoad(500);
  tvxtest::ScriptedMessageBox boxes;
  EXPECT_EQ(p.plate->DesignSections(0, 0), 1);
  const double reach = 200 * std::sqrt(2.0) + 800;  // a / cos 45 + tan 45 x 800
  const double length = reach * std::sqrt(2.0);
  const double position = (600 - (reach - 600)) / std::sqrt(2.0);  // the line x + z = reach - 1200
  CBPlateTverr* section = p.plate->FindObliqueSection(static_cast<float>(position), 1.0f);
  ASSERT_NE(section, nullptr);
  CTGPResult* r = FirstResult(section);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetString(CTGPResult::colName), "1 * d, skrå");
  EXPECT_NEAR(r->GetFloat(CTGPResult::colWidth), length, 0.05);
  EXPECT_NEAR(r->GetFloat(CTGPResult::colForcePerLength), 500e3 / length, 1e-2);
}

// M3 = 50 kNm on the square of 4 x 800 at 1 d: half of it, 25 kNm, goes by
// the linear plane p = V / u + Cx x / Ixx with Ixx = 2 x 800 x 400² + 2 x
// 800³ / 12; state 1 leaves the moment out.
TEST(PlateBaseRoad, MomentTiltsTheShearPlaneTowardsOneSide) {
  Plate p(new TestBasePlate);
  SetBaseValues(p.material);
  p.AddLoad(500, 0, 50);
  p.plate->DesignSections(0, 0);
  const double ixx = 2 * 800 * 400.0 * 400 + 2 * std::pow(800.0, 3) / 12;
  const double tilt = 25e6 / ixx * 400;  // N/mm at x = +-400
  CTvxRecordList* right = p.plate->FindSectionX(400, 1.0f)->GetList(PUN_LIST_BASE_RESULTS);
  CTvxRecordList* left = p.plate->FindSectionX(-400, 1.0f)->GetList(PUN_LIST_BASE_RESULTS);
  ASSERT_EQ(right->GetCount(), 2);
  ASSERT_EQ(left->GetCount(), 2);
  EXPECT_NEAR(right->GetRecord(0)->GetFloat(CTGPResult::colForcePerLength), 156.25 + tilt, 1e-2);
  EXPECT_NEAR(left->GetRecord(0)->GetFloat(CTGPResult::colForcePerLength), 156.25 - tilt, 1e-2);
  EXPECT_NEAR(right->GetRecord(1)->GetFloat(CTGPResult::colForcePerLength), 156.25, 1e-2);
  EXPECT_NEAR(left->GetRecord(1)->GetFloat(CTGPResult::colForcePerLength), 156.25, 1e-2);
}

// d = 600: 1.5 - 0.6 = 0.9 is raised to kv = 1.0; d = 50: kv = 1.4.
TEST(PlateBaseRoad, KvLimits) {
  EXPECT_DOUBLE_EQ(PunBaseKv(600), 1.0);
  EXPECT_DOUBLE_EQ(PunBaseKv(50), 1.4);
  EXPECT_DOUBLE_EQ(PunBaseKv(200), 1.3);
}

// ---------------------------------------------------------------------------
// Column formats

// Every punching record lets the program's run record set the formats of its record type.
TEST(PlateMember, RecordsAskTheRunRecordForTheFormatsOfTheirType) {
  Plate p;
  CTGPLastEURec* load = p.AddEnLoad(500);
  auto* link = static_cast<CTvxRecord*>(
      CTvxRecordList::GetAt(p.sectionX->GetList(PUN_LIST_PROVIDED_LINKS)->Append(nullptr, 0, nullptr)));
  CTvxRecord* base = CTvxRecordList::GetAt(p.sectionX->GetList(PUN_LIST_BASE_RESULTS)->Append(nullptr, 0, nullptr));
  const struct {
    CTvxRecord* record;
    int type;
  } cases[] = {
      {p.area->GetGeometry(), 156},
      {load, 416},
      {load->GetResult(), 415},
      {base, 314},
      {p.statics, 419},
      {link, 318},
      {p.sectionX->GetList(BET_LIST_PROVIDED_TOP)->GetRecord(0), 321},
      {p.material->GetReinforcementData(), 335},
      {p.sectionX->GetMinimumRecord(), 469},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.record, nullptr) << c.type;
    p.run->formatTypes.clear();
    // A fresh description, as the first record of a class gets it.
    CTvxDataExchange dx(new CTvxRecordInfo(c.record->GetRuntimeClass()));
    c.record->DescribeColumns(dx);
    ASSERT_FALSE(p.run->formatTypes.empty()) << c.type;
    EXPECT_EQ(p.run->formatTypes.back(), c.type);
  }
}

// ---------------------------------------------------------------------------
// Slab edges and stored versions

TEST(PlateMember, SlabEdgesOfTheStaticsObject) {
  Plate p;
  // Without edges: +-1e19, and every loaded area lies inside.
  const struct {
    int side;
    float none;
  } sides[] = {{kPunRight, 1e19f}, {kPunOver, -1e19f}, {kPunLeft, -1e19f}, {kPunUnder, 1e19f}};
  for (const auto& c : sides) EXPECT_EQ(p.statics->GetSlabEdge(c.side), c.none) << c.side;
  EXPECT_TRUE(p.statics->AreAreasInside());
  p.SetEdge(kPunUnder, 200);  // touching the area's lower edge exactly
  EXPECT_FLOAT_EQ(p.statics->GetSlabEdge(kPunUnder), 200);
  EXPECT_TRUE(p.statics->IsInside(p.area));
  p.SetEdge(kPunLeft, -150);
  EXPECT_FALSE(p.statics->AreAreasInside());
  EXPECT_TRUE(p.statics->IsClearOfAreas(p.AddOpening(200, 200, 0, -500)));
  EXPECT_FALSE(p.statics->IsClearOfAreas(p.AddOpening(200, 200, 250, 0)));
}

TEST(PlateMember, OlderFilesLackTheRolesAndTheKeptObliqueList) {
  Plate p;
  CBPlate* plate = p.plate;
  CTvxRecordList* firstOblique = plate->GetKeptObliqueList();
  auto* result = static_cast<CTGPResult*>(
      CTvxRecordList::GetAt(p.sectionX->GetList(PUN_LIST_BASE_RESULTS)->Append(nullptr, 0, nullptr)));
  CTvxRecord* links = p.material->GetReinforcementData();
  CBGjenLinjeEUList* kept = DynamicDowncast<CBGjenLinjeEUList>(plate->GetKeptList());
  ASSERT_NE(kept, nullptr);
  kept->Append(nullptr, 0, nullptr);
  CTvxRecord* segment = kept->GetRecord(0);
  p.doc.SetFileVersion(603);
  EXPECT_FALSE(links->IsColumnStored(CKGenArmSkjRec::colLinkOption));
  EXPECT_TRUE(links->IsColumnStored(CKGenArmSkjRec::colLinkDiameter));
  EXPECT_FALSE(segment->IsColumnStored(CBGjenLinjeRec::colX1));
  DWORD flags = 0;
  EXPECT_TRUE(plate->IsLoadableVersion(flags));
  EXPECT_EQ(flags & 0x12, 0x12u);
  EXPECT_FALSE(plate->IsColumnStored(CBPlate::colRoles));
  EXPECT_FALSE(plate->IsListStored(firstOblique));
  EXPECT_FALSE(result->IsColumnStored(CTGPResult::colVc2));
  EXPECT_FALSE(result->IsColumnStored(CTGPResult::colName));
  EXPECT_TRUE(result->IsColumnStored(CTGPResult::colVc1));
  p.doc.SetFileVersion(604);
  EXPECT_TRUE(links->IsColumnStored(CKGenArmSkjRec::colLinkOption));
  EXPECT_TRUE(segment->IsColumnStored(CBGjenLinjeRec::colX1));
  EXPECT_TRUE(plate->IsColumnStored(CBPlate::colRoles));
  EXPECT_TRUE(plate->IsListStored(firstOblique));
  EXPECT_TRUE(result->IsColumnStored(CTGPResult::colName));
  // A file of a newer program is refused.
  tvxtest::DataVersionScope program(630);
  p.doc.SetFileVersion(631);
  flags = 0;
  EXPECT_FALSE(plate->IsLoadableVersion(flags));
}
// A document saved with the kept perimeter in the physical list made second:
// after reading, list id 311 names that perimeter again.
TEST(PlateMember, KeptPerimeterSurvivesSavingAndReading) {
  tvxtest::DataVersionScope program(630);
  Plate p;
  p.doc.SetFileVersion(630);
  p.AddLoad(500);
  p.plate->DesignSections(0, 0);
  ASSERT_EQ(p.plate->EncodeRoles() & PUN_ROLE_KEPT_IN_SECOND, PUN_ROLE_KEPT_IN_SECOND);
  const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*p.run, p.doc);
  auto* fresh = tvxtest::ReloadRecordTree<PlateRun>(p.doc, bytes);
  p.run = fresh;
  ASSERT_EQ(fresh->members->GetCount(), 1);
  auto* plate = DynamicDowncast<CBPlate>(fresh->members->GetRecord(0));
  ASSERT_NE(plate, nullptr);
  CBGjenLinjeList* kept = plate->GetKeptList();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetCount(), 8);
  EXPECT_NEAR(kept->GetTotalLength(), kU1, 0.05);
  EXPECT_EQ(plate->GetWorkingList()->GetCount(), 0);
  EXPECT_EQ(plate->GetListId(kept), PUN_LIST_KEPT);
  // The arcs come back as arcs.
  int arcs = 0;
  for (CBGjenLinjeRec* s : kept->GetSegments()) arcs += s->IsKindOf(RUNTIME_CLASS(CBGjenBueEURec));
  EXPECT_EQ(arcs, 4);
}

// Counts what the plate draws.
struct CountingDrawing : IPunPerimeterDrawing {
  void MoveTo(float, float) override { ++lines; }
  void LineTo(float, float) override {}
  void Arc(float, float, float, float, float, float, float, float) override { ++arcs; }
  int lines = 0, arcs = 0;
};

TEST(PlateMember, DrawsTheKeptPerimeterOrTheKeptObliqueOne) {
  Plate p;
  p.AddLoad(500);
  p.plate->DesignSections(0, 0);
  CountingDrawing normal, oblique;
  p.plate->DrawPerimeters(&normal, 0, 0, 0);
  EXPECT_EQ(normal.lines, 4);
  EXPECT_EQ(normal.arcs, 4);
  p.plate->DrawPerimeters(&oblique, 1, 0, 0);  // the EN road keeps no oblique perimeter
  EXPECT_EQ(oblique.lines + oblique.arcs, 0);
}

// A side governs with more links per metre (column 11), or with about as
// many (less than 1 below) and a higher utilisation (column 3).
TEST(PlateBaseRoad, GoverningSideByLinksThenUtilisation) {
  Plate p(new TestBasePlate);
  p.plate->PrepareSections(BET_SET_PROVIDED);  // nothing kept yet
  CTvxRecordList* results = p.sectionX->GetList(PUN_LIST_BASE_RESULTS);
  const struct {
    float links, utilisation;
    bool governs;
  } steps[] = {{10, 0.5f, true}, {9.5f, 0.6f, true},  {9.5f, 0.4f, false}, {8.0f, 2.0f, false},
               {12, 0.1f, true}, {11.2f, 0.2f, true}, {11.2f, 0.2f, false}};
  for (const auto& c : steps) {
    auto* r = static_cast<CTGPResult*>(CTvxRecordList::GetAt(results->Append(nullptr, 0, nullptr)));
    r->StoreFloat(c.links, CTGPResult::colLinkAreaPerMetre);
    r->StoreFloat(c.utilisation, CTGPResult::colUtilisation);
    r->StoreFloat(100, CTGPResult::colForcePerLength);
    EXPECT_EQ(p.plate->KeepIfGoverning(r), c.governs) << c.links << " " << c.utilisation;
  }
}

// Under the base rules the plate section's minimum shear ratio is 0.2 x
// (material column 20) / fywk, and 0 without a link diameter.
TEST(PlateMember, BaseMinimumShearRatio) {
  Plate p;
  SetBaseValues(p.material);
  CBTMinArmPlateRec minimum;
  minimum.m_linkDiameter = 10;
  minimum.ComputeMinimum(p.geometry, p.material, p.sectionX, 2);
  EXPECT_NEAR(minimum.m_shearRatio, 0.2 * 2.0 / 500, 1e-9);
  minimum.m_linkDiameter = 0;
  minimum.ComputeMinimum(p.geometry, p.material, p.sectionX, 2);
  EXPECT_EQ(minimum.m_shearRatio, 0);
  // The rule keeps the arrangement: ratio x 1000 with the diameter.
  CMinSkjaerDekke rule;
  rule.Compute(p.geometry, p.material, 12);
  EXPECT_NEAR(rule.m_ratio, 0.0008, 1e-9);
  EXPECT_NEAR(rule.m_area, 0.8, 1e-6);
  EXPECT_FLOAT_EQ(rule.m_diameter, 12);
}

}  // namespace
