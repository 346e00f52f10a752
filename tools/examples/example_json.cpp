#include "tools/examples/example_json.h"

#include <cstdio>
#include <fstream>

#include "tools/tvxdump/tvxdump.h"

bool WriteExampleJson(const std::string& path) {
  std::string json, error;
  if (!TvxDumpDocument(path, "", json, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  std::ofstream(path + ".json", std::ios::binary) << json;
  std::printf("%s\n", path.c_str());
  return true;
}
