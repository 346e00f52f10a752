/*
 * Holds the behaviour of the records a continuous beam is built from: columns, supports,
 * cross-sections, materials, spans and the lists around them. An edit reaches a record's
 * OnFieldChanged with a before bit, where it can be refused, and an after bit, where dependent
 * values follow. Work that touches other records goes to the run record, found through
 * BeamGetRunRecord. Deletions first ask the user what to do with whatever still uses the record,
 * and Cancel stops them. Undo, closing a document and replacing a record skip these questions and
 * follow-ups. Two administrators supply spans and sections with their lists, result records and
 * starting contents.
 */
#include "engine/statics/beam_model.h"
#include "engine/statics/beam_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/statics/beam_results.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/loads.h"
#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/input_names.h"
#include "framework/records/record_archive.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CSoylOpplTvxElem, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnuteOpplKBElem, CKnuteOpplElem, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTGeomKBRec, CTGeomTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGenMatKBRec, CGenMatTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStavAvsPrismKBRec, CStavAvsPrismRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStavKBList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTverrGeomKBList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnuteOpplKBList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CSoyleGeomKBList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTverrKBList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CAppAdmKBStav, CAppAdministrator)
TVX_IMPLEMENT_DYNAMIC(CAppAdmKBTverr, CAppAdministrator)

namespace {
// The names of the beam tables' columns, by the tree item that opens the
// table and the column's header symbol: the main geometry's supports and
// spans, the general cross-section, a load case's rows and a combination's
// factors. rcgirder and spanframe share these records and tables; entered
// here, beside the records, the names serve a headless check (tvxdump) too.
enum : UINT {
  IDS_MAIN_GEOMETRY = 1025,
  IDS_LOAD_CASE = 1105,
  IDS_COMBINATION = 1159,
  IDS_CROSS_SECTIONS = 5187,
  IDS_X = 1054,
  IDS_L = 1038,
  IDS_XB = 5230,
  IDS_ECCENTRICITY = 1062,
  IDS_S = 5231,
  IDS_I = 5232,
  IDS_A = 5233,
  IDS_X1 = 5234,
  IDS_VALUE1 = 5235,
  IDS_X2 = 5236,
  IDS_VALUE2 = 5237,
  IDS_GAMMA_MAX = 5238,
  IDS_GAMMA_MIN = 5239,
  IDS_PSI = 5240,
  IDS_LOAD_KIND = 5241,
  IDS_COMBINATION_KIND = 5242,
  IDS_SUPPORT_KIND = 5243,
  IDS_MODULUS = 5244,
  IDS_DENSITY = 5245,
  IDS_COMBINATION_TYPE = 5246,
  IDS_MATERIAL = 1000
};
// Constructing these namespace-scope objects during static initialization is what enters the
// names, so no function has to be called for it.
const TvxInputNames kSupportNames(RUNTIME_CLASS(CKnuteOpplKBElem), IDS_MAIN_GEOMETRY,
                                  {{CKnuteTvxElem::colX, IDS_X},
                                   {CKnuteOpplKBElem::colType, IDS_SUPPORT_KIND},
                                   {CKnuteOpplKBElem::colWidth, IDS_XB},
                                   {CKnuteOpplKBElem::colEccentricity, IDS_ECCENTRICITY}});
const TvxInputNames kSpanNames(RUNTIME_CLASS(CStavTvxElem), IDS_MAIN_GEOMETRY, {{CStavTvxElem::colLength, IDS_L}});
const TvxInputNames kAxisNames(RUNTIME_CLASS(CStatikkStavKB), IDS_MAIN_GEOMETRY, {{CStatikkStavKB::colValue, IDS_S}});
const TvxInputNames kSectionNames(RUNTIME_CLASS(CTGeomKBRec), IDS_CROSS_SECTIONS,
                                  {{CTGeomKBRec::colSecondMoment, IDS_I}, {CTGeomKBRec::colArea, IDS_A}});
const TvxInputNames kLoadNames(RUNTIME_CLASS(CEnkLastTvxRec), IDS_LOAD_CASE,
                               {{CEnkLastTvxRec::colType, IDS_LOAD_KIND},
                                {CEnkLastTvxRec::colX1, IDS_X1},
                                {CEnkLastTvxRec::colValue1, IDS_VALUE1},
                                {CEnkLastTvxRec::colExtent, IDS_X2},
                                {CEnkLastTvxRec::colValue2, IDS_VALUE2}});
const TvxInputNames kMaterialNames(RUNTIME_CLASS(CGenMatKBRec), IDS_MATERIAL,
                                   {{CGenMatTvxRec::colModulus, IDS_MODULUS},
                                    {CGenMatTvxRec::colDensity, IDS_DENSITY}});
const TvxInputNames kCombinationNames(RUNTIME_CLASS(CKombTvxRec), IDS_COMBINATION,
                                      {{CKombTvxRec::colType, IDS_COMBINATION_TYPE}});
const TvxInputNames kFactorNames(RUNTIME_CLASS(CEnkKombTvxRec), IDS_COMBINATION,
                                 {{CEnkKombTvxRec::colGammaMax, IDS_GAMMA_MAX},
                                  {CEnkKombTvxRec::colKind, IDS_COMBINATION_KIND},
                                  {CEnkKombTvxRec::colGammaMin, IDS_GAMMA_MIN},
                                  {CEnkKombTvxRec::colPsi, IDS_PSI}});
}  // namespace

namespace {

// Flag sets of the column descriptors.
constexpr WORD kDefault = TVX_CF_DEFAULT;
// The program minimum in this set is the bound BeamIsPositiveValue later tests stored values
// against, so a column described without it is checked there only for being finite and above 0.
constexpr WORD kDefaultMinUser = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
constexpr WORD kDefaultUser = TVX_CF_DEFAULT | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
constexpr WORD kAllLimits = kDefaultMinUser | TVX_CF_PROGRAM_MAX;

// The code of a change is a set of bits, so these tests combine freely. A caller may pass the
// after bit alone, as CalcSecondMoment does, and then the checks of the before phase do not run.
bool IsBefore(DWORD code) { return (code & TVX_SET_VALIDATE_BEFORE) != 0; }
bool IsAfter(DWORD code) { return (code & TVX_SET_VALIDATE_AFTER) != 0; }
bool FromControl(DWORD code) { return (code & TVX_SET_FROM_CONTROL) != 0; }

// A removal the user asked for (not an undo and not a closing document).
bool IsUserRemoval() { return TvxDocumentMode != TVX_MODE_RESTORING && TvxDocumentMode != TVX_MODE_CLOSING; }

}  // namespace

