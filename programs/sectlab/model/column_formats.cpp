// The program's formats, defaults and limits of the columns that the shared
// record classes describe: each class asks the root record while it describes
// its columns, once while the program runs.
#include "framework/records/col_info.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

namespace {
// Column flags of the table: 1 default, 2 program minimum, 4 program
// maximum, 8 and 16 the user's limits.
constexpr WORD k26 = 26, k27 = 27;
}  // namespace

void CKolmiru1TvxRec::SetColumnFormats(CTvxDataExchange& dx, int recordType) {
  auto real = [&](int id, WORD flags, const char* format, float def, float min, float max, float userMin,
                  float userMax) {
    if (dx.m_pInfo->FindColumn(id)) RedefineFloatCol(dx, id, flags, 0, format, def, min, max, userMin, userMax);
  };
  auto integer = [&](int id, WORD flags, const char* format, int def, int min, int max, int userMin, int userMax) {
    if (dx.m_pInfo->FindColumn(id)) RedefineIntCol(dx, id, flags, 0, format, def, min, max, userMin, userMax);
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
    case SECT_LIST_REQUIREMENTS:
      dx.m_pInfo->SetInfoFlags(dx.m_pInfo->GetInfoFlags() | 2);
      integer(CEnkMinRec::colSpan, 0, "%i", 0, 0, 0, 0, 0);
      real(CEnkMinRec::colDistance, 0, "%.0f", 0, 0, 0, 0, 0);
      // The message id shows as its text.
      integer(CEnkMinRec::colMessage, TVX_CF_DEFAULT | TVX_CF_ENUM_TEXT, "%s", 1821, 0, 0, 0, 0);
      real(CEnkMinRec::colValue, 0, "%.0f", 0, 0, 0, 0, 0);
      break;
    default: break;
  }
}
