// A Cancel of the calculation's progress window while the footings' search
// runs with its bounds: it answers at once wherever the run is (a stored
// value, a branch of the search, a box of a bound), the progress shown moves,
// and the user's input and undo history are as they were before the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/services.h"
#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/subsoil.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

// Stands in for the progress window and for the user: every event the run
// lets through is counted, and at the one given the user cancels.
int g_events = 0;
int g_cancelAt = -1;
void CountAndCancel() {
  if (++g_events == g_cancelAt) TvxCancelRequested = true;
}

// The same for the polls of the search's own arithmetic (its bounds and the
// branches they decide), where no value is stored: the user cancels at the
// one given, and the poll ends the run as the window's own would.
int g_polls = 0;
int g_cancelAtPoll = -1;
void CountPollsAndCancel() {
  if (++g_polls == g_cancelAtPoll) TvxCancelRequested = true;
  if (TvxCancelRequested) TvxThrowUserException();
}

class FakeProgress : public ITvxCalcProgressService {
 public:
  CWnd* Begin(bool) override { return reinterpret_cast<CWnd*>(this); }
  void End(CWnd*) override {}
  // The window shows its first progress once it is the run's: from then on
  // the test counts the polls (with `countPolls`).
  void ShowProgress(CWnd*, int percent) override {
    shown.push_back(percent);
    if (countPolls) TvxSetCalculationPoll(&CountPollsAndCancel);
  }
  std::vector<int> shown;
  bool countPolls = false;
};

// A combination of 17 rows, one heavy and 16 light ones acting in both
// directions (factors 1.0/1.35 and 0/1.5), each row a load case of its own,
// in a GEO combination alone in the calculation: a search whose bounds work
// on every branch. The pad's rows carry a moment about its other axis too.
void AddLightRows(designfix::Document& d, bool pad) {
  auto* k =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  k->StoreInt(GEO_COMBINATION_GEO, CKombTvxRec::colType);
  k->StoreString("Grunnbrudd", CKombTvxRec::colName);
  for (int i = 0; i < 17; ++i) {
    auto* c =
        DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    ASSERT_NE(c, nullptr);
    const float turn = i % 2 ? -1.0f : 1.0f;
    c->StoreString("Last " + std::to_string(i + 1), CLastTvxRec::colName);
    c->StoreFloat(i == 0 ? 900.0f : 5.0f + static_cast<float>(i % 10), CLastGeoRec::colVertical);
    c->StoreFloat(turn * static_cast<float>(1 + i % 4), CLastGeoRec::colMoment);
    c->StoreFloat(turn * static_cast<float>(1 + i % 3), CLastGeoRec::colHorizontal);
    if (pad) c->StoreFloat(-turn * static_cast<float>(1 + i % 4), CLastFundRec::colMomentX);
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(k->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(c, CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(i % 3 == 0 ? 1.35f : 1.5f, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(i % 3 == 0 ? 1.0f : 0.0f, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  }
  d.app.m_nCalcCancel = 2;
}

// A pad on undrained clay with the light rows, its bearing alone calculated.
void BuildPad(designfix::Document& d) {
  d.SetTestPad();
  CGFundProblem* pad = d.Pad();
  pad->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  pad->GetSubsoil()->m_undrained = 60;
  AddLightRows(d, true);
  CRarovaBerRec* options = d.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colBearing] = 1;
  options->m_mode = GEO_MODE_CHECK;
}

// The strip and the wall of the examples, every check they ask for, with
// the light rows added.
const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;
void BuildStrip(designfix::Document& d) {
  ASSERT_TRUE(d.doc.OnOpenDocument((kExamples / "footings-stripefundament.tvxp").string()));
  AddLightRows(d, false);
}
void BuildWall(designfix::Document& d) {
  ASSERT_TRUE(d.doc.OnOpenDocument((kExamples / "footings-stottemur.tvxp").string()));
  AddLightRows(d, false);
}

// Every input column of the problem, the load cases and the user's rows as text.
std::string InputOf(designfix::Document& d) {
  std::string text;
  auto add = [&](CTvxRecord* r) {
    for (int column = 0; column < r->GetInputColumnCount(); ++column) {
      std::string value;
      r->GetColumnText(value, column, 0, 0);
      text += value + "|";
    }
    text += "\n";
  };
  add(d.Problem());
  for (CTvxRecord* c : TvxRecordsOf<CTvxRecord>(d.List(TEK_LIST_LOAD_CASES))) add(c);
  for (CKombGeoRec* k : TvxRecordsOf<CKombGeoRec>(d.List(TEK_LIST_COMBINATIONS))) {
    add(k);
    for (CTvxRecord* r : TvxRecordsOf<CTvxRecord>(k->GetRows())) add(r);
  }
  return text;
}

struct Installed {
  FakeProgress progress;
  ITvxCalcProgressService* previous = TvxSetCalcProgressService(&progress);
  tvxtest::AnyMessageBox boxes;
  Installed() { TvxSetEventPump(&CountAndCancel); }
  ~Installed() {
    TvxSetEventPump(nullptr);
    TvxSetCalcProgressService(previous);
  }
};

// A whole run lets many events through and shows its progress rising to
// the end; a Cancel at any of them (early, in the middle, near the end)
// ends the run at the next event or poll at the latest, keeps no result,
// and leaves the input and the undo history as they were: the edit made
// before the run can still be undone.
TEST(CalculationCancel, AnswersAtOnceAndLeavesTheInputAndTheUndoHistory) {
  Installed installed;
  int whole = 0;
  {
    designfix::Document d;
    BuildPad(d);
    g_events = 0, g_cancelAt = -1;
    d.doc.OnCalculate();
    whole = g_events;
    EXPECT_NE(d.doc.GetCalcState() & FOOTING_STATE_BEARING, 0);
    const std::vector<int>& shown = installed.progress.shown;
    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 100);
  }
  ASSERT_GT(whole, 20);
  for (const int at : {1, 2, whole / 10, whole / 2, whole - 3}) {
    designfix::Document d;
    BuildPad(d);
    // An edit of the user's, then the run.
    CTvxUndoList* undo = d.doc.GetUndoList();
    ASSERT_TRUE(undo->BeginAction(1));
    d.Pad()->StoreFloat(2100, CGFundProblem::colWidth);
    undo->EndAction();
    const int steps = undo->GetUndoCount();
    ASSERT_GE(steps, 1);
    const std::string before = InputOf(d);
    g_events = 0, g_cancelAt = at;
    d.doc.OnCalculate();
    EXPECT_LE(g_events, at + 1) << "cancel at " << at;
    EXPECT_EQ(d.doc.GetCalcState() & d.doc.GetResultStateMask(), 0) << "cancel at " << at;
    EXPECT_EQ(InputOf(d), before) << "cancel at " << at;
    EXPECT_EQ(undo->GetUndoCount(), steps) << "cancel at " << at;
    EXPECT_EQ(TvxProgressWindow, nullptr);
    EXPECT_FALSE(TvxCancelRequested);
    undo->Undo();
    EXPECT_FLOAT_EQ(d.Pad()->GetFloat(CGFundProblem::colWidth), 2000.0f) << "cancel at " << at;
  }
}

// The document as its file holds it: the header, the results' state and the
// whole record tree. The header's time of saving is the moment of the save,
// not the document's: it is left out (zeroed; it is the last copy of its
// value in the header, after the time of creation).
std::vector<BYTE> DocumentBytes(designfix::Document& d) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &d.doc;
    d.doc.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes = file.GetBytes();
  const auto saved = static_cast<DWORD>(d.doc.GetSavedTime().GetTime());
  BYTE time[sizeof(DWORD)];
  std::memcpy(time, &saved, sizeof time);
  const auto header = bytes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(bytes.size(), 256));
  const auto at = std::find_end(bytes.begin(), header, std::begin(time), std::end(time));
  EXPECT_NE(at, header) << "no time of saving in the header";
  if (at != header) std::fill(at, at + sizeof time, BYTE{0});
  return bytes;
}