// The separator is put before each number except the first: {2, 5, 7} gives "2, 5, 7", and an
// empty vector gives an empty string.
std::string BeamNumberList(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

// Returns the button pressed. The callers here treat the three answers differently: Cancel gives
// 0, No gives 1 with the users of the record left alone, and Yes removes or frees those users
// first.
int BeamAskDeletion(UINT questionId, const std::string& names) {
  std::string text = TvxLoadString(questionId);
  if (!names.empty()) text += "\n\n" + names;
  return AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION, 0);
}

// Null when there is no run record or it is of another class, so the result has to be tested
// before use; the records here then simply skip their follow-up.
CStatBjelkTvxRec* BeamGetRunRecord(CTvxRecord* record) {
  return DynamicDowncast<CStatBjelkTvxRec>(TekGetRunRecord(record));
}

// Gives -1 when the source is missing or the view is not a change view, which sends the callers'
// switches to their default branch.
int BeamViewIndex(CTvxDataSource* source, CObject* view) {
  auto* node = DynamicDowncast<CTvxChangeView>(view);
  return source && node ? source->FindChangeView(node) : -1;
}

namespace {
// Returns the masked bit itself and not 0 or 1: a document state of 6 with mask 4 gives 4. Without
// a source or a document the result is 0.
int DocumentState(CTvxDataSource* source, int mask) {
  CTvxDocument* doc = source ? source->GetDocument() : nullptr;
  return doc ? doc->GetCalcState() & mask : 0;
}
}  // namespace

// ---------------------------------------------------------------------------
// Column stiffness

double BeamColumnSecondMoment(int shape, double b, double h, double outer, double inner, double entered) {
  // A 300 by 300 rectangle gives 300^4 / 12 = 6.75e8; a circle with outer diameter 300 and inner 0
  // gives pi * 300^4 / 64 = 3.98e8.
  switch (shape) {
    case BEAM_COLUMN_RECTANGULAR: return b * h * h * h / 12.0;
    case BEAM_COLUMN_CIRCULAR:
      return std::numbers::pi * (outer * outer * outer * outer - inner * inner * inner * inner) / 64.0;
    // A wall is counted per strip 1000 wide, so b plays no part: h = 200 gives 1000 * 200^3 / 12 =
    // 6.67e8.
    case BEAM_COLUMN_WALL: return 1000.0 * h * h * h / 12.0;
    default: return entered;
  }
}

double BeamColumnRotationalStiffness(double ks, double modulus, double secondMoment, double length) {
  // Written as a negated test so that a NaN length also ends here; a plain length <= 0 would let
  // it through to the division.
  if (!(length > 0.0)) return 0.0;
  // The far end's fixity moves the factor from 3 (pinned, ks = 0) to 4 (clamped, ks = 1). With
  // modulus 20000, second moment 6.75e8, length 2500 and ks = 0 the result is 3 * 20000 * 6.75e8 /
  // 2500 = 1.62e10.
  return 12.0 / (4.0 - ks) * modulus * secondMoment / length;
}

// ---------------------------------------------------------------------------
// CSoylOpplTvxElem

void CSoylOpplTvxElem::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  const std::string name = TvxLoadString(IDS_BEAM_COLUMN_NAME_DEFAULT);
  AddStringCol(dx, &m_name, colName, kDefault, 0, name.c_str());
  AddIntCol(dx, &m_shape, colShape,
            {.flags = kDefault | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX,
             .initial = BEAM_COLUMN_GENERAL,
             .max = 3,
             .userMax = 3});
  AddFloatCol(
      dx, &m_length, colLength,
      {.flags = kDefaultMinUser, .format = "%.0f", .initial = 2500, .min = 100, .userMin = 100, .userMax = 30000});
  // The initial value equals that of a 300 by 300 rectangle, the initial width and depth below, so
  // choosing the rectangular shape with untouched sizes leaves the stiffness as it was.
  AddFloatCol(
      dx, &m_secondMoment, colSecondMoment,
      {.flags = kDefaultMinUser, .format = "%.2e", .initial = 6.75e8f, .min = 100, .userMin = 100, .userMax = 1e15f});
  // The upper limit of 1 keeps the divisor 4 - ks of the stiffness formula at 3 or more.
  AddFloatCol(dx, &m_fixity, colFixity, {.flags = kAllLimits, .format = "%.2f", .max = 1.0f, .userMax = 1.0f});
  AddFloatCol(
      dx, &m_modulus, colModulus,
      {.flags = kDefaultMinUser, .format = "%.0f", .initial = 20000, .min = 100, .userMin = 100, .userMax = 1e6f});
  for (auto [member, id] : {std::pair{&m_width, colWidth}, {&m_depth, colDepth}, {&m_outerDiameter, colOuterDiameter}})
    AddFloatCol(
        dx, member, id,
        {.flags = kDefaultMinUser, .format = "%.0f", .initial = 300, .min = 60, .userMin = 60, .userMax = 10000});
  // Unlike the other sizes this one is given no lower limit of 60: an inner diameter of 0 makes
  // the circular formula describe a solid column.
  AddFloatCol(dx, &m_innerDiameter, colInnerDiameter, {.flags = kDefaultMinUser, .format = "%.0f", .userMax = 10000});
}

bool CSoylOpplTvxElem::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // The value pointer has the type of the changed column, so the cast to a string is valid only
  // behind the test for colName. Returning false refuses the name.
  if (column == colName && IsBefore(code) && GetParentList() && value)
    if (!GetParentList()->IsNameUnique(this, colName, *static_cast<std::string*>(value))) return false;
  // A change marked as having more to follow does no recomputation; that is left to a change
  // without the mark, when the values belonging together are in place.
  if (IsAfter(code) && !(code & TVX_SET_MORE_FOLLOW)) {
    // The shape is fitted first because CalcSecondMoment picks its formula by m_shape. A wall
    // chosen in a concrete beam becomes rectangular and is then computed with its width, not with
    // 1000.
    if (column == colShape) FitShapeToModel();
    // The range test relies on the size columns from colWidth to colInnerDiameter keeping
    // adjoining ids.
    if (column == colShape || (column >= colWidth && column <= colInnerDiameter)) CalcSecondMoment();
  }
  return CTvxElemData::OnFieldChanged(value, code, sender, column);
}

