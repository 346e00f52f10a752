// The program document: calculation-state word and its notices, saving and
// loading state and root record, document modes, SaveModified, WarnOnce, the
// undo and redo commands and the calculate command's road.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/records/program_document.h"
#include "framework/records/record.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace {

using Bytes = std::vector<BYTE>;
// Low byte first: 0xFFFE becomes FE FF. The masks keep only the low 16 bits, so a negative value
// comes out in two's complement.
void Le16(Bytes& b, int v) {
  b.push_back(static_cast<BYTE>(v & 0xFF));
  b.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
// Takes 64 bits so that a full unsigned 32-bit pattern fits without a sign; only the low four
// bytes are written, lowest first. 1234567890 is 0x499602D2 and gives D2 02 96 49.
void Le32(Bytes& b, std::int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}
// The length goes in a single byte, so this suits short strings only: a size of 256 would wrap to
// 0. The 26 characters of the header text below get the prefix 0x1A.
void Str(Bytes& b, const std::string& s) {
  b.push_back(static_cast<BYTE>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}
// A file that cannot be opened gives an empty vector, not an error, so callers that index from the
// end check the size first or know that the file was written.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Replaces the old content. The stream is closed when the function returns, so the bytes can be
// read back at once.
void WriteAll(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

// A root whose stored form is one int32; it notes the document mode it was
// serialized in and can be told to fail while writing.
class DocTestRoot : public CTvxRecord {
  TVX_DECLARE_SERIAL(DocTestRoot)
 public:
  void Serialize(CArchive& ar) override {
    // Noted before either branch, so the mode is known even when the store below throws.
    modeSeen = TvxDocumentMode;
    if (ar.IsStoring()) {
      // Thrown before the root writes anything of its own, in the middle of a save that has
      // already begun.
      if (failStore) throw CArchiveException(CArchiveException::genericException);
      // The cast fixes the stored size at four bytes, which is what lets the tests find the root's
      // data as the last four bytes of a file.
      ar << static_cast<std::int32_t>(value);
    } else {
      // Read into a local first: if the read throws on a cut file, value is left untouched.
      std::int32_t v = 0;
      ar >> v;
      value = v;
    }
  }
  int value = 0;
  // Stays -1 until Serialize has run, so a root that was never read or written is told apart from
  // one that was.
  int modeSeen = -1;
  bool failStore = false;
};
TVX_IMPLEMENT_SERIAL(DocTestRoot, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {

// Keeps only the message and its first parameter. The defaulted comparison lets whole vectors be
// compared, so a test checks order, count and content of the notices together.
struct ViewMessage {
  UINT message;
  std::uintptr_t wParam;
  bool operator==(const ViewMessage&) const = default;
};

// A document whose hooks are scripted by the test and write down what they saw. The base class
// drives the commands; the members below hold the answers it gets and the evidence it leaves.
class TestDocument : public CHvnDocument {
 public:
  TestDocument() { SetRootRecord(new DocTestRoot); }
  // Asks for the root on every call and does not cache it, because a load may work on another
  // tree. The cast is unchecked and relies on the root being a DocTestRoot.
  DocTestRoot* Root() const { return static_cast<DocTestRoot*>(GetRootRecord()); }

  std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t, CObject*) override {
    messages.push_back({message, wParam});
    return 0;
  }
  bool ChooseCalculation() override { return choose; }
  // Samples the undo list, the running flag and the progress window before calling the script,
  // because the command lowers them again afterwards. Without a script it answers 0, the answer of
  // a run without results.
  int RunCalculation() override {
    lockDuringRun = GetUndoList()->IsLocked();
    suppressDuringRun = GetUndoList()->IsSuppressed();
    runningDuringRun = m_bCalcRunning;
    progressDuringRun = TvxProgressWindow;
    return run ? run(*this) : 0;
  }
  void AfterCalculation(int result) override { afterResults.push_back(result); }
  // Counts every request, so a test can tell a warning that was asked for and had no text from one
  // that was not asked for. Only bit 1 has a text, and not at index 3.
  UINT GetWarningMessageId(UINT bit, int index) override {
    ++warningAsks;
    return bit == 1 && index != 3 ? 27457 : 0;
  }
  // Bits 2 and 4 count as results here. A discarded calculation loses these and keeps the rest, so
  // 11 becomes 9.
  int GetResultStateMask() override { return 0x6; }
  // Leaves a mark and then lets the base class do the real work; without that call the result bits
  // would not be tested.
  void DiscardCalculation() override {
    scratchEmptied = true;
    CHvnDocument::DiscardCalculation();
  }
  // Clears the state on purpose: a stored state survives opening only if the document applies it
  // after this hook has run.
  void RootOnOpenDocument(const std::string&) override { SetCalcState(0); }

  bool choose = true;
  std::function<int(TestDocument&)> run;
  std::vector<ViewMessage> messages;
  std::vector<int> afterResults;
  // -1 means that the run was never entered, which 0 could not show, since 0 is a valid reading of
  // a lowered flag.
  int lockDuringRun = -1, suppressDuringRun = -1, runningDuringRun = -1;
  CWnd* progressDuringRun = nullptr;
  int warningAsks = 0;
  bool scratchEmptied = false;
};

// Installs itself as the status service for its lifetime and puts the former one back. Nested
// services must therefore end in reverse order, which local variables do by themselves.
class RecordingStatus : public ITvxStatusService {
 public:
  RecordingStatus() { previous = TvxSetStatusService(this); }
  ~RecordingStatus() override { TvxSetStatusService(previous); }
  void SetStatusText(const std::string& text, bool) override { texts.push_back(text); }
  std::vector<std::string> texts;
  ITvxStatusService* previous;
};

// Stands in for the progress dialog in the same scoped way. One entry per Begin, holding its
// cancel choice, and one per End, holding the window handed back, so the tests can match the
// pairs.
class RecordingProgress : public ITvxCalcProgressService {
 public:
  RecordingProgress() { previous = TvxSetCalcProgressService(this); }
  ~RecordingProgress() override { TvxSetCalcProgressService(previous); }
  CWnd* Begin(bool withCancel) override {
    begins.push_back(withCancel);
    return window;
  }
  void End(CWnd* dialog) override { ends.push_back(dialog); }
  // The pointer is compared and never followed here. Taking the address of begins before that
  // member is constructed is fine, since only the address is used.
  CWnd* window = reinterpret_cast<CWnd*>(&begins);  // any address stands for the dialog
  std::vector<bool> begins;
  std::vector<CWnd*> ends;
  ITvxCalcProgressService* previous;
};

// Gives the document code an application with fixed ids for the scope's lifetime. The tests
// declare it before their documents, so it is still installed while those are destroyed.
class AppScope {
 public:
  AppScope(int cancelSetting = 0) {
    app.m_nModuleId = 20;
    app.m_nNormId = 2;
    // 624 is 0x270, the amount that a file saved in the current version has added to its first
    // word.
    app.m_nDataVersion = 624;
    app.m_nLanguageId = 1043;
    app.m_strUserId = "XYZ";
    app.m_nCalcCancel = cancelSetting;
    previous = TvxSetDocumentApp(&app);
  }
  // Runs before the member app is destroyed, so the installed pointer does not outlive its target.
  ~AppScope() { TvxSetDocumentApp(previous); }
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};

// An undo item that puts its reverse on the list being recorded.
class NoteItem : public CTvxUndoItem {
 public:
  NoteItem(CTvxUndoList* list, int* undone) : m_list(list), m_undone(undone) {}
  // Undo and redo both come through here. Each call counts itself and adds a fresh item to the
  // list, so an undo followed by a redo gives a count of 2.
  void Undo() override {
    ++*m_undone;
    m_list->AddItem(new NoteItem(m_list, m_undone));
  }
  const CRuntimeClass* GetRecordClass() const override { return RUNTIME_CLASS(CTvxRecord); }
  CTvxUndoList* m_list;
  int* m_undone;
};

const std::vector<ViewMessage> kCalcMessages = {{0x8022, 0}, {0x8023, 0}, {0x8003, 0}};

}  // namespace

// ---- calculation state

TEST(ProgramDocumentState, AnEqualStateSendsNothingAChangeSendsTwoNotices) {
  TestDocument doc;
  // A new document already has state 0, so this is the equal case and must stay silent.
  doc.SetCalcState(0);
  EXPECT_TRUE(doc.messages.empty());
  doc.SetCalcState(6);
  // The first notice carries the new state, the second a plain 1. Their order is part of the
  // check.
  EXPECT_EQ(doc.messages, (std::vector<ViewMessage>{{0x8016, 6}, {0x802D, 1}}));
  doc.messages.clear();
  doc.AddCalcState(2);  // already set
  // 6 | 2 and 6 & ~0 are both 6. Adding and keeping follow the same rule as setting: only a
  // changed word is announced.
  doc.KeepCalcState(~0);
  EXPECT_TRUE(doc.messages.empty());
  // 6 & 4 leaves 4, a real change, so both notices come again.
  doc.KeepCalcState(4);
  EXPECT_EQ(doc.GetCalcState(), 4);
  EXPECT_EQ(doc.messages, (std::vector<ViewMessage>{{0x8016, 4}, {0x802D, 1}}));
}

// ---- the calculate command

TEST(ProgramDocumentCalculate, ACancelledChoiceDoesNothing) {
  AppScope app;
  RecordingStatus status;
  TestDocument doc;
  doc.choose = false;
  bool ran = false;
  // Would answer 1, a success, so any trace of a run would show up in the status texts and the
  // results below.
  doc.run = [&](TestDocument&) {
    ran = true;
    return 1;
  };
  doc.OnCalculate();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(status.texts.empty());
  EXPECT_TRUE(doc.messages.empty());
  EXPECT_TRUE(doc.afterResults.empty());
  EXPECT_FALSE(doc.GetUndoList()->IsLocked());
  EXPECT_FALSE(doc.GetUndoList()->IsSuppressed());
}

TEST(ProgramDocumentCalculate, ASuccessfulRunWalksTheWholeRoad) {
  AppScope app;
  RecordingStatus status;
  TestDocument doc;
  // The state change inside the run puts its two notices between the command's own 0x8022 and
  // 0x8023.
  doc.run = [](TestDocument& d) {
    d.AddCalcState(2);
    return 5;
  };
  doc.OnCalculate();
  // These three values were taken inside the run; the checks at the end show the same flags
  // lowered again. Recording is held off only while the calculation works.
  EXPECT_EQ(doc.lockDuringRun, 1);
  EXPECT_EQ(doc.suppressDuringRun, 1);
  EXPECT_EQ(doc.runningDuringRun, 1);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Beregning pågår...", "Beregning ferdig!"}));
  EXPECT_EQ(doc.messages, (std::vector<ViewMessage>{{0x8022, 0}, {0x8016, 2}, {0x802D, 1}, {0x8023, 0}, {0x8003, 0}}));
  // The run's own answer reaches the hook unchanged.
  EXPECT_EQ(doc.afterResults, std::vector<int>{5});
  EXPECT_EQ(doc.GetCalcState(), 2);
  // Discarding belongs to the failing roads; after a success the new bit 2 must stay.
  EXPECT_FALSE(doc.scratchEmptied);
  EXPECT_FALSE(doc.GetUndoList()->IsLocked());
  EXPECT_FALSE(doc.GetUndoList()->IsSuppressed());
  EXPECT_EQ(doc.m_bCalcRunning, 0);
}

// A run that answers 0 (its input refused, its matrix singular) produced no
// results: the status bar must not call it finished, with or without the
// progress dialog, and the program still gets the 0 to report.
TEST(ProgramDocumentCalculate, ARunThatAnswersZeroIsNotCalledFinished) {
  // Setting 0 runs without the progress dialog, 2 with it.
  for (int setting : {0, 2}) {
    SCOPED_TRACE(setting);
    AppScope app(setting);
    RecordingStatus status;
    RecordingProgress progress;
    TestDocument doc;
    doc.run = [](TestDocument&) { return 0; };
    doc.OnCalculate();
    EXPECT_EQ(status.texts, (std::vector<std::string>{"Beregning pågår...", ""}));
    EXPECT_EQ(doc.afterResults, std::vector<int>{0});
    EXPECT_EQ(doc.m_bCalcRunning, 0);
  }
}

TEST(ProgramDocumentCalculate, TheSettingDecidesTheProgressDialog) {
  // Each pair is a setting and the cancel choices passed to Begin: 0 opens no dialog, 1 opens one
  // without cancel, 2 and 3 open one with cancel.
  const std::pair<int, std::vector<bool>> cases[] = {{0, {}}, {1, {false}}, {2, {true}}, {3, {true}}};
  for (const auto& [setting, begins] : cases) {
    AppScope app(setting);
    RecordingProgress progress;
    TestDocument doc;
    doc.OnCalculate();
    EXPECT_EQ(progress.begins, begins) << setting;
    EXPECT_EQ(progress.ends.size(), begins.size()) << setting;
    // The global window must point at the dialog during the run and be null again afterwards, or
    // later code would use a dialog that has ended.
    EXPECT_EQ(doc.progressDuringRun, begins.empty() ? nullptr : progress.window) << setting;
    EXPECT_EQ(TvxProgressWindow, nullptr);
  }
}

// A calculation that throws, with or without the progress dialog: the flags
// are lowered, the error is shown unless the user cancelled, the status bar
// does not claim success and no half-computed result stays valid.
TEST(ProgramDocumentCalculate, AThrowingRunIsCaughtOnEveryRoad) {
  struct Case {
    const char* name;
    std::function<void()> thrower;
    // Whether an error box is expected: the archive and standard exceptions show one, a user's
    // cancel and the thrown int do not.
    bool box;
  };
  const Case cases[] = {
      {"archive", [] { throw CArchiveException(CArchiveException::badIndex); }, true},
      {"std", [] { throw std::runtime_error("Matrisen er singulær"); }, true},
      {"cancel", [] { throw CUserException(); }, false},
      // Nothing the calculation throws may leave the command half done.
      {"other", [] { throw 42; }, false},
  };
  for (int setting : {0, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " setting " + std::to_string(setting));
      AppScope app(setting);
      RecordingStatus status;
      RecordingProgress progress;
      TestDocument doc;
      doc.SetCalcState(9);  // bit 8 and 1 are not results of this program
      // Drops the notices of the setup, so that the last message checked below can only come from
      // the command.
      doc.messages.clear();
      doc.run = [&](TestDocument& d) {
        // Sets a result bit before throwing, to stand for a calculation that fails halfway. The
        // return after the throw is not reached; it gives the lambda its int result.
        d.AddCalcState(2);
        c.thrower();
        return 7;
      };
      tvxtest::ScriptedMessageBox boxes;
      if (c.box) boxes.Expect();
      doc.OnCalculate();
      // Compared as a string because name is a character pointer, and comparing pointers would not
      // compare the text.
      if (std::string(c.name) == "std") {
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].text.find("Matrisen er singulær"), std::string::npos);
      }
      EXPECT_FALSE(doc.GetUndoList()->IsLocked());
      EXPECT_FALSE(doc.GetUndoList()->IsSuppressed());
      EXPECT_EQ(doc.m_bCalcRunning, 0);
      EXPECT_EQ(TvxProgressWindow, nullptr);
      // The dialog has to be ended exactly once even though the run threw; setting 0 never began
      // one.
      EXPECT_EQ(progress.ends.size(), setting ? 1u : 0u);
      ASSERT_FALSE(status.texts.empty());
      EXPECT_NE(status.texts.back(), "Beregning ferdig!");
      EXPECT_TRUE(doc.scratchEmptied);
      EXPECT_EQ(doc.GetCalcState(), 9);  // (9 | 2) & ~6
      // A thrown error is reported to the program as 0, the same as a run that gave no results.
      EXPECT_EQ(doc.afterResults, std::vector<int>{0});
      // The closing notice is sent after a failure too, so the views are told in either case.
      EXPECT_EQ(doc.messages.back().message, 0x8003u);
    }
  }
}

