// A spanframe calculation that fails partway (an error thrown from inside
// the run, here from the progress window's event pump) leaves the input and
// the undo history as they were before the run, and the earlier results
// either byte for byte as before (with their state and the modified flag)
// or no longer valid, never half written and shown as valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/statics/beam_run_record.h"
#include "engine/statics/elements.h"
#include "framework/records/ini_file.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/control_source.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/services.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

CTvxPilvoDoc* ActiveSpan(CTvxPilvoApp& app) {
  return DynamicDowncast<CTvxPilvoDoc>(app.GetMainFrame()->GetActiveDocument());
}

// Counts the events the run lets through; at the one given the run fails.
int g_events = 0;
int g_failAt = -1;
void CountAndFail() {
  if (++g_events == g_failAt) throw std::runtime_error("Testfeil");
}

// The document as the program saves it, with the header's time of saving
// (the moment of the save, not the document's) zeroed.
std::vector<char> SavedBytes(CTvxPilvoDoc& doc, const std::filesystem::path& path) {
  EXPECT_TRUE(doc.OnSaveDocument(path.string()));
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto saved = static_cast<DWORD>(doc.GetSavedTime().GetTime());
  char time[sizeof(DWORD)];
  std::memcpy(time, &saved, sizeof time);
  const auto header = bytes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(bytes.size(), 256));
  const auto at = std::find_end(bytes.begin(), header, std::begin(time), std::end(time));
  EXPECT_NE(at, header) << "no time of saving in the header";
  if (at != header) std::fill(at, at + sizeof time, char{0});
  return bytes;
}

TEST_F(ShellTest, ACalculationThatFailsLeavesTheDocumentAsItWas) {
  const std::string path = WriteDocument("feil.tvxj", 6000.0f);
  CUserIniFile().WriteInt("Oppsett", "AvbrytBeregning", 1);
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  tvxtest::AnyMessageBox boxes;
  TvxSetEventPump(&CountAndFail);

  // A whole run: its events are counted, and its results are the earlier
  // results of the runs that fail.
  g_events = 0, g_failAt = -1;
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  const int events = g_events;
  const int calculated = doc->GetCalcState();
  ASSERT_NE(calculated, 0);
  ASSERT_GT(events, 3);
  // A run of a calculated document lets fewer events through.
  g_events = 0;
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  const int again = g_events;
  ASSERT_EQ(doc->GetCalcState(), calculated);
  ASSERT_GT(again, 2);

  CTvxUndoList* undo = doc->GetUndoList();
  for (const bool edited : {false, true}) {
    if (edited) {
      // The span made longer: the results go, and the edit can be undone.
      auto* span = DynamicDowncast<CStavTvxElem>(doc->GetBeam()->GetSpans()->GetRecord(0));
      ASSERT_NE(span, nullptr);
      CTvxUndoActionScope action(undo, IDS_TVX_ACTION_WRITE_DATA);
      ASSERT_TRUE(
          span->SetFloat(7000, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, CStavTvxElem::colLength));
    }
    const int state = doc->GetCalcState();
    const int steps = undo->GetUndoCount();
    const bool modified = doc->IsModified();
    const std::vector<char> before = SavedBytes(*doc, m_work / "before.tvxj");
    doc->SetModifiedFlag(modified);
    const int whole = edited ? events : again;
    for (const int at : {1, whole / 2, whole - 1}) {
      SCOPED_TRACE(std::string(edited ? "edited, " : "calculated, ") + "fails at event " + std::to_string(at));
      g_events = 0, g_failAt = at;
      app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
      EXPECT_EQ(g_events, at);
      EXPECT_EQ(undo->GetUndoCount(), steps);
      // Results shown as valid are the earlier ones byte for byte, with the
      // modified flag as before; otherwise (where the run wrote results
      // outside what the undo list can put back) the results are no longer
      // valid: never half-written results shown as valid.
      const int now = doc->GetCalcState();
      if ((now & doc->GetResultStateMask()) != 0) {
        EXPECT_EQ(now, state);
        EXPECT_EQ(doc->IsModified(), modified);
        EXPECT_TRUE(SavedBytes(*doc, m_work / "after.tvxj") == before);
      } else {
        EXPECT_EQ(now, state & ~doc->GetResultStateMask());
      }
      auto* span = DynamicDowncast<CStavTvxElem>(doc->GetBeam()->GetSpans()->GetRecord(0));
      EXPECT_FLOAT_EQ(span->GetFloat(CStavTvxElem::colLength), edited ? 7000.0f : 6000.0f);
      doc->SetModifiedFlag(modified);
    }
    if (edited) {
      undo->Undo();
      auto* span = DynamicDowncast<CStavTvxElem>(doc->GetBeam()->GetSpans()->GetRecord(0));
      EXPECT_FLOAT_EQ(span->GetFloat(CStavTvxElem::colLength), 6000.0f);
    } else {
      EXPECT_EQ(state, calculated);
    }
  }
  TvxSetEventPump(nullptr);
}

}  // namespace
}  // namespace shelltest