// Brings the shape to one the calculation model accepts: statics takes only the general shape,
// while both concrete models also keep a general column as it is. Without a run record the model
// is unknown and the shape stays.
void CSoylOpplTvxElem::FitShapeToModel() {
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  if (!run) return;
  int shape = m_shape;
  switch (run->GetModelType()) {
    case BEAM_MODEL_STATICS: shape = BEAM_COLUMN_GENERAL; break;
    case BEAM_MODEL_CONCRETE_BEAM:
      if (shape == BEAM_COLUMN_WALL) shape = BEAM_COLUMN_RECTANGULAR;
      break;
    case BEAM_MODEL_CONCRETE_SLAB:
      // A slab trades rectangular and circular columns for a wall, the reverse of the beam branch,
      // where a wall turns into a rectangle.
      if (shape == BEAM_COLUMN_RECTANGULAR || shape == BEAM_COLUMN_CIRCULAR) shape = BEAM_COLUMN_WALL;
      break;
    default: break;
  }
  if (shape != m_shape) StoreInt(shape, colShape);
}

void CSoylOpplTvxElem::CalcSecondMoment() {
  if (m_shape == BEAM_COLUMN_GENERAL) return;  // entered by the user and kept
  // The present second moment is passed as the entered value, so a shape without a formula gets
  // its own number back instead of zero.
  const double i = BeamColumnSecondMoment(m_shape, m_width, m_depth, m_outerDiameter, m_innerDiameter, m_secondMoment);
  SetFloat(static_cast<float>(i), TVX_SET_VALIDATE_AFTER, nullptr, colSecondMoment);
}

// Computed from the fields at each call and not stored, so an edit of length, modulus or fixity
// needs no refresh here.
double CSoylOpplTvxElem::GetRotationalStiffness() const {
  return BeamColumnRotationalStiffness(m_fixity, m_modulus, m_secondMoment, m_length);
}

bool CSoylOpplTvxElem::CanBeRemoved(int index, DWORD flags, CObject* sender) {
  // The supports standing on this column must be dealt with before it goes. False from the run
  // record stops the removal; an undo or a closing document passes without being asked.
  if (IsUserRemoval())
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(this))
      if (!run->FreeSupportsWithColumn(this)) return false;
  return CTvxElemData::CanBeRemoved(index, flags, sender);
}

// ---------------------------------------------------------------------------
// CKnuteOpplKBElem

void CKnuteOpplKBElem::DescribeColumns(CTvxDataExchange& dx) {
  CKnuteOpplElem::DescribeColumns(dx);
  AddBoolCol(dx, &m_flag3, colFlag3, kDefault, 0, 1);
  AddBoolCol(dx, &m_flag4, colFlag4, kDefault, 0, 0);
  AddFloatCol(dx, &m_spring, colSpring, {.flags = kDefaultMinUser, .format = "%.0f", .userMax = 1e19f});
  // No program minimum is set here, since an eccentricity may point to either side of the support
  // and so be negative.
  AddFloatCol(dx, &m_eccentricity, colEccentricity,
              {.flags = kDefaultUser, .format = "%.0f", .userMin = -5000, .userMax = 5000});
  AddFloatCol(dx, &m_width, colWidth, {.flags = kDefaultMinUser, .format = "%.0f", .initial = 300, .userMax = 10000});
  // The limits name the first and last permitted type, so the range holds only while the
  // cantilever has the lowest value and the clamped support the highest.
  AddIntCol(dx, &m_type, colType,
            {.flags = kDefault | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX,
             .initial = BEAM_SUPPORT_FREE,
             .min = BEAM_SUPPORT_CANTILEVER,
             .max = BEAM_SUPPORT_CLAMPED,
             .userMin = BEAM_SUPPORT_CANTILEVER,
             .userMax = BEAM_SUPPORT_CLAMPED});
  AddPtrCol(dx, &m_spanRight, colSpanRight, 0);
  AddPtrCol(dx, &m_columnAbove, colColumnAbove, 0);
  AddPtrCol(dx, &m_columnBelow, colColumnBelow, 0);
}

// A stored pointer is an index into a list of the root, so each column must name the list it was
// counted in. The columns above and below share one list; the span to the right is found among the
// members.
CTvxRecord* CKnuteOpplKBElem::ResolvePointer(int column, int storedIndex) {
  switch (column) {
    case colSpanRight: return TekResolveInRootList(this, TEK_LIST_MEMBERS, storedIndex);
    case colColumnAbove:
    case colColumnBelow: return TekResolveInRootList(this, TEK_LIST_COLUMN_SUPPORTS, storedIndex);
    default: return CKnuteOpplElem::ResolvePointer(column, storedIndex);
  }
}

void CKnuteOpplKBElem::OnUpdate(bool restoring) {
  // Read before the base class runs, so that nothing done there can change the answer.
  const bool replacing = IsBeingReplaced();
  CKnuteOpplElem::OnUpdate(restoring);
  // A lone first node has nothing to be chained to, and a restored or replaced node already has
  // its place, so none of them is reported as inserted.
  if (restoring || replacing || !GetParentList() || GetParentList()->GetCount() < 2) return;
  if (CStatBjelkTvxRec* run = BeamGetRunRecord(this)) run->OnNodeInserted(this, 0);
}

void CKnuteOpplKBElem::OnDetach(bool closing) {
  // The run record is told before the base class detaches the node. A replaced node is left out
  // because its successor takes over its place in the chain.
  if (!closing && !IsBeingReplaced() && IsUserRemoval())
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(this)) run->OnNodeRemoved(this);
  CKnuteOpplElem::OnDetach(closing);
}

bool CKnuteOpplKBElem::IsInterior() const {
  // Neither end of the list that holds the node: found at the ends, not by
  // counting the node's place, which on a long beam checked node by node
  // would walk the list once per node.
  CTvxRecordList* list = GetParentList();
  // With one or two nodes each is an end, so nothing is interior; a node outside a list counts as
  // not interior either.
  if (!list || list->GetCount() < 3) return false;
  return CTvxRecordList::GetAt(list->GetHeadPosition()) != this &&
         CTvxRecordList::GetAt(list->GetTailPosition()) != this;
}

