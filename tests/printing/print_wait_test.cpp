// While the player skips pages to reach the one asked for, the device shows
// a wait cursor: one for the whole skip, ended when the page is reached, and
// never left behind by a device that goes while skipping.
#include <gtest/gtest.h>

#include "framework/graphics/gdi/dc_print_device.h"
#include "framework/graphics/printer.h"
#include "tests/graphics/beam_report_fixture.h"
#include "tests/support/test_env.h"

namespace {

using namespace beamreport;

// Records the wait cursors on screen as the player begins and ends waiting.
class WatchedDevice : public CTvxDCPrintDevice {
 public:
  using CTvxDCPrintDevice::CTvxDCPrintDevice;
  void BeginWait() override {
    CTvxDCPrintDevice::BeginWait();
    ++begun;
    depthWhileWaiting = CWaitCursor::Depth();
  }
  void EndWait() override {
    CTvxDCPrintDevice::EndWait();
    ++ended;
  }
  int begun = 0;
  int ended = 0;
  int depthWhileWaiting = 0;
};

// A report of many spans, so that it runs over several pages.
std::string WriteLongReport(const std::filesystem::path& dir) {
  const std::string path = (dir / "lang.prt").string();
  BeamDocument d;
  for (int i = d.SpanCount(); i < 150; ++i) d.AppendSpan(5000.0f);
  WriteBeamReport(d, path);
  return path;
}

TEST(PrintWait, SkippingToAPageShowsTheWaitCursorUntilThePageIsReached) {
  const auto dir = tvxtest::MakeTempDir("print-wait");
  const std::string path = WriteLongReport(dir);
  CTvxPrintFile file(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(file.Load(path.c_str()));
  CTvxPrinter player;
  ASSERT_TRUE(player.AttachPrintFile(&file));
  CDC measure;
  ASSERT_TRUE(measure.CreateMeasuringDC(600, 600, 4960, 7015));
  const int before = CWaitCursor::Depth();
  {
    WatchedDevice device(&measure);
    CPrintInfo info;
    player.PrepareDevice(&device, &info);
    ASSERT_GE(player.CountPages(&device), 4);
    // Page 3 straight away: pages 1 and 2 are played without output.
    info.m_nCurPage = 3;
    ASSERT_NE(player.PrintPage(&device, &info), 0);
    EXPECT_GE(device.begun, 1);
    EXPECT_EQ(device.depthWhileWaiting, before + 1);
    EXPECT_FALSE(device.IsWaiting());
    EXPECT_EQ(CWaitCursor::Depth(), before);
    // The next page follows without skipping.
    const int begun = device.begun;
    info.m_nCurPage = 4;
    ASSERT_NE(player.PrintPage(&device, &info), 0);
    EXPECT_EQ(device.begun, begun);
    // A device that goes while waiting takes its cursor with it.
    device.BeginWait();
    EXPECT_EQ(CWaitCursor::Depth(), before + 1);
    player.ReleaseDevice();
  }
  EXPECT_EQ(CWaitCursor::Depth(), before);
}

}  // namespace
