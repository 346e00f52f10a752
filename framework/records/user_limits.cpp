// The user limits of a record class, kept in the application profile.
#include "framework/records/col_info.h"
#include "framework/records/ini_file.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/profile.h"

namespace {
// Limits values are read through a buffer of this many characters (never a split one).
constexpr size_t kLimitsValueMax = 99;
}  // namespace

void CTvxRecordInfo::LoadUserLimits() {
  // One section of the profile held in memory answers every column: the
  // profile is not walked to and read once per column of every class.
  const TvxProfileSection values = TvxGetProfileSection(GetLimitsSection());
  for (WORD id : m_order) {
    CTvxColInfo* col = FindColumn(id);
    if (!col || col->GetType() == TVX_COL_PTR) continue;
    col->ParseLimits(
        TvxUtf8Left(TvxFindProfileValue(values, GetLimitsKey(id)).value_or(std::string()), kLimitsValueMax));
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