bool CKnuteOpplKBElem::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // These rules apply to changes coming from a control. Types written in other ways pass here,
  // which is why CheckInput tests the interior rule once more.
  if (column == colType && FromControl(code) && value) {
    const int type = *static_cast<int*>(value);
    if (IsBefore(code)) {
      // A cantilever or clamped support can stand only at the ends of the beam, since the beam
      // continues past an interior node.
      if (IsInterior() && (type == BEAM_SUPPORT_CANTILEVER || type == BEAM_SUPPORT_CLAMPED)) {
        AfxMessageBox(IDS_BEAM_INTERIOR_SUPPORT_REFUSED);
        return false;
      }
      // This belongs in the before phase: m_type still holds the old type, so the branch below can
      // tell that the support is leaving the cantilever type. A free end rests on nothing, hence
      // width and eccentricity 0.
      if (type == BEAM_SUPPORT_CANTILEVER) {
        SetFloat(0.0f, 0, sender, colWidth);
        SetFloat(0.0f, 0, sender, colEccentricity);
      } else if (m_type == BEAM_SUPPORT_CANTILEVER) {
        // The width was set to 0 when the support became a cantilever, so a real support gets the
        // initial 300 back. The eccentricity stays at 0.
        SetFloat(GetFloatInitialValue(colWidth), 0, sender, colWidth);
      }
    }
    // Pointers to columns the new type does not use are dropped, so the support no longer counts
    // as a user of them. COLUMN_ABOVE keeps the upper pointer and clears the lower one; COLUMNS
    // uses both and clears none.
    if (IsAfter(code) && type != BEAM_SUPPORT_COLUMNS) {
      if (type != BEAM_SUPPORT_COLUMN_ABOVE && GetPtr(colColumnAbove)) SetPtr(nullptr, 0, sender, colColumnAbove);
      if (type != BEAM_SUPPORT_COLUMN_BELOW && GetPtr(colColumnBelow)) SetPtr(nullptr, 0, sender, colColumnBelow);
    }
  }
  if (column == colX && IsAfter(code)) {
    // The origin bits are removed only from the code handed on to the base class; the before and
    // after bits stay, so the rest of its handling still runs.
    CStatBjelkTvxRec* run = BeamGetRunRecord(this);
    // Positions written by the chain upkeep move no member ends.
    if (run && run->IsUpdatingChain())
      code &= ~DWORD{TVX_SET_FROM_CONTROL | TVX_SET_FROM_CLIPBOARD | TVX_SET_OWNER_INSERTED | TVX_SET_OWNER_REMOVED};
  }
  return CKnuteOpplElem::OnFieldChanged(value, code, sender, column);
}

bool CKnuteOpplKBElem::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CKnuteOpplElem::IsLoadableVersion(loadFlags);
  // Asks the loader to call AfterColumnRead, which has to see the support type right after it is
  // read.
  loadFlags |= TVX_LOAD_AFTER_COLUMN;
  return loadable;
}

void CKnuteOpplKBElem::AfterColumnRead(int column, CArchive& ar) {
  CKnuteOpplElem::AfterColumnRead(column, ar);
  // Reading ends with an exception that names the file, before later columns are read for a
  // support of an unknown type.
  if (column == colType && !BeamIsSupportType(m_type))
    TvxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

int CKnuteOpplKBElem::CheckInput() {
  // Only a damaged file holds another type; no control lets one in.
  if (!BeamIsSupportType(m_type)) return IDS_BEAM_SUPPORT_TYPE_DAMAGED;
  if (IsInterior() && (m_type == BEAM_SUPPORT_CANTILEVER || m_type == BEAM_SUPPORT_CLAMPED))
    return IDS_BEAM_INTERIOR_SUPPORT_REFUSED;
  CTvxRecordList* list = GetParentList();
  // The chain has one span fewer than nodes, so the last node alone may lack a span to its right.
  // A node without a list is not counted as last and does need one.
  const bool last = list && list->GetCount() > 0 && CTvxRecordList::GetAt(list->GetTailPosition()) == this;
  if (!GetPtr(colSpanRight) && !last) return IDS_BEAM_NODE_WITHOUT_SPAN;
  const bool needsBelow = m_type == BEAM_SUPPORT_COLUMN_BELOW || m_type == BEAM_SUPPORT_COLUMNS;
  const bool needsAbove = m_type == BEAM_SUPPORT_COLUMN_ABOVE || m_type == BEAM_SUPPORT_COLUMNS;
  // Both sides are tested by what the type requires: COLUMNS with only the lower column set is
  // refused, while COLUMN_BELOW with the same pointers passes.
  if ((needsBelow && !GetPtr(colColumnBelow)) || (needsAbove && !GetPtr(colColumnAbove)))
    return IDS_BEAM_COLUMN_SUPPORT_WITHOUT_ID;
  // A negative or endless spring, or a column without a positive stiffness,
  // leaves the support without a sound restraint (a file may carry one).
  if (!std::isfinite(m_spring) || m_spring < 0.0f) return IDS_SOLVER_NOT_STABLE;
  // A side the type does not need enters the loop as null and is skipped, so a column that is
  // pointed at but not in use cannot fail the support.
  for (CSoylOpplTvxElem* column : {needsBelow ? GetColumnBelow() : nullptr, needsAbove ? GetColumnAbove() : nullptr}) {
    if (!column) continue;
    for (int value : {CSoylOpplTvxElem::colLength, CSoylOpplTvxElem::colSecondMoment, CSoylOpplTvxElem::colModulus})
      if (!BeamIsPositiveValue(column, value)) return IDS_SOLVER_NOT_STABLE;
    // Positive length, second moment and modulus do not settle the fixity. A stored fixity of 5
    // gives the factor 12 / (4 - 5) = -12, and one of 4 an endless stiffness; both are refused
    // here.
    const double stiffness = column->GetRotationalStiffness();
    if (!std::isfinite(stiffness) || stiffness <= 0.0) return IDS_SOLVER_NOT_STABLE;
  }
  return 0;
}

// False also for a missing record or a column the record does not have, so a caller need not test
// for either.
bool BeamIsPositiveValue(CTvxRecord* record, int column) {
  CTvxColInfo* info = record ? record->GetColInfo(column) : nullptr;
  if (!info) return false;
  const float value = record->GetFloat(column);
  // Finiteness needs its own test, since a column such as the column length has no program maximum
  // that would stop an endless value.
  if (!std::isfinite(value) || value <= 0.0f) return false;
  // The limits themselves are accepted: with a program minimum of 100 a length of 100 passes and
  // 99 does not.
  if (info->HasProgramMin() && value < info->GetFloatProgramMin()) return false;
  if (info->HasProgramMax() && value > info->GetFloatProgramMax()) return false;
  return true;
}

double CKnuteOpplKBElem::GetSpringStiffness() {
  double spring, below, above;
  // Only the total is wanted; the three locals may start without values because both branches of
  // GetStiffnessShares write them.
  return GetStiffnessShares(spring, below, above);
}

// Returns the total rotational stiffness of the support and splits it into shares that add up to
// 1. A spring of 1e9 with a column below of 3e9 gives 4e9 and the shares 0.25, 0.75 and 0.
double CKnuteOpplKBElem::GetStiffnessShares(double& spring, double& below, double& above) {
  const double fromSpring = m_spring;
  double fromBelow = 0.0, fromAbove = 0.0;
  // The type decides whether a column counts, so a pointer left from another type adds no
  // stiffness.
  if (m_type == BEAM_SUPPORT_COLUMN_BELOW || m_type == BEAM_SUPPORT_COLUMNS)
    if (CSoylOpplTvxElem* column = GetColumnBelow()) fromBelow = column->GetRotationalStiffness();
  if (m_type == BEAM_SUPPORT_COLUMN_ABOVE || m_type == BEAM_SUPPORT_COLUMNS)
    if (CSoylOpplTvxElem* column = GetColumnAbove()) fromAbove = column->GetRotationalStiffness();
  const double total = fromSpring + fromBelow + fromAbove;
  if (total > 0.0) {
    spring = fromSpring / total;
    below = fromBelow / total;
    above = fromAbove / total;
  } else {
    // With no stiffness at all there is nothing to divide by. The whole share is given to the side
    // below, which keeps the sum at 1.
    spring = 0.0;
    below = 1.0;
    above = 0.0;
  }
  return total;
}

// ---------------------------------------------------------------------------
// CTGeomKBRec

void CTGeomKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CTGeomTvxRec::DescribeColumns(dx);
  // Adjusts columns that the base class has just described, so it has to follow that call.
  CStatBjelkTvxRec::ApplyColumnFormats(this, dx, TEK_LIST_GEOMETRIES);
}