// ---- warnings once

TEST(ProgramDocumentWarn, AShownWarningNeverComesBackForThatIndex) {
  TestDocument doc;
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Beregning ferdig!");
    doc.WarnOnce(1, true, 2);
    // The same bit and index again: the count of one box below shows that this call was silent.
    doc.WarnOnce(1, true, 2);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONERROR);
    // The warning's own text id is its help context.
    EXPECT_EQ(boxes.Shown()[0].helpId, 27457u);
    // The flags hold one word per index and grow as needed: after index 2 there are three words,
    // with bit 1 set in the last.
    EXPECT_EQ(doc.GetWarningFlags(), (std::vector<unsigned>{0, 0, 1}));
    boxes.ExpectText("Beregning ferdig!");
    // Index 0 has its own word, still 0, so the warning is shown again. The second argument picks
    // the icon: true for error, false for information.
    doc.WarnOnce(1, false, 0);  // another index
    EXPECT_EQ(boxes.Shown()[1].type & MB_ICONMASK, MB_ICONINFORMATION);
  }
  // An id of 0 shows nothing and is asked again later.
  const int asks = doc.warningAsks;
  doc.WarnOnce(2, false, 0);
  doc.WarnOnce(1, false, 3);
  doc.WarnOnce(1, false, 3);
  EXPECT_EQ(doc.warningAsks, asks + 3);
  EXPECT_EQ(doc.GetWarningFlags()[3], 0u);
  // Disabled warnings ask nothing.
  doc.EnableWarnings(false);
  // Index 5 would have a text and has not been shown, so only the disabled switch can keep this
  // call from asking.
  doc.WarnOnce(1, false, 5);
  EXPECT_EQ(doc.warningAsks, asks + 3);
}

