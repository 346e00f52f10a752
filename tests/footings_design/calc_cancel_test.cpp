// A Cancel of the calculation's progress window while the footings' search
// runs with its bounds: it answers at once wherever the run is (a stored
// value, a branch of the search, a box of a bound), the progress shown moves,
// and the user's input and undo history are as they were before the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "platform/core/exceptions.h"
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

class FakeProgress : public ITvxCalcProgressService {
 public:
  CWnd* Begin(bool) override { return reinterpret_cast<CWnd*>(this); }
  void End(CWnd*) override {}
  void ShowProgress(CWnd*, int percent) override { shown.push_back(percent); }
  std::vector<int> shown;
};

// A pad on undrained clay with 16 light rows acting in both directions
// beside a heavy one (factors 1.0/1.35 and 0/1.5), its bearing
// combination alone: a search whose bounds work on every branch.
void BuildPad(designfix::Document& d) {
  d.SetTestPad();
  CGFundProblem* pad = d.Pad();
  pad->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  pad->GetSubsoil()->m_undrained = 60;
  auto* k =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  k->StoreInt(GEO_COMBINATION_GEO, CKombTvxRec::colType);
  k->StoreString("Grunnbrudd", CKombTvxRec::colName);
  for (int i = 0; i < 17; ++i) {
    auto* c =
        DynamicDowncast<CLastFundRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    const float turn = i % 2 ? -1.0f : 1.0f;
    c->StoreString("Last " + std::to_string(i + 1), CLastTvxRec::colName);
    c->StoreFloat(i == 0 ? 900.0f : 5.0f + static_cast<float>(i % 10), CLastGeoRec::colVertical);
    c->StoreFloat(turn * static_cast<float>(1 + i % 4), CLastGeoRec::colMoment);
    c->StoreFloat(turn * static_cast<float>(1 + i % 3), CLastGeoRec::colHorizontal);
    c->StoreFloat(-turn * static_cast<float>(1 + i % 4), CLastFundRec::colMomentX);
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(k->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(c, CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(i % 3 == 0 ? 1.35f : 1.5f, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(i % 3 == 0 ? 1.0f : 0.0f, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  }
  CRarovaBerRec* options = d.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
  options->m_options[CRarovaBerRec::colBearing] = 1;
  options->m_mode = GEO_MODE_CHECK;
  d.app.m_nCalcCancel = 2;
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
