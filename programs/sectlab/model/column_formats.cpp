// The program's formats, defaults and limits of the columns that the shared
// record classes describe: each class asks the root record while it describes
// its columns, once while the program runs.
#include <initializer_list>

#include "engine/concrete/section_rows.h"
#include "engine/slabs/column_results.h"
#include "framework/records/col_info.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

namespace {
// Column flags of the table: 1 default, 2 program minimum, 4 program
// maximum, 8 and 16 the user's limits.
constexpr WORD k26 = 26, k27 = 27;
// Result columns: a utilisation ratio, a value shown negated.
constexpr WORD kRatio = TVX_CF_RATIO, kNegated = TVX_CF_NEGATED;
// Result masks: the calculation's result bits.
constexpr WORD kCapacity = 8, kTorsion = 0x10, kCrack = 0x20, kNMDiagram = 0x40, kStiffness = 0x80;

// One result column: id, format, flags.
struct ResultColumn {
  int id;
  const char* format;
  WORD flags = 0;
};

// A run of result columns with one format.
std::vector<ResultColumn> Columns(std::initializer_list<int> ids, const char* format, WORD flags = 0) {
  std::vector<ResultColumn> columns;
  for (int id : ids) columns.push_back({id, format, flags});
  return columns;
}

// The capacity (271/273) and crack (472/474) results of the Eurocode classes.
std::vector<ResultColumn> EuroCapacityColumns(bool withColumn23) {
  auto all = Columns({10, 11, 13, 15, 17, 18, 20, 21, 22}, "%.2f");
  for (auto& c : Columns({12, 16, 19}, "%.0f")) all.push_back(c);
  if (withColumn23) all.push_back({23, "%.0f"});
  all.push_back({14, "%.3f"});
  return all;
}
std::vector<ResultColumn> CrackColumns() {
  auto all = Columns({1}, "%.0f");
  for (auto& c : Columns({2, 4, 5, 6}, "%.2f")) all.push_back(c);
  for (auto& c : Columns({3, 7}, "%.2f", kRatio)) all.push_back(c);
  return all;
}
std::vector<ResultColumn> EuroCrackColumns() {
  auto all = Columns({8, 9, 11, 12, 14, 20, 21, 23}, "%.2f");
  for (auto& c : Columns({10}, "%.3f")) all.push_back(c);
  for (auto& c : Columns({13, 15, 16, 19, 22}, "%.0f")) all.push_back(c);
  for (auto& c : Columns({17, 18}, "%.1f")) all.push_back(c);
  return all;
}
}  // namespace

// The result columns of the record info's class: shown only while the
// calculation state holds their result bit.
void CKolmiru1TvxRec::SetResultFormats(CTvxDataExchange& dx) {
  const CRuntimeClass* cls = dx.m_pInfo->GetRecordClass();
  auto is = [&](const CRuntimeClass* base) { return cls && cls->IsDerivedFrom(base); };
  auto apply = [&](WORD mask, const std::vector<ResultColumn>& columns) {
    for (const ResultColumn& c : columns) {
      CTvxColInfo* col = dx.m_pInfo->FindColumn(c.id);
      if (!col) continue;
      if (col->GetType() == TVX_COL_FLOAT) RedefineFloatCol(dx, c.id, c.flags, mask, c.format, 0, 0, 0, 0, 0);
      if (col->GetType() == TVX_COL_INT) RedefineIntCol(dx, c.id, c.flags, mask, c.format, 0, 0, 0, 0, 0);
    }
  };
  if (is(RUNTIME_CLASS(CBTTorResult))) {
    auto torsion = Columns({1, 11}, "%.2f", kRatio);
    for (auto& c : Columns({2, 4, 6, 8, 9, 10}, "%.0f")) torsion.push_back(c);
    for (auto& c : Columns({3, 5, 7}, "%i")) torsion.push_back(c);
    apply(kTorsion, torsion);
  } else if (is(RUNTIME_CLASS(CBTRisBDResult)) || is(RUNTIME_CLASS(CBTRisSResult))) {
    apply(kCrack, CrackColumns());
    if (is(RUNTIME_CLASS(CBTRisEUBDResult)) || is(RUNTIME_CLASS(CBTRisEUSResult))) apply(kCrack, EuroCrackColumns());
  } else if (is(RUNTIME_CLASS(CBTKapBDResult))) {
    auto capacity = Columns({1, 5, 6}, "%.2f", kRatio);
    for (auto& c : Columns({2, 3}, "%.2f")) capacity.push_back(c);
    for (auto& c : Columns({4, 7}, "%.0f")) capacity.push_back(c);
    capacity.push_back({9, "%.0f", kNegated});
    apply(kCapacity, capacity);
    if (is(RUNTIME_CLASS(CBTKapEUBDResult))) apply(kCapacity, EuroCapacityColumns(false));
  } else if (is(RUNTIME_CLASS(CBTKapSResult))) {
    auto capacity = Columns({1, 2}, "%.1f");
    for (auto& c : Columns({3, 7, 8}, "%.2f", kRatio)) capacity.push_back(c);
    for (auto& c : Columns({4, 5}, "%.2f")) capacity.push_back(c);
    for (auto& c : Columns({6, 9}, "%.0f")) capacity.push_back(c);
    apply(kCapacity, capacity);
    if (is(RUNTIME_CLASS(CBTKapEUSResult))) apply(kCapacity, EuroCapacityColumns(true));
  } else if (is(RUNTIME_CLASS(CBStiResult))) {
    auto stiffness = Columns({0, 1}, "%.1f");
    for (auto& c : Columns({2, 3}, "%.2f")) stiffness.push_back(c);
    stiffness.push_back({4, "%.3f"});
    stiffness.push_back({5, "%.0f"});
    apply(kStiffness, stiffness);
  } else if (is(RUNTIME_CLASS(CBNMResult))) {
    auto points = Columns({0, 1, 2, 3, 4}, "%.1f");
    points.push_back({5, "%.3f"});
    apply(kNMDiagram, points);
  }
}

