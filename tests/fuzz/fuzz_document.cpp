// The document reader with the calculation: any bytes as a document file,
// read and, when it has the input, calculated.
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tools/tvxdump/tvxdump.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvxfuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = tvxfuzz::WriteScratch(data, size, ".tvxj");
  std::string json, error;
  TvxCalcDocument(path, "", json, error);
  return 0;
}
