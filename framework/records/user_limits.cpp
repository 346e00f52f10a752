// The user limits of a record class, kept in the application profile.
#include "framework/records/col_info.h"
#include "framework/records/ini_file.h"
#include "framework/records/tvx_helpers.h"

namespace {
// Limits values are read through a buffer of this many characters (never a split one).
constexpr size_t kLimitsValueMax = 99;
}  // namespace

void CTvxRecordInfo::LoadUserLimits() {
  const std::string section = GetLimitsSection();
  CAppUserFile profile;
  for (WORD id : m_order) {
    CTvxColInfo* col = FindColumn(id);
    if (!col || col->GetType() == TVX_COL_PTR) continue;
    std::string value;
    profile.ReadString(section, GetLimitsKey(id), "", value);
    col->ParseLimits(TvxUtf8Left(value, kLimitsValueMax));
  }
}

void CTvxRecordInfo::SaveUserLimits(int id) const {
  CTvxColInfo* col = FindColumn(id);
  if (!col) return;
  std::string text;
  col->FormatLimits(text);
  CAppUserFile profile;
  profile.WriteString(GetLimitsSection(), GetLimitsKey(id), text);
}
