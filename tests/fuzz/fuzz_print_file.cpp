// The print-file reader: any bytes listed record by record.
#include <string>
#include <vector>

#include "framework/graphics/print_listing.h"
#include "platform/core/file.h"
#include "tests/fuzz/fuzz_support.h"

// Copies the input into a writable buffer, wraps it in a memory file and lists it; the lines are
// dropped, so a run passes by ending without a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvxfuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<BYTE> bytes(data, data + size);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  std::vector<std::string> lines;
  TvxListPrintFile(file, lines);
  return 0;
}
