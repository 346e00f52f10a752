#pragma once
// A readable listing of a print file, for developers: the header, then one
// line per record with its opcode name and its operands in file order.
//   header magic=19940930 version=500 contents=0 time=1700000000 decimal=','
//   SetMargin 2 100
//   Heading "1." "Laster" 0 -1 0
//   Text "Jævnt fordelt"
// Texts are shown in UTF-8 within double quotes with C escapes; LOGFONTs and
// LOGPENs in braces, point arrays in brackets. A damaged file ends the listing
// with a line saying what is wrong and where.
#include <string>
#include <vector>

#include "platform/core/file.h"

struct CTvxPrintListingOptions {
  bool showTime = true;      // else the time of writing is listed as "*"
  bool showOffsets = false;  // each record line starts with its file offset
};

// The name of an opcode without its "OP_" prefix ("?" outside the table).
const char* TvxPrintOpcodeName(int opcode);

// Lists the file from offset 0. False when the file is not a print file or
// is damaged; the lines then end with the reason.
bool TvxListPrintFile(CFile& file, std::vector<std::string>& lines, const CTvxPrintListingOptions& options = {});
bool TvxListPrintFile(const std::string& path, std::vector<std::string>& lines,
                      const CTvxPrintListingOptions& options = {});
