// tvxdump FILE                 prints the document as JSON (the root record's
//                              class follows from the module id of its header)
// tvxdump --root CLASS FILE    the same for a document whose root record has that class
// tvxdump --calc FILE          runs the document's calculation and prints it with its results
// tvxdump --write JSON FILE    writes the document that the JSON file describes
// tvxdump --print FILE         lists a print file record by record
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "framework/graphics/print_listing.h"
#include "platform/core/exceptions.h"
#include "platform/core/file_size_signal.h"
#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();

namespace {
// A document's JSON form is far smaller; an endless input (a device) stops here.
constexpr std::size_t kMaxJsonBytes = 64u * 1024 * 1024;

bool ReadJsonFile(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a directory, not a JSON file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    if (text.size() + static_cast<std::size_t>(in.gcount()) > kMaxJsonBytes) {
      error = path + ": larger than " + std::to_string(kMaxJsonBytes >> 20) + " MB, more than a document's JSON holds";
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  return true;
}

int Usage() {
  std::cerr << "usage: tvxdump [--root CLASS] FILE\n       tvxdump --calc FILE\n"
               "       tvxdump --write JSON FILE\n       tvxdump --print FILE\n";
  return 2;
}

int Run(int argc, char** argv) {
  std::string root;  // by the document's module
  int i = 1;
  if (argc == 4 && std::string(argv[1]) == "--write") {
    std::string text, error;
    if (!ReadJsonFile(argv[2], text, error)) {
      std::cerr << "tvxdump: " << error << "\n";
      return 1;
    }
    if (!TvxWriteDocument(text, argv[3], error)) {
      std::cerr << "tvxdump: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--print") {
    std::vector<std::string> lines;
    const bool ok = TvxListPrintFile(std::string(argv[2]), lines);
    // A failed listing ends with the reason, which is an error message.
    const std::size_t listed = ok || lines.empty() ? lines.size() : lines.size() - 1;
    for (std::size_t k = 0; k < listed; ++k) std::cout << lines[k] << "\n";
    std::cout.flush();
    if (!ok) std::cerr << "tvxdump: " << (lines.empty() ? std::string("not a print file") : lines.back()) << "\n";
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
  TvxIgnoreFileSizeSignal();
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
