// Dialogs and their form data: children classified by window class and
// style, static texts from the string table, the container's flags and
// roads (commit, validate, calculation state), prompts and tool tips.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/shell/control_wrapper.h"
#include "framework/shell/form_data.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/core/resources.h"
#include "platform/ui/ui_resources.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// Two dialogs are built from template text registered with the resource layer, and their behaviour
// is checked through the messages they answer. The first holds one child for each row of a table
// and is used only to compare the kind found with the kind expected. The second is a small form
// whose edits get recording wrappers: a test sends a message to the dialog or calls its form data,
// then reads what the wrappers received. Templates and strings are shared by the whole process,
// while the dialog, its flags and its recordings are new for each test. Wrappers exist only once
// the dialog has been created.
constexpr UINT kKindsDialog = 7701;
// The template text spells both dialog ids out as numbers, so a change here must be made in
// RegisterTemplates as well.
constexpr UINT kFormDialog = 7702;

// One control of every class and style the classification tells apart.
struct KindCase {
  // Both the control's id in the template and the key for GetDlgItem, so it must be unique within
  // the table.
  int id;
  const char* className;
  DWORD style;
  int kind;
};
// The style column holds only the bits that matter to the class; RegisterTemplates adds the common
// window bits. Neighbouring rows pin down the borders: a Static with 0x200 is still a text while
// 0x2000 gives no kind, and row 137 repeats row 105 in lower case to show that the class name is
// matched without regard to case.
const KindCase kKinds[] = {
    {101, "Button", 0x0, TVX_KIND_PUSH_BUTTON},    {102, "Button", 0x1, TVX_KIND_PUSH_BUTTON},
    {103, "Button", 0xB, TVX_KIND_BITMAP_BUTTON},  {104, "Button", 0x2, TVX_KIND_CHECK_BOX},
    {105, "Button", 0x3, TVX_KIND_CHECK_BOX},      {106, "Button", 0x5, TVX_KIND_CHECK_BOX},
    {107, "Button", 0x6, TVX_KIND_CHECK_BOX},      {108, "Button", 0x4, TVX_KIND_RADIO_BUTTON},
    {109, "Button", 0x9, TVX_KIND_RADIO_BUTTON},   {110, "Button", 0x7, TVX_KIND_GROUP_BOX},
    {111, "Button", 0x8, TVX_KIND_USER_BUTTON},    {112, "Button", 0xA, TVX_KIND_NONE},
    {113, "Button", 0xC, TVX_KIND_NONE},           {114, "Edit", 0x800, TVX_KIND_EDIT},
    {115, "ComboBox", 0x1, TVX_KIND_SIMPLE_COMBO}, {116, "ComboBox", 0x2, TVX_KIND_DROP_COMBO},
    {117, "ComboBox", 0x3, TVX_KIND_LIST_COMBO},   {118, "ComboBox", 0x0, TVX_KIND_NONE},
    {119, "ComboLBox", 0x0, TVX_KIND_COMBO_LIST},  {120, "ListBox", 0x0, TVX_KIND_LIST_BOX},
    {121, "Static", 0x0, TVX_KIND_STATIC_TEXT},    {122, "Static", 0x2, TVX_KIND_STATIC_TEXT},
    {123, "Static", 0xB, TVX_KIND_STATIC_TEXT},    {124, "Static", 0xC, TVX_KIND_STATIC_TEXT},
    {125, "Static", 0x3, TVX_KIND_STATIC_ICON},    {126, "Static", 0xE, TVX_KIND_STATIC_BITMAP},
    {127, "Static", 0x5, TVX_KIND_STATIC_RECT},    {128, "Static", 0x8, TVX_KIND_STATIC_FRAME},
    {129, "Static", 0x10, TVX_KIND_NONE},          {130, "Static", 0x2000, TVX_KIND_NONE},
    {131, "Static", 0x200, TVX_KIND_STATIC_TEXT},  {132, "SPR32X30_SpreadSheet", 0, TVX_KIND_SPREADSHEET},
    {133, "msctls_updown32", 0, TVX_KIND_SPIN},    {134, "SysTreeView32", 0, TVX_KIND_TREE},
    {135, "RICHEDIT", 0x4, TVX_KIND_RICH_EDIT},    {136, "msctls_trackbar32", 0, TVX_KIND_TRACKBAR},
    {137, "button", 0x3, TVX_KIND_CHECK_BOX},      {138, "SomethingElse", 0, TVX_KIND_NONE},
};

