#pragma once
// The clipboard formats of the concrete beam's own records and the payloads
// they carry: rows of column layouts, read and checked whole before anything
// changes.
#include <memory>
#include <vector>

#include "framework/records/clipboard_payload.h"
#include "platform/core/data_object.h"

enum RcgClipboardFormat : int {
  RCG_CF_MATERIAL = 0,
  RCG_CF_SLAB_SECTION,
  RCG_CF_RECTANGLE_SECTION,
  RCG_CF_TEE_SECTION,
  RCG_CF_POLYGON_SECTION,
  RCG_CF_ALL_BEAM_SECTIONS,
  RCG_CF_ALL_SLAB_SECTIONS,
  RCG_CF_ALL_SECTIONS_STATICS,
  RCG_CF_BOTTOM_BARS_BEAM,
  RCG_CF_BOTTOM_BARS_SLAB,
  RCG_CF_TOP_BARS_BEAM,
  RCG_CF_TOP_BARS_SLAB,
  RCG_CF_FLANGE_BARS,
  RCG_CF_STIRRUPS,
  RCG_CF_GENERAL_REINFORCEMENT,
  RCG_CF_COUNT,
};

// The format's name (UTF-8) and its id, registered by name on first use.
const char* RcgClipboardFormatName(int format);
UINT RcgClipboardFormatId(int format);

// A data object holding the rows of the infos in turn under the format.
std::unique_ptr<CTvxDataObject> RcgRowsData(int format, const std::vector<CTvxSpreadInfo*>& infos);
// The payload of the format in `data`, or false.
bool RcgGetPayload(const CTvxDataObject& data, int format, std::string& bytes);