// ---- undo and redo

TEST(ProgramDocumentUndo, CommandsBracketTheRestoreWithBulkNotices) {
  TestDocument doc;
  CTvxUndoList* list = doc.GetUndoList();
  int undone = 0;
  std::string text;
  // False means that there is nothing to undo, yet the text is still filled in, ready for a greyed
  // menu entry.
  EXPECT_FALSE(doc.GetUndoMenuText(text));
  EXPECT_EQ(text, "Kan ikke Angre\tCtrl+Z");
  EXPECT_FALSE(doc.GetRedoMenuText(text));
  EXPECT_EQ(text, "Kan ikke Gjenopprett\tCtrl+Y");

  // Items belong to an action, so one is opened before adding and closed afterwards. Its text id
  // supplies the words "Skrive data" in the menu texts below.
  ASSERT_TRUE(list->BeginAction(27446));
  list->AddItem(new NoteItem(list, &undone));
  list->EndAction();
  EXPECT_TRUE(doc.GetUndoMenuText(text));
  EXPECT_EQ(text, "Angre Skrive data\tCtrl+Z");

  // The item's Undo adds its reverse while the list is restoring, and that becomes the redo entry
  // under the same action name.
  doc.UndoCommand();
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(doc.messages, (std::vector<ViewMessage>{{0x802C, 0}, {0x802D, 1}, {0x802B, 0}}));
  EXPECT_TRUE(doc.GetRedoMenuText(text));
  EXPECT_EQ(text, "Gjenopprett Skrive data\tCtrl+Y");
  doc.messages.clear();
  // Runs the item made during the undo, which again adds its reverse; that is why undo is on offer
  // once more at the end.
  doc.RedoCommand();
  EXPECT_EQ(undone, 2);
  EXPECT_EQ(doc.messages, (std::vector<ViewMessage>{{0x802C, 0}, {0x802D, 1}, {0x802B, 0}}));
  EXPECT_TRUE(doc.GetUndoMenuText(text));
}