// Builds one text with both templates and registers it once per process, however many tests call
// it. It returns void because ASSERT_TRUE needs that; a failed registration leaves only this
// function, before the strings are set, and later calls do not try again.
void RegisterTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  std::string text = "DIALOG 7701 0 0 100 420 \"Kinds\"\n";
  int y = 0;
  for (const KindCase& k : kKinds) {
    // 0x50000000 is WS_CHILD and WS_VISIBLE, so a check box row with style 0x3 is written as the
    // decimal value of 0x50000003.
    text += "  CONTROL " + std::to_string(k.id) + " \"" + k.className + "\" " + std::to_string(0x50000000u | k.style) +
            " \"x\" 0 " + std::to_string(y) + " 40 10\n";
    // Rows are 10 high and 11 apart, so the 38 rows end at 37 * 11 + 10 = 417, inside the dialog's
    // height of 420. More rows need a taller template.
    y += 11;
  }
  text += "END\n";
  // A form: a labelled edit, a text with a string and one without, OK and Cancel.
  text +=
      "DIALOG 7702 0 0 200 100 \"Form\"\n"
      "  CONTROL 7710 \"Static\" 0x50000000 \"Malt fra malen\" 5 5 80 10\n"
      "  CONTROL 7711 \"Static\" 0x50000000 \"Beholdes\" 5 20 80 10\n"
      "  CONTROL 7712 \"Edit\" 0x50810000 \"\" 90 5 60 12\n"
      "  CONTROL 7713 \"Edit\" 0x50810000 \"\" 90 20 60 12\n"
      "  CONTROL 1 \"Button\" 0x50010001 \"OK\" 90 80 50 14\n"
      "  CONTROL 2 \"Button\" 0x50010000 \"Avbryt\" 145 80 50 14\n"
      "END\n";
  ASSERT_TRUE(TvxRegisterResourceText(text));
  // Only 7710 and 7712 get a string. 7711 and 7713 must stay without one, since the tests use them
  // for the fallback cases.
  tvx::SetString(7710, "Tekst fra tabellen");
  tvx::SetString(7712, "Lengde av spennet");
}

TEST(ControlKinds, EachClassAndStyleGivesItsKind) {
  RegisterTemplates();
  CDialog dialog(kKindsDialog);
  ASSERT_TRUE(dialog.Create(nullptr));
  for (const KindCase& k : kKinds) {
    CWnd* child = dialog.GetDlgItem(k.id);
    // Stops at a missing child, because the kind is asked of the pointer on the next line.
    ASSERT_NE(child, nullptr) << k.id;
    EXPECT_EQ(GetControlKind(child), k.kind) << k.className << " style " << std::hex << k.style;
  }
  dialog.DestroyWindow();
}

// A wrapper that records what its container sends and answers as told.
class CProbeWrapper : public CTvxControlWrapper {
 public:
  // Installs one handler for each listed message. The lambda copies the message number but keeps a
  // pointer to this object, so a probe must not be copied or moved once it is built.
  CProbeWrapper() {
    for (UINT m : {TVX_MSG_VALIDATE_STORE, TVX_MSG_COMMIT, TVX_MSG_SHOW_VALUES, TVX_MSG_CONNECT,
                   TVX_MSG_CALC_STATE_CHANGED, TVX_MSG_BIND})
      OnMessage(m, [this, m](WPARAM wParam, LPARAM) -> LRESULT {
        // Recorded before onCommit runs, so the outer commit is already in the list when a nested
        // one is tried.
        received.push_back({m, wParam});
        // The silent flag has to be read while the message is being handled, since ValidateAll
        // restores the earlier value before it returns.
        if (m == TVX_MSG_VALIDATE_STORE) silentSeen = IsSilentValidation();
        if (m == TVX_MSG_COMMIT && onCommit) onCommit();
        return m == TVX_MSG_VALIDATE_STORE || m == TVX_MSG_COMMIT ? answer : 1;
      });
  }
  std::vector<std::pair<UINT, WPARAM>> received;
  std::function<void()> onCommit;
  // Returned for validation and commit only. For validation 0 means accepted and 1 means refused;
  // the other messages always get 1.
  LRESULT answer = 0;
  bool silentSeen = false;
};

