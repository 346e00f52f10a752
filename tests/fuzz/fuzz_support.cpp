/*
 * Prepares the process for a fuzz target: a temporary folder, environment variables that point
 * settings into it, and a message box service that answers by itself. Initialize must run before
 * WriteScratch, which builds its paths from that folder.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "platform/core/services.h"

void tvx_strings_shared_link();

namespace tvxfuzz {
namespace {

// Every box is answered as a user who reads nothing would: OK, or No.
class SilentBoxes : public ITvxMessageBoxService {
 public:
  int ShowMessageBox(const std::string&, UINT type, UINT) override {
    return (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_YESNOCANCEL
               ? IDNO
               : TvxDefaultMessageBoxAnswer(type);
  }
};

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void Initialize() {
  static bool done = false;
  if (done) return;
  done = true;
  tvx_strings_shared_link();
  std::string templ = (std::filesystem::temp_directory_path() / "tvxfuzz-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so it needs a writable buffer.
  if (char* made = ::mkdtemp(templ.data())) Folder() = made;
  ::setenv("TVX_SETTINGS_DIR", (Folder() / "settings").c_str(), 1);
  ::setenv("TVX_SYSTEM_DIR", (Folder() / "system").c_str(), 1);
  static SilentBoxes boxes;
  TvxSetMessageBoxService(&boxes);
  // Folder() has already been called, so its static path is destroyed only after this handler has
  // used it.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
  });
}

const std::string& WriteScratch(const std::uint8_t* data, std::size_t size, const char* suffix) {
  static std::map<std::string, std::string> paths;
  // One file per suffix, overwritten by each call. Map entries stay put, so a caller may keep the
  // returned reference.
  std::string& path = paths[suffix];
  if (path.empty()) path = (Folder() / (std::string("input") + suffix)).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace tvxfuzz