// ---- SaveModified

TEST(ProgramDocumentSaveModified, TheAnswerDecidesAndTheHistoryGoesAnyway) {
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-savemod");
  struct Case {
    bool modified;
    int answer;  // 0: no question
    bool result;
  };
  // An unchanged document may close without a question. Cancel is the only answer that stops the
  // caller; no and yes both let it go on, and only yes writes a file.
  const Case cases[] = {{false, 0, true}, {true, IDCANCEL, false}, {true, IDNO, true}, {true, IDYES, true}};
  int n = 0;
  for (const Case& c : cases) {
    TestDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // A fresh name for each case, so a file written by one cannot satisfy the existence check of
    // another.
    const std::string path = (dir / ("d" + std::to_string(n++) + ".tvxk")).string();
    // With a path already set, a yes can save directly and needs no name from the user.
    doc.SetPathName(path);
    int undone = 0;
    // Puts one action in the history; otherwise the check that undo is gone would pass without
    // proving anything.
    doc.GetUndoList()->BeginAction(27446);
    doc.GetUndoList()->AddItem(new NoteItem(doc.GetUndoList(), &undone));
    doc.GetUndoList()->EndAction();
    // Set after the setup steps, so that the flag has the value of the case whatever those steps
    // did to it.
    doc.SetModifiedFlag(c.modified);
    tvxtest::ScriptedMessageBox boxes;
    if (c.answer) boxes.ExpectText("Lagre endringer i " + path + "?", c.answer);
    EXPECT_EQ(doc.SaveModified(), c.result) << c.answer;
    // Holds after a cancel as well: the history is dropped even when the document stays open.
    EXPECT_FALSE(doc.GetUndoList()->CanUndo());
    if (c.answer) {
      EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
      // A question, with its own help id.
      EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONQUESTION);
      EXPECT_EQ(boxes.Shown()[0].helpId, 61699u);
    }
    EXPECT_EQ(std::filesystem::exists(path), c.answer == IDYES);
  }
}