bool CTGeomKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (column == colName && IsBefore(code) && GetParentList() && value)
    if (!GetParentList()->IsNameUnique(this, colName, *static_cast<std::string*>(value))) return false;
  if (IsAfter(code)) {
    CStatBjelkTvxRec* run = BeamGetRunRecord(this);
    // Only setting the flag names a new default section; clearing it reports nothing.
    if (run && column == colDefault && m_default) run->SetDefaultSection(this);
    // A changed area is passed on to the run record in the after phase, when the record already
    // holds the new value.
    if (run && column == colArea) run->OnGeometryChanged(this);
  }
  return CTGeomTvxRec::OnFieldChanged(value, code, sender, column);
}

bool CTGeomKBRec::CanBeRemoved(int index, DWORD flags, CObject* sender) {
  // Spans that use the section are dealt with first, and False keeps the section. Undo and closing
  // go straight to the base class.
  if (IsUserRemoval())
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(this))
      if (!run->RemoveSpansWithSection(this)) return false;
  return CTGeomTvxRec::CanBeRemoved(index, flags, sender);
}

// ---------------------------------------------------------------------------
// CGenMatKBRec

bool CGenMatKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // The self-weight follows from the density, so it is recomputed in the after phase, once the new
  // density can be read.
  if (column == colDensity && IsAfter(code))
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(this)) run->RecomputeSelfWeight();
  return CGenMatTvxRec::OnFieldChanged(value, code, sender, column);
}

int CGenMatKBRec::GetCalcState() {
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  return run ? run->Validate(BEAM_VALIDATE_MATERIAL, 0) : 0;
}

// ---------------------------------------------------------------------------
// CStavAvsPrismKBRec

bool CStavAvsPrismKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (column == 0 && IsBefore(code)) {
    // The old geometry can be reached only until the new pointer is stored, so its type is noted
    // now. -1 means there was no geometry.
    CTGeomTvxRec* old = DynamicDowncast<CTGeomTvxRec>(GetPtr(0));
    m_nPreviousGeometryType = old ? old->GetInt(CTGeomTvxRec::colType) : -1;
  }
  if (column == 0 && IsAfter(code))
    if (auto* span = DynamicDowncast<CStavTvxElem>(GetOwnerRecord()))
      if (CStatBjelkTvxRec* run = BeamGetRunRecord(span)) run->OnSpanChanged(span);
  return CStavAvsPrismRec::OnFieldChanged(value, code, sender, column);
}

// ---------------------------------------------------------------------------
// CStavKBList

int CStavKBList::GetViewCalcState(CObject* view) {
  // The same list appears in several views, each with its own state: the first runs the geometry
  // check, the next two each show one bit of the document's state, and anything else, an unknown
  // view's -1 included, is left to the base class.
  switch (BeamViewIndex(this, view)) {
    case 0: {
      CStatBjelkTvxRec* run = BeamGetRunRecord(GetOwnerRecord());
      return run ? run->Validate(BEAM_VALIDATE_GEOMETRY, 0) : 0;
    }
    case 1: return DocumentState(this, 2);
    case 2: return DocumentState(this, 4);
    default: return CTvxRecordList::GetViewCalcState(view);
  }
}

CTvxTreeNodeLink* CStavKBList::CreateTreeNode(CTvxChangeView* view) {
  // The node class is asked for by name and only for the second view; when none can be created,
  // the ordinary node is used.
  if (view && view->GetViewIndex() == 1)
    if (CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass("CHvnFeltNode")) return node;
  return CTvxRecordList::CreateTreeNode(view);
}

void CStavKBList::RemoveAt(int index, DWORD flags, CObject* sender) {
  auto* span = DynamicDowncast<CStavTvxElem>(GetRecord(index));
  // Refusing the question about the span's loads leaves the span in the list. The method returns
  // nothing, so a caller has to look for the span afterwards, as RemoveSpansUsingGeometry does.
  if (span && IsUserRemoval())
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(span))
      if (!run->RemoveLoadsOnSpan(span)) return;
  CTvxRecordList::RemoveAt(index, flags, sender);
}

