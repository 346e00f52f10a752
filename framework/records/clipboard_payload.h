#pragma once
// Rows of records on the clipboard: the data group that a spread info writes
// (CTvxSpreadInfo::CopyRows) in an archive on a shared memory block, and the
// paste that reads every block of a payload and checks it before it changes
// anything.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/records/spread_info.h"
#include "platform/core/file.h"

// The framework's clipboard format, registered at start-up.
inline constexpr const char* TVX_CLIPBOARD_DATAGROUP = "CF_TVX_DATAGROUP";
// Growth of the shared memory block of a payload.
inline constexpr UINT TVX_PAYLOAD_GROW_BYTES = 4096;
// What the user is told when a payload cannot be pasted.
inline constexpr const char* TVX_PASTE_FAILED_TEXT = "Dette gikk til @&* @@£$!";

enum TvxPasteMode { TVX_PASTE_REPLACE_ALL = 0, TVX_PASTE_OVERWRITE = 1 };

// One block of a payload: the spread info that reads it and how.
struct CTvxPasteBlock {
  CTvxSpreadInfo* info;
  TvxPasteMode mode;
};

// A new shared memory file (moveable, shareable, growing by 4096 bytes) that
// holds the rows of each info in turn, ready to hand to the clipboard.
// Bytes a value of the column kind takes at the least in a payload (a text: its length byte).
ULONGLONG TvxValueMinimumBytes(int kind);
// Reads one value of its column kind from a payload.
void TvxReadValue(CArchive& ar, CTvxDataGroup::Value& value);

std::unique_ptr<CSharedFile> TvxCreateDataGroupFile(const std::vector<CTvxSpreadInfo*>& infos);
// The same as plain bytes.
std::vector<BYTE> TvxCopyRowsToPayload(CTvxSpreadInfo& info);
// `count` rows from row `first` on, as plain bytes.
std::vector<BYTE> TvxCopyRowRangeToPayload(CTvxSpreadInfo& info, int first, int count);
// The group's rows over the existing rows from `firstRow` on; rows beyond
// the existing ones are not set.
void TvxApplyRowsAt(CTvxSpreadInfo& info, const CTvxDataGroup& group, int firstRow);
// Reads a payload of rows whole with the info's view columns, changing
// nothing: false, after the box TVX_PASTE_FAILED_TEXT, when it runs out,
// holds a bad count or text length, or leaves bytes over (rows written with
// other columns).
bool TvxReadRowsPayload(const BYTE* data, size_t size, CTvxSpreadInfo& info, CTvxDataGroup& group);

// Reads every block of the payload first; only when all of them are whole are
// they applied, in order. A damaged payload (too short, a bad count or text
// length) changes nothing: the box TVX_PASTE_FAILED_TEXT is shown and false
// answered.
bool TvxPastePayload(const BYTE* data, size_t size, const std::vector<CTvxPasteBlock>& blocks);
bool TvxPastePayload(const BYTE* data, size_t size, CTvxSpreadInfo& info, TvxPasteMode mode);