// ---- saving and loading

TEST(ProgramDocumentFile, SaveAndOpenCarryStateAndRootInTheirModes) {
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-file");
  const std::string path = (dir / "b.tvxk").string();
  TestDocument doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetContentText("Bjelke 1");
  doc.Root()->value = 42;
  doc.SetCalcState(6);
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_EQ(doc.Root()->modeSeen, TVX_MODE_SAVING);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_NE(doc.GetFileTimeValue(), 0);
  EXPECT_EQ(TvxDocumentMode, TVX_MODE_NONE);

  // Header (checked elsewhere), state word 6, the root's int 42.
  const Bytes bytes = ReadAll(path);
  // Guards the step back of eight bytes from the end, which would be invalid on a shorter file.
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{6, 0, 0, 0, 42, 0, 0, 0}));

  TestDocument opened;
  ASSERT_TRUE(opened.OnOpenDocument(path));
  EXPECT_EQ(opened.Root()->value, 42);
  EXPECT_EQ(opened.Root()->modeSeen, TVX_MODE_OPENING);
  // The loaded root must point back to the document that opened it, not to the one that saved it.
  EXPECT_EQ(opened.Root()->GetDocument(), &opened);
  // The root's open hook cleared the state; the stored one is put back.
  EXPECT_EQ(opened.GetCalcState(), 6);
  EXPECT_EQ(opened.GetContentText(), "Bjelke 1");
  EXPECT_FALSE(opened.IsModified());
  EXPECT_EQ(TvxDocumentMode, TVX_MODE_NONE);
}

