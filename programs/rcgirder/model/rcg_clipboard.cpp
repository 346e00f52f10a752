/*
 * Maps each clipboard format number to a name and from there to a registered id. Storing and
 * reading go through the same id lookup, so a payload is found again under the id it was stored
 * with. Rows travel as raw bytes in a string, and reading hands those bytes back uninterpreted.
 */
#include "programs/rcgirder/model/rcg_clipboard.h"

#include <array>

const char* RcgClipboardFormatName(int format) {
  // Indexed by the enum value, so the order must match RcgClipboardFormat; an enumerator added
  // without a name here would leave a null pointer in its slot.
  static const std::array<const char*, RCG_CF_COUNT> names{
      "HVNW-EU RoriRuzez Daduro Materialdata",
      "HVNW RoriRuzez Dekketverrsnitt",
      "HVNW RoriRuzez Rektangulært bjelketverrsnitt",
      "HVNW RoriRuzez T-formet bjelketverrsnitt",
      "HVNW RoriRuzez Vilkårlig bjelketverrsnitt",
      "HVNW RoriRuzez Alle bjelketverrsnitt",
      "HVNW RoriRuzez Alle Dekketverrsnitt",
      "HVNW RoriRuzez Alle Tverrsnittsgeometrier",
      "HVNW RoriRuzez Strekkarmering i UK for bjelke",
      "HVNW RoriRuzez Strekkarmering i UK for dekke",
      "HVNW RoriRuzez Strekkarmering i OK for bjelke",
      "HVNW RoriRuzez Strekkarmering i OK for dekke",
      "HVNW RoriRuzez Strekkarmering i flens for T-bjelke",
      "HVNW RoriRuzez Bøylearmering",
      "HVNW-EU RoriRuzez GenArmering",
  };
  return format >= 0 && format < RCG_CF_COUNT ? names[static_cast<size_t>(format)] : "";
}

UINT RcgClipboardFormatId(int format) {
  static std::array<UINT, RCG_CF_COUNT> ids{};
  if (format < 0 || format >= RCG_CF_COUNT) return 0;
  UINT& id = ids[static_cast<size_t>(format)];
  // Zero marks a slot not registered yet, so a format is registered once, and a zero result is
  // tried again on the next call.
  if (id == 0) id = TvxRegisterClipboardFormat(RcgClipboardFormatName(format));
  return id;
}

std::unique_ptr<CTvxDataObject> RcgRowsData(int format, const std::vector<CTvxSpreadInfo*>& infos) {
  std::unique_ptr<CSharedFile> file = TvxCreateDataGroupFile(infos);
  const std::vector<BYTE> bytes = file->GetBytes();
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(RcgClipboardFormatId(format), std::string(bytes.begin(), bytes.end()));
  return data;
}

bool RcgGetPayload(const CTvxDataObject& data, int format, std::string& bytes) {
  const UINT id = RcgClipboardFormatId(format);
  return id != 0 && data.GetData(id, bytes);
}