void CKolmiru1TvxRec::SetColumnFormats(CTvxDataExchange& dx, int recordType) {
  auto real = [&](int id, WORD flags, const char* format, float def, float min, float max, float userMin,
                  float userMax) {
    // Only a column of the type the table gives: a redefinition keeps the member.
    CTvxColInfo* col = dx.m_pInfo->FindColumn(id);
    if (col && col->GetType() == TVX_COL_FLOAT)
      RedefineFloatCol(dx, id, flags, 0, format, def, min, max, userMin, userMax);
  };
  auto integer = [&](int id, WORD flags, const char* format, int def, int min, int max, int userMin, int userMax) {
    CTvxColInfo* col = dx.m_pInfo->FindColumn(id);
    if (col && col->GetType() == TVX_COL_INT) RedefineIntCol(dx, id, flags, 0, format, def, min, max, userMin, userMax);
  };
  switch (recordType) {
    case BET_LIST_PROVIDED_BOTTOM: {
      // The class is described once: the document that first needs it decides.
      const bool slab = m_model == SECT_MODEL_SLAB;
      real(0, k27, "%.1f", slab ? 12.0f : 16.0f, 1, 0, 3, 40);
      real(1, k27, "%.0f", slab ? 25.0f : 35.0f, 10, 0, 15, 500);
      real(2, k27, "%.0f", 0, 10, 0, 50, 1000);
      integer(3, k27, "%i", 0, 1, 0, 1, 20);
      integer(4, k27, "%i", 1, 1, 4, 1, 4);
      real(5, TVX_CF_DEFAULT, "%.0f", -1, 0, 0, 0, 0);
      break;
    }
    case BET_LIST_PROVIDED_STIRRUPS:
      real(0, k27, "%.0f", 10, 1, 0, 3, 32);
      real(1, k27, "%.0f", 25, 10, 0, 15, 500);
      real(2, k27, "%.0f", 300, 10, 0, 50, 500);
      integer(3, k27, "%i", 2, 2, 0, 2, 4);
      break;
    case BET_LIST_REINFORCEMENT_DATA:
      real(0, k26, "%.1f", 12, 1, 0, 3, 40);
      real(1, k26, "%.1f", 12, 1, 0, 3, 40);
      real(2, k26, "%.0f", 10, 1, 0, 3, 40);
      for (int c : {3, 4, 5}) real(c, k27, "%.0f", 35, 10, 0, 15, 500);
      break;
    case CKGenArmBjeTvxRec::kBeamDataRecordType:
      real(8, k27, "%.1f", 10, 1, 0, 3, 40);
      real(9, k27, "%.0f", 35, 10, 0, 15, 500);
      break;
    // Section forces: kN and kNm within the user's limits; the shares and
    // factors up to 1 (flags 88 show the value negated).
    case 281:
    case 282:
      for (int c : {3, 4, 5, 6}) real(c, 24, "%.0f", 0, 0, 0, -100000, 100000);
      if (recordType == 281) {
        real(8, 24, "%.0f", 0, 0, 0, -100000, 100000);
        real(7, 25, "%.2f", 1, 0, 1, 0, 1);
      } else {
        for (int c : {7, 8}) real(c, 25, "%.2f", 1, 0, 1, 0, 1);
      }
      break;
    case 283:
      for (int c : {3, 4}) real(c, 88, "%.0f", 0, 0, 0, -100000, 100000);
      for (int c : {6, 7, 8}) real(c, 24, "%.0f", 0, 0, 0, -100000, 100000);
      break;
    case 284:
      for (int c : {3, 4}) real(c, 88, "%.0f", 0, 0, 0, -100000, 100000);
      for (int c : {5, 6}) real(c, 25, "%.2f", 1, 0, 1, 0, 1);
      break;
    case 481:
      // Column 10, the limit of the design moment, keeps the engine's "none".
      real(9, 31, "%.2f", 1, 1, 2.5f, 1, 2.5f);
      break;
    case 483:
      real(9, 88, "%.0f", 0, 0, 0, -100000, 100000);
      real(10, 25, "%.2f", 1, 0, 1, 0, 1);
      real(11, 31, "%.2f", 1, 1, 2.5f, 1, 2.5f);
      break;
    case 485: real(13, 24, "%.0f", 0, 0, 0, -100000, 100000); break;
    case CBTRowResult::kRecordType:
    case CBTKapSResult::kRecordType:
    case CBNMResult::kRecordType: SetResultFormats(dx); break;
    case SECT_LIST_REQUIREMENTS:
      dx.m_pInfo->SetInfoFlags(dx.m_pInfo->GetInfoFlags() | 2);
      integer(CEnkMinRec::colSpan, 0, "%i", 0, 0, 0, 0, 0);
      real(CEnkMinRec::colPosition, 0, "%.0f", 0, 0, 0, 0, 0);
      // The message id shows as its text.
      integer(CEnkMinRec::colRequirement, TVX_CF_DEFAULT | TVX_CF_ENUM_TEXT, "%s", 1821, 0, 0, 0, 0);
      real(CEnkMinRec::colValue, 0, "%.0f", 0, 0, 0, 0, 0);
      break;
    default: break;
  }
}