// A save that meets a full disk or the file-size limit is reported, and the
// earlier document of the name stays as it was, with nothing left beside it.
TEST(ProgramDocumentFile, ASaveThatCannotBeWrittenWholeKeepsTheEarlierDocument) {
  AppScope app;
  // 6000 bytes is more than the 4096 of the size limit, so the old content could not be written
  // back once lost. It is laid down before the limit applies.
  const Bytes earlier(6000, 0x5A);
  struct Case {
    const char* name;
    int fileSystemKb;  // 0: a folder of the ordinary disk, under a size limit of 4 KB
  };
  for (const Case& c : {Case{"12 KB file system", 12}, Case{"size limit of 4 KB", 0}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<tvxtest::SmallFileSystem> fs;
    if (c.fileSystemKb > 0) {
      fs = std::make_unique<tvxtest::SmallFileSystem>(c.fileSystemKb);
      if (!fs->Mounted()) {
        std::printf("skipped: a small file system can be mounted only by root\n");
        // Skips this case only; the size limit case still runs.
        continue;
      }
    }
    const auto dir = fs ? fs->Path() : tvxtest::MakeTempDir("doc-limit");
    const std::string path = (dir / "b.tvxk").string();
    WriteAll(path, earlier);
    TestDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Far more than the room left.
    const std::string content(20000, 'b');
    doc.SetContentText(content.c_str());
    doc.SetModifiedFlag(true);
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    // Starts as true, so the false expected below has to come from the save itself.
    bool saved = true;
    if (c.fileSystemKb > 0)
      saved = doc.OnSaveDocument(path);
    else
      tvxtest::WithFileSizeLimit(4096, [&] { saved = doc.OnSaveDocument(path); });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadAll(path), earlier);
    // Counts the entries of the folder: 1 means that only b.tvxk itself is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
        << "a temporary file was left beside";
  }
}