// A Cancel wherever the run is (at a stored value's event early, midway and
// near the end; at a poll inside the search's bounds) leaves the document
// byte for byte as it was before the run, for the pad, the strip and the
// wall: a document whose last edit is not yet calculated, and one whose
// earlier results are valid and shown, with the input, the results, their
// state, the modified flag and the undo history all as before. Another open
// document of the model is not touched.
TEST(CalculationCancel, LeavesTheDocumentByteForByteAsItWasBeforeTheRun) {
  Installed installed;
  const struct {
    const char* name;
    int model;
    void (*build)(designfix::Document&);
  } models[] = {
      {"pad", GEO_MODEL_PAD, &BuildPad}, {"strip", GEO_MODEL_STRIP, &BuildStrip}, {"wall", GEO_MODEL_WALL, &BuildWall}};
  // The document before the run: as built and with a load case renamed by
  // the user (not calculated), or calculated. The name of the load case.
  const auto prepare = [](designfix::Document& d, void (*build)(designfix::Document&), bool calculated) {
    build(d);
    auto* first = TvxRecordsOf<CLastGeoRec>(d.List(TEK_LIST_LOAD_CASES)).front();
    std::string name;
    first->GetColumnText(name, CLastTvxRec::colName, 0, 0);
    if (calculated) {
      g_events = 0, g_cancelAt = -1;
      d.doc.OnCalculate();
      EXPECT_NE(d.doc.GetCalcState() & FOOTING_STATE_BEARING, 0);
    } else {
      CTvxUndoActionScope action(d.doc.GetUndoList(), 1);
      first->SetString(name + " 2", TVX_SET_VALIDATE_AFTER, nullptr, CLastTvxRec::colName);
    }
    return name;
  };
  for (const auto& model : models) {
    for (const bool calculatedBefore : {false, true}) {
      SCOPED_TRACE(std::string(model.name) + (calculatedBefore ? ", calculated before" : ", edited"));
      // A whole run counts the events and polls.
      int events = 0, polls = 0;
      {
        designfix::Document d(model.model);
        prepare(d, model.build, calculatedBefore);
        installed.progress.countPolls = true;
        g_events = 0, g_cancelAt = -1, g_polls = 0, g_cancelAtPoll = -1;
        d.doc.OnCalculate();
        installed.progress.countPolls = false;
        events = g_events, polls = g_polls;
        ASSERT_NE(d.doc.GetCalcState() & FOOTING_STATE_BEARING, 0);
      }
      ASSERT_GT(events, 20);
      ASSERT_GT(polls, 20);
      struct Cancel {
        bool atPoll;
        int at;
      };
      const Cancel cancels[] = {{false, 1}, {false, events / 3}, {false, events - 3},
                                {true, 1},  {true, polls / 2},   {true, polls - 2}};
      for (const Cancel& cancel : cancels) {
        SCOPED_TRACE(std::string(cancel.atPoll ? "poll " : "event ") + std::to_string(cancel.at));
        designfix::Document other(model.model);
        model.build(other);
        auto* otherCase = TvxRecordsOf<CLastGeoRec>(other.List(TEK_LIST_LOAD_CASES)).front();
        otherCase->StoreFloat(123, CLastGeoRec::colVertical);
        const std::vector<BYTE> otherBefore = DocumentBytes(other);

        designfix::Document d(model.model);
        const std::string name = prepare(d, model.build, calculatedBefore);
        CTvxUndoList* undo = d.doc.GetUndoList();
        const int steps = undo->GetUndoCount();
        const int state = d.doc.GetCalcState();
        const bool modified = d.doc.IsModified();
        const std::vector<BYTE> before = DocumentBytes(d);

        installed.progress.countPolls = cancel.atPoll;
        g_events = 0, g_cancelAt = cancel.atPoll ? -1 : cancel.at;
        g_polls = 0, g_cancelAtPoll = cancel.atPoll ? cancel.at : -1;
        d.doc.OnCalculate();
        installed.progress.countPolls = false;
        if (cancel.atPoll)
          EXPECT_EQ(g_polls, cancel.at);
        else
          EXPECT_LE(g_events, cancel.at + 1);
        EXPECT_FALSE(TvxCancelRequested);

        const std::vector<BYTE> after = DocumentBytes(d);
        const size_t same = static_cast<size_t>(
            std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin());
        EXPECT_TRUE(after == before) << "first difference at byte " << same << " of " << before.size();
        EXPECT_EQ(d.doc.GetCalcState(), state);
        EXPECT_EQ(d.doc.IsModified(), modified);
        EXPECT_EQ(undo->GetUndoCount(), steps);
        EXPECT_EQ(undo->GetRedoCount(), 0);
        EXPECT_TRUE(DocumentBytes(other) == otherBefore);
        if (!calculatedBefore) {
          // The user's rename is still the step to undo.
          undo->Undo();
          std::string undone;
          TvxRecordsOf<CLastGeoRec>(d.List(TEK_LIST_LOAD_CASES))
              .front()
              ->GetColumnText(undone, CLastTvxRec::colName, 0, 0);
          EXPECT_EQ(undone, name);
        }
      }
    }
  }
}