void CStavKBList::RemoveRange(int index, int count, DWORD flags, CObject* sender) {
  // The questions for the whole range come before the first span is removed, and one refusal keeps
  // all of its spans. A start below 0 is clamped for the loop: index -1 with count 3 visits spans
  // 0 and 1.
  if (IsUserRemoval())
    for (int i = std::max(index, 0); i < index + count && i < GetCount(); ++i) {
      auto* span = DynamicDowncast<CStavTvxElem>(GetRecord(i));
      CStatBjelkTvxRec* run = span ? BeamGetRunRecord(span) : nullptr;
      if (run && !run->RemoveLoadsOnSpan(span)) return;
    }
  CTvxRecordList::RemoveRange(index, count, flags, sender);
}

int CStavKBList::RemoveSpansUsingGeometry(CTGeomTvxRec* geometry) {
  std::vector<CStavTvxElem*> users;
  std::vector<int> numbers;
  // A span is taken to use the geometry it has at its start, which is enough for a span with one
  // section along its length. The numbers collected are counted from 1, as the question shows
  // them.
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(this))
    if (geometry && span->FindSegmentAt(0.0f, true) == geometry) {
      users.push_back(span);
      numbers.push_back(IndexOf(span) + 1);
    }
  if (users.empty()) return 1;
  const int answer = BeamAskDeletion(IDS_BEAM_SECTION_IN_USE, TvxFormatC(TvxLoadString(IDS_BEAM_NAMED_SPANS).c_str(),
                                                                         BeamNumberList(numbers).c_str()));
  if (answer == IDCANCEL) return 0;
  // No keeps the spans and still reports 1, the same result as when no span uses the geometry.
  if (answer != IDYES) return 1;
  int kept = 0;
  // The last first: the spans keep the numbers the question gave them while
  // each one's load question names it.
  for (auto it = users.rbegin(); it != users.rend(); ++it) {
    CStavTvxElem* span = *it;
    // Looked up afresh each time, because earlier removals shift the indexes; a span that has
    // already left the list gives -1 and is passed over.
    const int index = IndexOf(span);
    if (index >= 0) RemoveAt(index, 0, nullptr);
    // Cancel at the load question keeps the span, which still needs the geometry.
    if (IndexOf(span) >= 0) ++kept;
  }
  // One span that stays is enough to report 0. If spans 2 and 5 use the geometry and the question
  // for span 2 is cancelled, span 5 is already gone, span 2 remains and the result is 0.
  return kept ? 0 : 1;
}

// Finds the span at a distance x from the beam's start and the position within it. When none is
// found the result is -1 and localX is x itself.
int CStavKBList::FindSpanAt(float x, float& localX) {
  localX = x;
  if (x < 0.0f) return -1;
  // Summed in double, so that adding many float lengths does not shift the span boundaries.
  double start = 0.0;
  const std::vector<CStavTvxElem*> spans = TvxRecordsOf<CStavTvxElem>(this);
  for (size_t i = 0; i < spans.size(); ++i) {
    const double end = start + spans[i]->GetLength();
    // A point on an inner boundary belongs to the span on its right; only the last span includes
    // its end. With spans of 4000 and 5000, x = 4000 gives index 1 and local 0, x = 9000 gives
    // index 1 and local 5000, and 9001 gives -1.
    if (x < end || (i + 1 == spans.size() && x <= end)) {
      localX = static_cast<float>(x - start);
      return static_cast<int>(i);
    }
    start = end;
  }
  return -1;
}

void CStavKBList::SetSpanGeometry(int spanIndex, CTGeomTvxRec* geometry) {
  auto* span = DynamicDowncast<CStavTvxElem>(GetRecord(spanIndex));
  if (!span || !geometry) return;
  const int type = geometry->GetInt(CTGeomTvxRec::colType);
  // A span of another kind is replaced by a new record. The chain is locked and self-weight
  // suspended meanwhile, so that neither follows a half-finished exchange; they are released in
  // reverse order.
  if (span->GetInt(CStavTvxElem::colKind) != type) {
    CStatBjelkTvxRec* run = BeamGetRunRecord(span);
    if (run) {
      run->LockChain(true);
      run->SuspendSelfWeight(true);
    }
    CTvxRecord* holder = span->ChangeTypeColumn(type, CStavTvxElem::colKind);
    if (run) {
      run->SuspendSelfWeight(false);
      run->LockChain(false);
    }
    // From here on the work must go to the replacement, or the section would be set on the record
    // that was just exchanged. Otherwise the old span is kept.
    if (auto* replaced = DynamicDowncast<CStavTvxElem>(holder)) span = replaced;
  }
  span->SetPrismaticSection(geometry, 0);
  // The kind was replaced while the chain was locked and the section is set
  // on the span's segment: tell the views of the span's section (the beam
  // figure's symbol, the table's type) once both stand.
  span->NotifyChange(span, 0, nullptr, CStavTvxElem::colKind, -1, false);
  // Reported once at the end, when kind and section agree, making up for the updates held back
  // above.
  if (CStatBjelkTvxRec* run = BeamGetRunRecord(span)) run->OnSpanChanged(span);
}

// ---------------------------------------------------------------------------
// CSoyleGeomKBList

int CSoyleGeomKBList::GetCalcState() { return 1; }  // nothing to check

int CTverrGeomKBList::GetCalcState() {
  CStatBjelkTvxRec* run = BeamGetRunRecord(GetOwnerRecord());
  return run ? run->Validate(BEAM_VALIDATE_SECTIONS, 0) : 0;
}

int CKnuteOpplKBList::GetViewCalcState(CObject* view) {
  // As in the span list, the first view runs the geometry check; all other views show one bit of
  // the document's state.
  if (BeamViewIndex(this, view) == 0) {
    CStatBjelkTvxRec* run = BeamGetRunRecord(GetOwnerRecord());
    return run ? run->Validate(BEAM_VALIDATE_GEOMETRY, 0) : 0;
  }
  return DocumentState(this, 2);
}

// ---------------------------------------------------------------------------
// CTverrGeomKBList