// The frame of an opened document is built after the opening mode has ended:
// views made for it are no part of the load.
TEST(ProgramDocumentFile, TheFrameIsBuiltAfterTheOpeningModeEnds) {
  class FramingDocument : public TestDocument {
   public:
    bool CreateFrame() override {
      modeAtFrame = TvxDocumentMode;
      modifiedAtFrame = IsModified();
      return TestDocument::CreateFrame();
    }
    int modeAtFrame = -1;
    // Starts as the opposite of what is expected, so the test also fails if CreateFrame is never
    // called.
    bool modifiedAtFrame = true;
  };
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-frame");
  const std::string path = (dir / "f.tvxk").string();
  {
    TestDocument writer;
    ASSERT_TRUE(writer.OnNewDocument());
    ASSERT_TRUE(writer.OnSaveDocument(path));
  }
  FramingDocument doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(doc.Root()->modeSeen, TVX_MODE_OPENING);
  EXPECT_EQ(doc.modeAtFrame, TVX_MODE_NONE);
  EXPECT_FALSE(doc.modifiedAtFrame);
}

TEST(ProgramDocumentFile, SaveCommandsRunInTheirModeAndTakeThePath) {
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-savecmd");
  const std::string path = (dir / "cmd.tvxk").string();
  TestDocument doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetPathName(path);
  // The title is the file name without its folder.
  EXPECT_EQ(doc.GetTitle(), "cmd.tvxk");
  EXPECT_TRUE(doc.OnFileSave());
  // The command's mode holds around the save; the writing itself is a save.
  EXPECT_EQ(doc.Root()->modeSeen, TVX_MODE_SAVING);
  EXPECT_TRUE(std::filesystem::exists(path));
  // Save as without a name given by the user saves nothing.
  EXPECT_FALSE(doc.OnFileSaveAs());
  EXPECT_EQ(TvxDocumentMode, TVX_MODE_NONE);
  doc.OnCloseDocument();
  EXPECT_EQ(TvxDocumentMode, TVX_MODE_NONE);
}

TEST(ProgramDocumentFile, SaveAsAsksInTheCommandsModeAndWritesInTheSavingMode) {
  class NamingDocument : public TestDocument {
   public:
    // Notes the mode at the moment of asking, then answers as a user who picked a name would.
    bool PromptForSaveName(std::string& target) override {
      modeAtPrompt = TvxDocumentMode;
      target = name;
      return true;
    }
    std::string name;
    int modeAtPrompt = -1;
  };
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-saveas");
  NamingDocument doc;
  doc.name = (dir / "as.tvxk").string();
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(doc.OnFileSaveAs());
  // Two modes follow each other in one command: the command's own while the name is asked for,
  // then the saving mode that the root sees during the write.
  EXPECT_EQ(doc.modeAtPrompt, TVX_MODE_SAVE_COMMAND);
  EXPECT_EQ(doc.Root()->modeSeen, TVX_MODE_SAVING);
  // A successful save under a new name makes that name the document's path.
  EXPECT_EQ(doc.GetPathName(), doc.name);
  EXPECT_TRUE(std::filesystem::exists(doc.name));
  EXPECT_EQ(TvxDocumentMode, TVX_MODE_NONE);
}

