// The print-file player: any bytes played as printing plays them, laid out
// on a measuring device at the printer's resolution and drawn on small page
// pictures (the first pages and the last), with the table of contents the
// player appends. Runs on Qt's offscreen platform.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/graphics/gdi/print_output.h"
#include "framework/graphics/print_file.h"
#include "framework/graphics/printer.h"
#include "platform/core/file.h"
#include "platform/ui/application.h"
#include "platform/ui/dc.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tvxfuzz::Initialize();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TvxEnsureUiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Loaded as tvxprint loads a file: into memory, where the player may append.
  const std::string& path = tvxfuzz::WriteScratch(data, size, ".prt");
  CTvxPrintFile file(CTvxPrintFile::kStorageMemory);
  CTvxPrinter player;
  if (!file.Load(path.c_str()) || !player.AttachPrintFile(&file)) return 0;
  // A layout resolution below the printer's keeps each run short; the
  // player's arithmetic is the same.
  CTvxPagePictures pictures(player, 150);
  const int pages = pictures.GetPageCount();
  std::vector<int> played;
  for (int page = 1; page <= std::min(pages, 3); ++page) played.push_back(page);
  if (pages > 3) played.push_back(pages);
  for (int page : played) {
    CBitmap bitmap;
    pictures.Render(page, 40, bitmap);
  }
  return 0;
}
