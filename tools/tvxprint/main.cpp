// tvxprint: plays a print file through the player that printing uses.
//   tvxprint PRINTFILE OUT.pdf       all pages into a PDF file
//   tvxprint --png DIR PRINTFILE     one picture per page, DIR/side-001.png ...
// Without a display it runs on Qt's offscreen platform. Messages (a damaged
// print file, an output that could not be written whole) go to standard
// error. The exit status is 0 when pages were written, 1 otherwise, 2 for
// wrong arguments. An output that cannot be written whole leaves the file of
// that name as it was.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/graphics/gdi/print_output.h"
#include "framework/graphics/print_file.h"
#include "framework/graphics/printer.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return Usage();
  const bool png = argc == 4;
  if (png && std::strcmp(argv[1], "--png") != 0) return Usage();
  tvx_strings_shared_link();
  TvxEnsureUiApplication(argc, argv);
  StderrMessageBox messages;
  TvxSetMessageBoxService(&messages);

  const std::string input = png ? argv[3] : argv[1];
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
  // Past a file-size limit the write fails and says so, instead of the
  // signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const int pages = png ? TvxPlayToPng(player, argv[2]) : TvxPlayToPdf(player, argv[2], input);
  if (pages <= 0) {
    std::fprintf(stderr, "tvxprint: %s could not be written whole (%s); nothing written\n", argv[2],
                 png ? "a page picture" : "the PDF");
    return 1;
  }
  std::printf("%d\n", pages);
  return player.IsDamaged() ? 1 : 0;
}
