// tvxprint: plays a print file through the player that printing uses.
//   tvxprint PRINTFILE OUT.pdf       all pages into a PDF file
//   tvxprint --png DIR PRINTFILE     one picture per page, DIR/side-001.png ...
// Without a display it runs on Qt's offscreen platform. Messages (a damaged
// print file, an output that could not be written whole) go to standard
// error. The exit status is 0 when pages were written, 1 otherwise, 2 for
// wrong arguments. An output that cannot be written whole leaves the file of
// that name as it was; an output that is the print file itself is refused.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/graphics/gdi/print_output.h"
#include "framework/graphics/print_file.h"
#include "framework/graphics/printer.h"
#include "platform/core/file_size_signal.h"
#include "platform/core/services.h"
#include "platform/ui/application.h"

void tvx_strings_shared_link();

namespace {

class StderrMessageBox : public ITvxMessageBoxService {
 public:
  int ShowMessageBox(const std::string& text, UINT, UINT) override {
    std::fprintf(stderr, "tvxprint: %s\n", text.c_str());
    return IDOK;
  }
};

int Usage() {
  std::fprintf(stderr, "usage: tvxprint PRINTFILE OUT.pdf\n       tvxprint --png DIR PRINTFILE\n");
  return 2;
}

// Whether `path` names the file `input` names (the same device and inode, so a
// link to it too).
bool IsSameFile(const std::string& path, const struct stat& input) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && st.st_dev == input.st_dev && st.st_ino == input.st_ino;
}

// Whether an output would replace the input: the PDF itself, or one of the
// page pictures of the folder (side-NNN.png, whatever number).
bool OutputIsInput(const std::string& input, const std::string& output, bool png) {
  struct stat in {};
  if (::stat(input.c_str(), &in) != 0) return false;
  if (!png) return IsSameFile(output, in);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(output, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("side-", 0) == 0 && name.size() > 9 && name.substr(name.size() - 4) == ".png" &&
        IsSameFile(it->path().string(), in))
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return Usage();
  const bool png = argc == 4;
  if (png && std::strcmp(argv[1], "--png") != 0) return Usage();
  TvxIgnoreFileSizeSignal();
  tvx_strings_shared_link();
  TvxEnsureUiApplication(argc, argv);
  StderrMessageBox messages;
  TvxSetMessageBoxService(&messages);

  const std::string input = png ? argv[3] : argv[1];
  const std::string output = argv[2];
  if (OutputIsInput(input, output, png)) {
    std::fprintf(stderr, "tvxprint: %s would be written over the print file %s itself; nothing written\n",
                 output.c_str(), input.c_str());
    return 1;
  }
  // Loaded into memory, so that the player can append a table of contents
  // without touching the file on disk.
  CTvxPrintFile file(CTvxPrintFile::kStorageMemory);
  CTvxPrinter player;
  bool tooLarge = false;
  if (!file.Load(input.c_str(), &tooLarge) || !player.AttachPrintFile(&file)) {
    if (tooLarge)
      std::fprintf(stderr, "tvxprint: %s is larger than %llu MB, more than a print file holds; nothing written\n",
                   input.c_str(), CTvxPrintFile::kMaxLoadBytes >> 20);
    else
      std::fprintf(stderr, "tvxprint: %s is not a print file\n", input.c_str());
    return 1;
  }
  const int pages = png ? TvxPlayToPng(player, argv[2]) : TvxPlayToPdf(player, argv[2], input);
  if (pages <= 0) {
    std::fprintf(stderr, "tvxprint: %s could not be written whole (%s); nothing written\n", argv[2],
                 png ? "a page picture" : "the PDF");
    return 1;
  }
  std::printf("%d\n", pages);
  return player.IsDamaged() ? 1 : 0;
}
