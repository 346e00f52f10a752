#pragma once
// The clipboard of a sectlab document: a record or list writes the rows of
// its grid descriptors, one data group after the other, under its own named
// format; a paste reads every group whole and checks it before anything
// changes, then replaces the rows within one undo action.
#include <memory>
#include <vector>

#include "framework/records/clipboard_payload.h"
#include "platform/core/data_object.h"

class CTvxDataSource;

// The groups of `infos` in turn under the format `formatName`.
std::unique_ptr<CTvxDataObject> SectCreatePayload(const char* formatName, const std::vector<CTvxSpreadInfo*>& infos);
// Reads the groups back into `infos` (each replacing all rows of its source)
// when `data` holds `formatName`; the change is one undo action of the
// document of `target`. False when the format is missing or the payload is
// damaged (then after the message, and nothing changed).
bool SectPastePayload(CTvxDataSource* target, const CTvxDataObject& data, const char* formatName,
                      const std::vector<CTvxSpreadInfo*>& infos);
// The id of a named format (registered on first use).
UINT SectFormatId(const char* formatName);