// A run that completes lets the undo history go as before.
TEST(CalculationCancel, ACompletedRunLetsTheUndoHistoryGo) {
  Installed installed;
  designfix::Document d;
  BuildPad(d);
  CTvxUndoList* undo = d.doc.GetUndoList();
  ASSERT_TRUE(undo->BeginAction(1));
  d.Pad()->StoreFloat(2100, CGFundProblem::colWidth);
  undo->EndAction();
  g_events = 0, g_cancelAt = -1;
  d.doc.OnCalculate();
  EXPECT_NE(d.doc.GetCalcState() & FOOTING_STATE_BEARING, 0);
  EXPECT_EQ(undo->GetUndoCount(), 0);
}

// The poll that long arithmetic asks: nothing without a progress window;
// with one, a Cancel already requested ends the run at once, without
// waiting for the next event.
TEST(CalculationCancel, ThePollEndsTheRunAtOnceOnceCancelled) {
  TvxSetProgressWindow(nullptr);
  EXPECT_NO_THROW(TvxPollCalculation());
  int window = 0;
  TvxSetProgressWindow(reinterpret_cast<CWnd*>(&window));
  EXPECT_NO_THROW(TvxPollCalculation());
  TvxCancelRequested = true;
  EXPECT_THROW(TvxPollCalculation(), CUserException);
  TvxSetProgressWindow(nullptr);
  EXPECT_FALSE(TvxCancelRequested);
  EXPECT_NO_THROW(TvxPollCalculation());
}

}  // namespace
