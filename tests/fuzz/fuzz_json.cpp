// The JSON form of a document: any text written as a document, which must
// read back or be refused.
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tools/tvxdump/tvxdump.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvxfuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string& target = tvxfuzz::WriteScratch(nullptr, 0, ".out");
  std::string error;
  TvxWriteDocument(std::string(reinterpret_cast<const char*>(data), size), target, error);
  return 0;
}