CTGeomTvxRec* CTverrGeomKBList::NewGeometry() {
  CStatBjelkTvxRec* run = BeamGetRunRecord(GetOwnerRecord());
  // Statics keeps type 0 and a slab gets 3 without asking; only a concrete beam depends on the
  // choice left in m_nPendingType.
  int type = 0;
  if (run && run->GetModelType() == BEAM_MODEL_CONCRETE_SLAB) type = 3;
  if (run && run->GetModelType() == BEAM_MODEL_CONCRETE_BEAM) {
    // The type dialog of the user interface leaves its choice here.
    if (m_nPendingType < 0) return nullptr;
    type = m_nPendingType;
  }
  CTvxUndoList* undo = m_pDocument ? m_pDocument->GetUndoList() : nullptr;
  TvxPosition pos = nullptr;
  {
    // The inner block ends the undo action as soon as the geometry is appended, so creating and
    // inserting form one step.
    CTvxUndoActionScope action(undo, IDS_TVX_ACTION_INSERT);
    CTvxRecord* created = CreateRecord(type, CTGeomTvxRec::colType);
    pos = created ? Append(created, 0, nullptr) : nullptr;
  }
  // The choice is used up, whether or not the insertion succeeded, so the next geometry of a
  // concrete beam needs a new one.
  m_nPendingType = -1;
  return pos ? DynamicDowncast<CTGeomTvxRec>(GetAt(pos)) : nullptr;
}

// ---------------------------------------------------------------------------
// CKnuteOpplKBList

int CKnuteOpplKBList::ClearColumnGeometry(CSoylOpplTvxElem* column) {
  // A support counts once even if the column stands both above and below it. On Yes it becomes
  // free and loses both pointers, so a support with two columns gives up the other one as well.
  std::vector<CKnuteOpplKBElem*> users;
  std::vector<int> numbers;
  for (CKnuteOpplKBElem* node : TvxRecordsOf<CKnuteOpplKBElem>(this))
    if (column && (node->GetColumnAbove() == column || node->GetColumnBelow() == column)) {
      users.push_back(node);
      numbers.push_back(IndexOf(node) + 1);
    }
  if (users.empty()) return 1;
  const int answer = BeamAskDeletion(IDS_BEAM_COLUMN_IN_USE, TvxFormatC(TvxLoadString(IDS_BEAM_NAMED_SUPPORTS).c_str(),
                                                                        BeamNumberList(numbers).c_str()));
  if (answer == IDCANCEL) return 0;
  // No leaves the supports as they are and returns 1, so the caller is not stopped.
  if (answer != IDYES) return 1;
  // As if typed: the type rules drop the column pointers with it.
  for (CKnuteOpplKBElem* node : users)
    node->SetInt(BEAM_SUPPORT_FREE, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CKnuteOpplKBElem::colType);
  return 1;
}

// ---------------------------------------------------------------------------
// CAppAdmKBStav

CTvxRecordList* CAppAdmKBStav::CreateList(CTvxRecord*, int listId) {
  switch (listId) {
    // The section list has a class of its own because it decides which rows are printed; the other
    // lists hold their records without special behaviour.
    case TEK_LIST_SECTIONS: return new CTverrKBList;
    case TEK_LIST_SEGMENTS:
    case TEK_LIST_SECTION_DIVISION:
    case TEK_LIST_SPAN_FORCES:
    case TEK_LIST_STIFFNESS:
    case TEK_LIST_END_FORCES:
    case TEK_LIST_SPAN_DEFLECTIONS:
    case TEK_LIST_STATICS_OBJECT: return new CTvxRecordList;
    default: return nullptr;
  }
}

CTvxRecord* CAppAdmKBStav::CreateRecord(CTvxRecord* record, CTvxRecordList* list, int, int) {
  auto* span = DynamicDowncast<CStavTvxElem>(record);
  // The list is compared with the span's own lists because the record class depends on which one
  // is growing. End forces and segments have fixed classes; the rest are chosen by list id.
  if (span && list && list == span->GetList(TEK_LIST_END_FORCES)) return new CTvxKEndKreftRec;
  if (span && list && list == span->GetList(TEK_LIST_SEGMENTS)) return new CStavAvsPrismKBRec;
  if (span && list) return BeamCreateResultRecord(span->GetListId(list));
  return nullptr;  // the member's own record classes
}

namespace {
constexpr float kMinSpanLength = 1.0f;  // mm
}  // namespace

void CAppAdmKBStav::DescribeColumns(CTvxRecord*, CTvxDataExchange& dx) {
  if (auto* length = DynamicDowncast<CTvxFloatColInfo>(dx.m_pInfo->FindColumn(CStavTvxElem::colLength))) {
    length->SetFormat("%.0f", "%f");
    // This replaces the column's flags, whereas the factor below keeps its flags and only adds the
    // default.
    length->SetFlags(TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX);
    // A span has a length: at least 1 mm (a lower limit of 0 would let a
    // typed 0 through, which only the calculation's input check refuses).
    length->SetFloatProgramMin(kMinSpanLength);
    length->SetFloatUserMin(kMinSpanLength);
    length->SetFloatUserMax(100000);
  }
  if (CTvxColInfo* factor = dx.m_pInfo->FindColumn(CStavTvxElem::colFactor1)) {
    factor->SetFlags(static_cast<WORD>(factor->GetFlags() | TVX_CF_DEFAULT));
    // A factor without an entered value counts as 1, which leaves whatever it multiplies
    // unchanged.
    factor->SetFloatDefault(1.0f);
  }
}