// A program dialog that wraps its edits itself and leaves the rest to the base.
class CProbeDialog : public CTvxDialog {
 public:
  // The handler is installed in the constructor because the children are wrapped during Create.
  // Controls other than edits go on to the base handler, which is how the push buttons still get
  // their ordinary wrappers.
  explicit CProbeDialog(bool gridOption = true) : CTvxDialog(kFormDialog, gridOption, nullptr) {
    OnMessage(TVX_MSG_CREATE_WRAPPER, [this](WPARAM id, LPARAM child) -> LRESULT {
      auto* wnd = reinterpret_cast<CWnd*>(child);
      if (GetControlKind(wnd) != TVX_KIND_EDIT) return CallBaseHandler(id, child);
      auto* probe = new CProbeWrapper;
      probe->AttachWindow(wnd, this);
      probes[static_cast<int>(id)] = probe;
      return reinterpret_cast<LRESULT>(probe);
    });
  }
  // Plain pointers for lookup by control id. Nothing here deletes them or empties the map when the
  // window goes, so use them only while the dialog exists.
  std::map<int, CProbeWrapper*> probes;
};

// Gives each test its own created dialog. A test may destroy the window itself, as the first one
// does; TearDown then calls DestroyWindow a second time.
class FormData : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTemplates();
    ASSERT_TRUE(m_dialog.Create(nullptr));
  }
  void TearDown() override { m_dialog.DestroyWindow(); }
  CTvxFormData& Form() { return m_dialog.GetFormData(); }
  // Uses at(), so an id that was never wrapped as an edit throws instead of adding a null entry.
  CProbeWrapper& Probe(int id) { return *m_dialog.probes.at(id); }
  CProbeDialog m_dialog;
};

TEST_F(FormData, WrappingKeepsTheContainersAnswersAndArmsAgainAfterDestruction) {
  EXPECT_FALSE(Form().HasFlag(TVX_FORM_WRAP_PENDING));
  // The two edits (the dialog's own wrappers) and the push buttons OK and Avbryt.
  ASSERT_EQ(Form().GetWrappers().size(), 4u);
  EXPECT_EQ(Form().FindControl(7712), &Probe(7712));
  EXPECT_EQ(Probe(7712).GetContainerKind(), TVX_CONTAINER_DIALOG);
  // The child's own id reaches the wrapper; GetDlgItem finds the wrapper.
  EXPECT_EQ(m_dialog.GetDlgItem(7713), &Probe(7713));
  EXPECT_EQ(Form().FindControl(7710), nullptr);
  m_dialog.DestroyWindow();
  // The form data outlives the window: it can still be asked here, with its list empty and the
  // pending flag set again for another wrapping.
  EXPECT_TRUE(Form().HasFlag(TVX_FORM_WRAP_PENDING));
  EXPECT_TRUE(Form().GetWrappers().empty());
}

TEST_F(FormData, StaticTextsShowTheStringOfTheirIdOrKeepTheTemplateText) {
  EXPECT_EQ(m_dialog.GetDlgItemText(7710), "Tekst fra tabellen");
  EXPECT_EQ(m_dialog.GetDlgItemText(7711), "Beholdes");
}

TEST_F(FormData, ContainerAnswersItsFlagsAndSetsTheChangedFlag) {
  struct Case {
    UINT question;
    int flag;
  };
  for (const Case& c :
       {Case{TVX_MSG_IS_COMMITTING, TVX_FORM_COMMITTING}, Case{TVX_MSG_IS_COMMIT_WITHOUT_STORE, TVX_FORM_NO_STORE},
        Case{TVX_MSG_IS_SILENT_VALIDATION, TVX_FORM_SILENT}, Case{TVX_MSG_IS_CHANGED, TVX_FORM_CHANGED}}) {
    Form().SetFlag(c.flag, false);
    EXPECT_EQ(m_dialog.SendMessage(c.question), 0) << std::hex << c.question;
    Form().SetFlag(c.flag, true);
    EXPECT_EQ(m_dialog.SendMessage(c.question), 1) << std::hex << c.question;
    // Cleared again so that the next question is not answered by a flag left over from this one.
    Form().SetFlag(c.flag, false);
  }
  // The first parameter carries the new state: 1 sets the changed flag and 0 clears it.
  m_dialog.SendMessage(TVX_MSG_DATA_CHANGED, 1, 0);
  EXPECT_TRUE(Form().HasFlag(TVX_FORM_CHANGED));
  m_dialog.SendMessage(TVX_MSG_DATA_CHANGED, 0, 0);
  EXPECT_FALSE(Form().HasFlag(TVX_FORM_CHANGED));
  EXPECT_EQ(m_dialog.SendMessage(TVX_MSG_REJECT_KEY), 1);
}

