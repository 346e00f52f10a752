// tvxdump FILE                 prints the document as JSON (the root record's
//                              class follows from the module id of its header)
// tvxdump --root CLASS FILE    the same for a document whose root record has that class
// tvxdump --calc FILE          runs the document's calculation and prints it with its results
// tvxdump --write JSON FILE    writes the document that the JSON file describes
// tvxdump --print FILE         lists a print file record by record
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/print_listing.h"
#include "platform/core/exceptions.h"
#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();

namespace {
int Usage() {
  std::cerr << "usage: tvxdump [--root CLASS] FILE\n       tvxdump --calc FILE\n"
               "       tvxdump --write JSON FILE\n       tvxdump --print FILE\n";
  return 2;
}

int Run(int argc, char** argv) {
  std::string root;  // by the document's module
  int i = 1;
  if (argc == 4 && std::string(argv[1]) == "--write") {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::cerr << "tvxdump: " << argv[2] << ": cannot be opened\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!TvxWriteDocument(text.str(), argv[3], error)) {
      std::cerr << "tvxdump: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--print") {
    std::vector<std::string> lines;
    const bool ok = TvxListPrintFile(std::string(argv[2]), lines);
    for (const std::string& line : lines) std::cout << line << "\n";
    return ok && std::cout.good() ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--calc") {
    std::string error;
    const bool ok = TvxCalcDocument(argv[2], root, std::cout, error);
    if (!ok) std::cerr << "tvxdump: " << error << "\n";
    return ok && std::cout.good() ? 0 : 1;
  }
  if (argc == 4 && std::string(argv[1]) == "--root") {
    root = argv[2];
    i = 3;
  }
  if (argc != i + 1 || argv[i][0] == '-') return Usage();
  std::string error;
  if (!TvxDumpDocument(argv[i], root, std::cout, error)) {
    std::cerr << "tvxdump: " << error << "\n";
    return 1;
  }
  return std::cout.good() ? 0 : 1;
}

}  // namespace

// Whatever goes wrong ends with a message and exit code 1, never an abort.
int main(int argc, char** argv) {
  tvx_strings_shared_link();
  try {
    return Run(argc, argv);
  } catch (const CException&) {
    std::cerr << "tvxdump: the file cannot be read or written\n";
  } catch (const std::exception& e) {
    std::cerr << "tvxdump: " << e.what() << "\n";
  }
  return 1;
}