void CAppAdmKBStav::OnRecordUpdate(CTvxRecord* record, bool restoring) {
  CAppAdministrator::OnRecordUpdate(record, restoring);
  auto* span = DynamicDowncast<CStavTvxElem>(record);
  CTvxRecordList* spans = span ? span->GetParentList() : nullptr;
  // A restored span brings its contents with it, and a span outside a list has no neighbours to
  // take anything from.
  if (restoring || !spans) return;
  CStatBjelkTvxRec* run = BeamGetRunRecord(span);
  if (!run) return;
  const bool replacing = span->IsBeingReplaced();
  const int index = spans->IndexOf(span);
  auto* first = DynamicDowncast<CStavTvxElem>(spans->GetRecord(0));

  CTvxRecordList* segments = span->GetList(TEK_LIST_SEGMENTS);
  // A prismatic span has exactly one segment, so any other count means the section must be set.
  // The default section comes first, then the first span's.
  if (segments && segments->GetCount() != 1) {
    CTGeomTvxRec* geometry = run->GetDefaultSection();
    if (!geometry && first && first != span) {
      geometry = first->FindSegmentAt(0.0f, true);
      // The first span's geometry fits only when its type matches this span's kind. If not, the
      // first geometry of the matching type is taken, and none if there is no such geometry.
      if (geometry && geometry->GetInt(CTGeomTvxRec::colType) != span->GetInt(CStavTvxElem::colKind)) {
        geometry = nullptr;
        for (CTGeomTvxRec* candidate : TvxRecordsOf<CTGeomTvxRec>(run->GetGeometries()))
          if (candidate->GetInt(CTGeomTvxRec::colType) == span->GetInt(CStavTvxElem::colKind)) {
            geometry = candidate;
            break;
          }
      }
    }
    span->SetPrismaticSection(geometry, 0);
  }
  // A span that is not in the chain yet is new.
  const bool isNew = !replacing && !span->GetPtr(CStavTvxElem::colStartNode);
  if (isNew)
    if (CStaBjeUtsRec* contents = run->GetPrintoutContents()) {
      // The index tells appending from inserting, and a span that is alone in the list counts as
      // appended.
      if (index == spans->GetCount() - 1)
        contents->OnSpanAppended(span);
      else
        contents->OnSpanInserted(span, index);
    }
  // Only a span without a material gets the first one, so a choice already made is kept.
  if (CTvxRecordList* materials = run->GetMaterials())
    if (!span->GetPtr(CStavTvxElem::colMaterial)) span->StorePtr(materials->GetRecord(0), CStavTvxElem::colMaterial);
  if (CTvxRecordList* statics = span->GetList(TEK_LIST_STATICS_OBJECT))
    if (statics->GetCount() == 0) statics->Append(nullptr, 0, nullptr);
  if (CTvxRecordList* division = span->GetList(TEK_LIST_SECTION_DIVISION))
    if (division->GetCount() == 0) {
      // A new span takes its section division from the first span, and the first span takes it
      // from the second. A beam's only span has no model and keeps the division's own starting
      // values.
      auto* model = first == span ? DynamicDowncast<CStavTvxElem>(spans->GetRecord(1)) : first;
      TvxPosition pos = division->Append(nullptr, 0, nullptr);
      CTvxRecordList* theirs = model ? model->GetList(TEK_LIST_SECTION_DIVISION) : nullptr;
      if (pos && theirs && theirs->GetCount() > 0)
        CTvxRecordList::GetAt(pos)->CopyColumns(theirs->GetRecord(0), -1, false);
    }
  if (isNew) {
    // Entering the chain comes last, when the span has its section, material and lists. The call
    // that follows tells the loads about a span that already has its place.
    run->OnSpanInserted(span, 0);
    run->OnSpanAddedOrRemoved(span, 1);
  }
}

void CAppAdmKBStav::OnRecordRemove(CTvxRecord* record, bool closing) {
  auto* span = DynamicDowncast<CStavTvxElem>(record);
  // A replaced span stays in the beam through its successor, and undo or closing must not trigger
  // new changes, so none of these cases is treated as a removal.
  if (!span || closing || span->IsBeingReplaced() || !IsUserRemoval()) return;
  CStatBjelkTvxRec* run = BeamGetRunRecord(span);
  CTvxRecordList* spans = span->GetParentList();
  if (!run || !spans) return;
  // The printout contents need the span's index, which can be found only while the span is still
  // in the list.
  if (CStaBjeUtsRec* contents = run->GetPrintoutContents()) contents->OnSpanRemoved(spans->IndexOf(span));
  run->OnSpanRemoved(span);
  run->OnSpanAddedOrRemoved(span, 0);
}

int CAppAdmKBStav::OnFieldChanged(CTvxRecord* record, void*, DWORD code, CObject*, int column) {
  auto* span = DynamicDowncast<CStavTvxElem>(record);
  // Only a length entered in a control moves the nodes. Lengths written by the program pass by, so
  // upkeep of the chain does not start itself again.
  if (span && column == CStavTvxElem::colLength && IsAfter(code) && FromControl(code))
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(span)) run->UpdateNodePositions(span, 0);
  return 0;
}

// ---------------------------------------------------------------------------
// CAppAdmKBTverr

CTvxRecordList* CAppAdmKBTverr::CreateList(CTvxRecord*, int listId) {
  switch (listId) {
    case TEK_LIST_CASE_SECTION_FORCES:
    case TEK_LIST_COMBINATION_SECTION_FORCES:
    case TEK_LIST_SECTION_EXTREMES:
    case TEK_LIST_SLS_DISPLACEMENTS:
    case TEK_LIST_STATICS_OBJECT:
    case TEK_LIST_SECTION_DISPLACEMENT: return new CTvxRecordList;
    default: return nullptr;
  }
}

CTvxRecord* CAppAdmKBTverr::CreateRecord(CTvxRecord* record, CTvxRecordList* list, int, int) {
  auto* section = DynamicDowncast<CTvxTverrElem>(record);
  // Forces per load case have a fixed record class; for the other lists the id decides, and
  // without a section or list there is no record.
  if (section && list && list == section->GetList(TEK_LIST_CASE_SECTION_FORCES)) return new CTLastKBSnittRec;
  if (section && list) return BeamCreateSectionResultRecord(section->GetListId(list));
  return nullptr;
}

void CAppAdmKBTverr::OnRecordUpdate(CTvxRecord* record, bool restoring) {
  CAppAdministrator::OnRecordUpdate(record, restoring);
  auto* section = DynamicDowncast<CTvxTverrElem>(record);
  if (!section || restoring) return;
  if (CTvxRecordList* extremes = section->GetList(TEK_LIST_SECTION_EXTREMES)) {
    // A section needs two extreme records. The loop ends when an append fails, since the count
    // would otherwise never reach 2.
    while (extremes->GetCount() < 2)
      if (!extremes->Append(nullptr, 0, nullptr)) break;
    for (int kind = 0; kind < 2 && kind < extremes->GetCount(); ++kind) {
      CTvxRecord* extreme = extremes->GetRecord(kind);
      // Numbers the two records 0 and 1 in column 1, so each can be told by its kind; a record
      // without that column is left as it is.
      if (extreme->GetColInfo(1)) extreme->StoreInt(kind, 1);
    }
  }
  if (CTvxRecordList* statics = section->GetList(TEK_LIST_STATICS_OBJECT))
    if (statics->GetCount() == 0) statics->Append(nullptr, 0, nullptr);
}

bool CTverrKBList::IsRowPrinted(int row, CTvxSpreadInfo*) {
  CTvxRecord* section = GetRecord(row);
  // A row without a record is not printed, and neither is a section whose shown column is 0.
  return section && section->GetInt(CTvxTverrElem::colShown) != 0;
}