TEST_F(FormData, CommitPassesTheWithoutStoringFlagAndRefusesANestedCommit) {
  CProbeWrapper& edit = Probe(7712);
  // Starts at -1, a value no expectation accepts, so the test also fails if the nested commit is
  // never sent.
  LRESULT nested = -1;
  size_t receivedInside = 0;
  // Runs inside the outer commit, while the container's guard is up, and asks the same dialog to
  // commit the other edit. The nested request must come back as 1 without reaching that edit's
  // wrapper.
  edit.onCommit = [&] {
    nested = m_dialog.SendMessage(TVX_MSG_COMMIT, 0, reinterpret_cast<LPARAM>(&Probe(7713)));
    receivedInside = Probe(7713).received.size();
  };
  edit.answer = 0;
  Form().SetFlag(TVX_FORM_NO_STORE, true);
  EXPECT_EQ(m_dialog.SendMessage(TVX_MSG_COMMIT, 0, reinterpret_cast<LPARAM>(&edit)), 0);
  ASSERT_EQ(edit.received.size(), 1u);
  // The test sent 0 as the first parameter; the 1 seen here was put in by the container from its
  // flag for committing without storing.
  EXPECT_EQ(edit.received[0], (std::pair<UINT, WPARAM>{TVX_MSG_COMMIT, 1}));
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(receivedInside, 0u);
  // The guard is down again, also after a refusal.
  EXPECT_FALSE(Form().HasFlag(TVX_FORM_COMMITTING));
  // Removed so that the second commit is a plain one with no nested request inside it.
  edit.onCommit = nullptr;
  edit.answer = 1;
  Form().SetFlag(TVX_FORM_NO_STORE, false);
  EXPECT_EQ(m_dialog.SendMessage(TVX_MSG_COMMIT, 0, reinterpret_cast<LPARAM>(&edit)), 1);
  EXPECT_EQ(edit.received.back(), (std::pair<UINT, WPARAM>{TVX_MSG_COMMIT, 0}));
  EXPECT_FALSE(Form().HasFlag(TVX_FORM_COMMITTING));
}

TEST_F(FormData, ValidateAllReportsARefusalAndPutsTheSilentFlagBack) {
  struct Case {
    bool silent;
    bool flagBefore;
    LRESULT refusal;
  };
  // The second case, for example, starts with the flag set and lets 7713 answer 1:
  // ValidateAll(true) must return false, 7712 must have seen silent validation, and the flag must
  // still be set afterwards. The third starts with the flag set but validates aloud, so the flag
  // has to go down and come back.
  for (const Case& c : {Case{true, false, 0}, Case{true, true, 1}, Case{false, true, 0}, Case{false, false, 1}}) {
    Form().SetFlag(TVX_FORM_SILENT, c.flagBefore);
    Probe(7713).answer = c.refusal;
    EXPECT_EQ(Form().ValidateAll(c.silent), c.refusal == 0);
    EXPECT_EQ(Probe(7712).silentSeen, c.silent);
    EXPECT_EQ(Form().HasFlag(TVX_FORM_SILENT), c.flagBefore);
  }
}

TEST_F(FormData, CalculationStateReachesTheControlsOnlyAfterAResultMaskWasAnnounced) {
  auto stateMessages = [&] {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise, so other recorded messages do not disturb
    // the count.
    for (auto& m : Probe(7712).received) n += m.first == TVX_MSG_CALC_STATE_CHANGED;
    return n;
  };
  m_dialog.SendMessage(TVX_MSG_CALC_STATE_CHANGED, 6, 0);
  EXPECT_EQ(stateMessages(), 0u);
  m_dialog.SendMessage(TVX_MSG_RESULT_MASK, 2, 0);
  m_dialog.SendMessage(TVX_MSG_RESULT_MASK, 4, 0);
  // Announced masks accumulate: 2 and then 4 give 2 | 4 = 6, where replacing the mask would leave
  // 4.
  EXPECT_EQ(Form().m_nResultMask, 6);
  m_dialog.SendMessage(TVX_MSG_CALC_STATE_CHANGED, 6, 0);
  ASSERT_EQ(stateMessages(), 1u);
  EXPECT_EQ(Probe(7712).received.back(), (std::pair<UINT, WPARAM>{TVX_MSG_CALC_STATE_CHANGED, 6}));
}