TEST(ProgramDocumentFile, AVersionZeroFileReadsASixteenBitStateAndSavesThirtyTwo) {
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-v0");
  Bytes b;
  // The bare number marks version 0; later versions add their number to it. The fields that follow
  // are laid out by hand in the order in which the loader reads them.
  Le32(b, 1234567890);
  Str(b, "<This is a KALVX document>");
  // 20, 2 and 1043 are the module, norm and language ids that AppScope sets up.
  Le16(b, 20);
  Le16(b, 2);
  Le16(b, 1043);
  Le32(b, 0);
  Str(b, "");
  Le32(b, 0);
  Str(b, "");
  Str(b, "");
  Le16(b, 0xFFFE);  // state -2
  Le32(b, 7);       // root
  const std::string path = (dir / "v0.tvxk").string();
  WriteAll(path, b);
  TestDocument doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  // The 16-bit word must be widened with its sign: read as unsigned, FE FF would give 65534.
  EXPECT_EQ(doc.GetCalcState(), -2);
  EXPECT_EQ(doc.Root()->value, 7);
  // Comes before the save, whose first word then carries version 624 and whose state takes four
  // bytes.
  doc.SetCurrentVersion();
  ASSERT_TRUE(doc.OnSaveDocument(path));
  const Bytes saved = ReadAll(path);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 4), (Bytes{0x42, 0x05, 0x96, 0x49}));  // 0x499602D2 + 0x270
  EXPECT_EQ(Bytes(saved.end() - 8, saved.end()), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0}));
}

// A load that fails leaves the document as it was: the same root with its
// values, the same header and state; the half-read tree is gone.
TEST(ProgramDocumentFile, AFailedLoadLeavesTheDocumentAsItWas) {
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-failload");
  const std::string path = (dir / "good.tvxk").string();
  {
    TestDocument writer;
    ASSERT_TRUE(writer.OnNewDocument());
    writer.SetContentText("fremmed");
    writer.Root()->value = 99;
    writer.SetCalcState(2);
    ASSERT_TRUE(writer.OnSaveDocument(path));
  }
  const Bytes full = ReadAll(path);
  const std::string cut = (dir / "cut.tvxk").string();
  // The root's int is the last four bytes, so half of it remains. Header and state are read in
  // full before the failure, which means that the document has to undo what it already took in.
  WriteAll(cut, Bytes(full.begin(), full.end() - 2));  // inside the root's data

  TestDocument doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // Content, value and state all differ from the writer's, so anything carried over from the cut
  // file would show.
  doc.SetContentText("mitt");
  doc.Root()->value = 5;
  doc.SetCalcState(4);
  // Kept to check identity: a new root with equal values would not do, since others may hold
  // pointers to the old one.
  DocTestRoot* root = doc.Root();
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_FALSE(doc.OnOpenDocument(cut));
  EXPECT_EQ(doc.Root(), root);
  EXPECT_EQ(root->value, 5);
  EXPECT_EQ(doc.GetContentText(), "mitt");
  EXPECT_EQ(doc.GetCalcState(), 4);
  EXPECT_EQ(TvxDocumentMode, TVX_MODE_NONE);
}

TEST(ProgramDocumentFile, ASaveKeepsPermissionsAndLinks) {
  namespace fs = std::filesystem;
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-perms");
  const fs::path real = dir / "real.tvxk";
  const fs::path link = dir / "link.tvxk";
  TestDocument doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.Root()->value = 1;
  ASSERT_TRUE(doc.OnSaveDocument(real.string()));
  // Set after the first save, so that the second one has permissions to preserve that were not
  // simply its own defaults.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, link);
  doc.Root()->value = 2;
  // Saves through the link. Putting a new file in place of the given path would turn the link into
  // an ordinary file and leave the real one with the old value.
  ASSERT_TRUE(doc.OnSaveDocument(link.string()));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Read from the real file, not the link: the last four bytes hold 2, so the save did reach the
  // target.
  const Bytes bytes = ReadAll(real.string());
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{2, 0, 0, 0}));
}

TEST(ProgramDocumentFile, AFailedSaveKeepsTheOldFile) {
  AppScope app;
  auto dir = tvxtest::MakeTempDir("doc-failsave");
  const std::string path = (dir / "keep.tvxk").string();
  TestDocument doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.Root()->value = 1;
  ASSERT_TRUE(doc.OnSaveDocument(path));
  const Bytes before = ReadAll(path);
  doc.Root()->value = 2;
  // The root now throws during the write, so the failure comes from the document's data and not
  // from the disk.
  doc.Root()->failStore = true;
  doc.SetModifiedFlag(true);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_FALSE(doc.OnSaveDocument(path));
  // The changes are still unsaved, so the flag must stay for a later SaveModified to ask about
  // them.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(ReadAll(path), before);
  const auto files = std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator());
  EXPECT_EQ(files, 1);
}