TEST_F(FormData, RefreshAndReconnectReachEveryWrapper) {
  // The form has four wrappers, but the expected result is 2, matching the two probes that answer
  // 1 to the request to show values.
  EXPECT_EQ(Form().RefreshControls(), 2);
  m_dialog.SendMessage(TVX_MSG_CONNECT);
  for (int id : {7712, 7713}) {
    // The exact count also shows that none of the messages a probe records arrived while the
    // dialog was being created.
    ASSERT_EQ(Probe(id).received.size(), 2u);
    EXPECT_EQ(Probe(id).received[0].first, TVX_MSG_SHOW_VALUES);
    EXPECT_EQ(Probe(id).received[1].first, TVX_MSG_CONNECT);
  }
}

TEST_F(FormData, ToolTipOfAControlIsTheStringOfItsId) {
  // The first pair names its type so that the list's element type can be deduced for the others.
  // Id 7713 has no string and 0 is no control; both must give an empty tip.
  for (auto [id, tip] : {std::pair<UINT, std::string>{7712, "Lengde av spennet"}, {7713, ""}, {0, ""}}) {
    // Made anew in each round, so a tip from the previous id cannot be mistaken for this one's.
    NMTTDISPINFO info;
    info.hdr.idFrom = id;
    info.hdr.code = TTN_NEEDTEXT;
    m_dialog.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.text, tip) << id;
  }
}

TEST(FormDataGridOption, TheDialogsSecondArgumentSetsOrClearsIt) {
  // The option is set by the constructor alone, so no window is created here.
  EXPECT_TRUE(CProbeDialog(true).GetFormData().HasFlag(TVX_FORM_GRID_OPTION));
  EXPECT_FALSE(CProbeDialog(false).GetFormData().HasFlag(TVX_FORM_GRID_OPTION));
  EXPECT_EQ(CTvxFormData().m_nFlags, 9);
}

TEST_F(ShellTest, FocusedControlsShowTheirPromptWhileThePromptOptionIsOn) {
  CTvxPilvoApp& app = Start();
  RegisterTemplates();
  CProbeDialog dialog;
  ASSERT_TRUE(dialog.Create(app.GetMainFrame()));
  // Puts a marker text in the status line before sending the focus message. A prompt that was
  // written can thus be told from a status line left untouched.
  auto prompt = [&](int id) {
    app.GetMainFrame()->SetMessageText(0, "før", false);
    dialog.SendMessage(TVX_MSG_CONTROL_FOCUS, static_cast<WPARAM>(id), 1);
    return app.GetMainFrame()->GetStatusText();
  };
  // With the value 4 the prompts are shown, and with 0 the marker text stays.
  app.m_nOptionFlags = 4;
  // The standard buttons OK .. No have the framework's prompts; other ids
  // their own string, or the idle prompt when there is none.
  const std::pair<int, UINT> cases[] = {{1, 27062}, {2, 27063},   {3, 27064},
                                        {4, 27065}, {5, 27066},   {6, 27067},
                                        {7, 27068}, {7712, 7712}, {7713, IDS_TVX_IDLE_PROMPT}};
  for (auto [id, stringId] : cases) EXPECT_EQ(prompt(id), TvxLoadString(stringId)) << id;
  // The loop compares loaded strings with each other, which would also hold if both were empty;
  // this literal ties one of them to its real text.
  EXPECT_EQ(TvxLoadString(27062), "Svar bekreftende, lukk vinduet og lagre eventuelle endringer");
  app.m_nOptionFlags = 0;
  EXPECT_EQ(prompt(1), "før");
  // Destroying the wrappers shows the idle prompt again while prompts are on.
  app.m_nOptionFlags = 4;
  // The marker is set again so that the idle prompt found after DestroyWindow must have been
  // written by the destruction itself.
  app.GetMainFrame()->SetMessageText(0, "før", false);
  dialog.DestroyWindow();
  EXPECT_EQ(app.GetMainFrame()->GetStatusText(), TvxLoadString(IDS_TVX_IDLE_PROMPT));
}

}  // namespace
}  // namespace shelltest
