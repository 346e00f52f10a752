// The main frame's colour brushes and the colours command, the answer to
// changed system settings, and finding a document template by its frame and
// view classes.
#include <gtest/gtest.h>

#include <optional>

#include "framework/records/country_settings.h"
#include "framework/shell/app.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/inifile_backend.h"
#include "platform/core/profile.h"
#include "platform/ui/dc.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {

// A spanframe document that keeps the hints of its view updates.
class HintLogDocument : public CTvxPilvoDoc {
  // The runtime class is all the document template in ColourApp gets, so the document must be
  // creatable from it without a constructor call here.
  TVX_DECLARE_DYNCREATE(HintLogDocument)
 public:
  // The hint is kept first and the call then goes on to the base class, so the views are updated
  // as they are for an ordinary document.
  void UpdateAllViews(CObject* sender, std::intptr_t hint, CObject* object) override {
    hints.push_back(hint);
    CTvxPilvoDoc::UpdateAllViews(sender, hint, object);
  }
  std::vector<std::intptr_t> hints;
};
TVX_IMPLEMENT_DYNCREATE(HintLogDocument, CTvxPilvoDoc)

namespace {

// A COLORREF holds red in its low byte and blue in its third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;

// spanframe whose colours a test can change, and whose documents log hints.
class ColourApp : public CTvxPilvoApp {
 public:
  // The path is set in the constructor so that it is in place before InitInstance runs.
  ColourApp() { m_strExecutablePath = "/opt/kalvx/bin/spanframe"; }
  bool InitInstance() override {
    if (!CTvxPilvoApp::InitInstance()) return false;
    // The templates of the normal start-up go first; with this one alone left, ID_FILE_NEW can
    // only make a HintLogDocument, which the tests downcast to.
    DestroyDocTemplates();
    AddDocTemplate(
        new CTvxMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(HintLogDocument), nullptr, RUNTIME_CLASS(CTvxView)));
    return true;
  }
  COLORREF GetHelpBackColour() override { return help; }
  COLORREF GetReadOnlyBackColour() override { return readOnly; }
  COLORREF GetMarkedBackColour() override { return marked; }
  // Three different colours, so a brush that took its colour from the wrong getter fails the
  // comparison.
  COLORREF help = kRed;
  COLORREF readOnly = kGreen;
  COLORREF marked = kBlue;
};

struct Brushes {
  // An absent brush is nullopt, which compares unequal to any colour, black (0) included.
  std::optional<COLORREF> help, readOnly, marked;
};

std::optional<COLORREF> ColourOf(CBrush* brush) {
  if (!brush) return std::nullopt;
  return brush->GetLogBrush().lbColor;
}

// Asking has an effect: a getter makes its brush if there is none yet, so a call with its result
// dropped serves to fix the present colours.
Brushes BrushesOf(CTvxMDIFrameWnd& frame) {
  return {ColourOf(frame.GetHelpBackBrush()), ColourOf(frame.GetReadOnlyBackBrush()),
          ColourOf(frame.GetMarkedBackBrush())};
}

class FrameServicesTest : public ShellTest {
 protected:
  // The fixture's m_app owns the application from before InitInstance, as it does for one made by
  // Start.
  ColourApp& StartColourApp() {
    auto* app = new ColourApp;
    m_app.reset(app);
    EXPECT_TRUE(app->InitInstance());
    return *app;
  }
};

// ---- brushes and the colours command

TEST_F(FrameServicesTest, BrushesTakeTheApplicationColoursOnFirstUse) {
  ColourApp& app = StartColourApp();
  const Brushes b = BrushesOf(*app.GetMainFrame());
  EXPECT_EQ(b.help, kRed);
  EXPECT_EQ(b.readOnly, kGreen);
  EXPECT_EQ(b.marked, kBlue);
}

TEST_F(FrameServicesTest, ColoursCommandRebuildsTheBrushesFromTheChangedColours) {
  ColourApp& app = StartColourApp();
  CTvxMDIFrameWnd& frame = *app.GetMainFrame();
  // Makes the three brushes with the old colours; without this they would be made after the change
  // and the test would prove nothing.
  BrushesOf(frame);
  // The colours are rotated so that each brush has to change: red to blue, green to red, blue to
  // green.
  app.help = kBlue;
  app.readOnly = kRed;
  app.marked = kGreen;
  // Made once, a brush keeps its colour until the colours are refreshed.
  EXPECT_EQ(BrushesOf(frame).readOnly, kGreen);

  // Cancelled or not, the colours dialog leaves the brushes made anew.
  DialogScript cancel([](CDialog&) { return IDCANCEL; });
  // The scripted answer is IDCANCEL, so the new brushes below cannot come from an accepted dialog.
  ASSERT_TRUE(frame.ExecuteMenuCommand(ID_TVX_COLOURS));
  const Brushes b = BrushesOf(frame);
  EXPECT_EQ(b.help, kBlue);
  EXPECT_EQ(b.readOnly, kRed);
  EXPECT_EQ(b.marked, kGreen);
}

TEST_F(FrameServicesTest, DeletedBrushesAreMadeAgainWhenAskedFor) {
  ColourApp& app = StartColourApp();
  CTvxMDIFrameWnd& frame = *app.GetMainFrame();
  // The brushes exist with marked as blue before they are deleted; red afterwards shows that a new
  // one was made and not the old one handed out.
  ASSERT_TRUE(frame.CreateBrushes());
  frame.DeleteBrushes();
  app.marked = kRed;
  EXPECT_EQ(BrushesOf(frame).marked, kRed);
}

// ---- changed system settings

// Writes a regional setting and reads the defaults back when it goes.
class IntlSetting {
 public:
  // Only the pointer is kept, and the destructor uses it again, so the key must outlive the
  // object; the tests pass literals.
  IntlSetting(const char* key, const char* value) : m_key(key) {
    // This changes the stored value only. The settings in memory keep the old one until something
    // rereads them, which is what the tests watch for.
    EXPECT_TRUE(tvx::IniWriteValue(TvxWinIniPath(), "Intl", m_key, value, tvx::IniFlavour::Store));
  }
  ~IntlSetting() {
    // The key is taken out before the settings are reread; the other way round the test's value
    // would stay in memory for the tests that follow.
    tvx::IniWriteValue(TvxWinIniPath(), "Intl", m_key, std::nullopt, tvx::IniFlavour::Store);
    TvxCountrySettings().ReadIntlSettings();
  }

 private:
  const char* m_key;
};

// A section name as it comes with the settings change, which may be null, and whether it must lead
// to a reread.
struct SettingsChangeCase {
  const char* section;
  bool regional;
};

class SettingsChangeTest : public FrameServicesTest, public ::testing::WithParamInterface<SettingsChangeCase> {};

TEST_P(SettingsChangeTest, RegionalSectionRereadsTheSettingsAndUpdatesTheActiveDocument) {
  ColourApp& app = StartColourApp();
  CTvxMDIFrameWnd& frame = *app.GetMainFrame();
  ASSERT_TRUE(frame.ExecuteMenuCommand(ID_FILE_NEW));
  auto* doc = DynamicDowncast<HintLogDocument>(frame.GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  // Creating the document may have logged hints already; only those caused by the settings change
  // are to be counted.
  doc->hints.clear();
  const std::string before = TvxCountrySettings().GetDecimalSeparator();
  // The new value always differs from the present one ("." becomes ",", anything else becomes
  // "."), so a reread shows whatever the defaults are.
  IntlSetting decimal("sDecimal", before == "." ? "," : ".");

  frame.OnWinIniChange(GetParam().section);

  const bool reread = TvxCountrySettings().GetDecimalSeparator() != before;
  EXPECT_EQ(reread, GetParam().regional);
  // A regional change gives exactly one update, with hint 0; another section gives none at all.
  EXPECT_EQ(doc->hints, GetParam().regional ? std::vector<std::intptr_t>{0} : std::vector<std::intptr_t>{});
}

// The name is compared without regard to case, a null section counts as regional, and "Intl2"
// shows that the whole name must match and not just its beginning.
INSTANTIATE_TEST_SUITE_P(Sections, SettingsChangeTest,
                         ::testing::Values(SettingsChangeCase{"Intl", true}, SettingsChangeCase{"intl", true},
                                           SettingsChangeCase{nullptr, true}, SettingsChangeCase{"Windows", false},
                                           SettingsChangeCase{"Intl2", false}));

TEST_F(FrameServicesTest, SettingsChangeWithoutADocumentOnlyRereadsTheSettings) {
  ColourApp& app = StartColourApp();
  // No file is opened or created here, so the reread has to manage without a document to update.
  ASSERT_EQ(app.GetMainFrame()->GetActiveDocument(), nullptr);
  const std::string before = TvxCountrySettings().GetDecimalSeparator();
  IntlSetting decimal("sDecimal", before == "." ? "," : ".");
  app.GetMainFrame()->OnWinIniChange("Intl");
  EXPECT_NE(TvxCountrySettings().GetDecimalSeparator(), before);
}

// ---- templates by frame and view class

TEST_F(FrameServicesTest, FindDocTemplateAnswersTheFirstTemplateOfTheClasses) {
  CTvxPilvoApp& app = Start();
  auto* frameView = new CTvxMultiDocTemplate(7, RUNTIME_CLASS(CTvxPilvoDoc), RUNTIME_CLASS(CTvxMDIChildWnd),
                                             RUNTIME_CLASS(CTvxEmptyView));
  auto* frameOnly =
      new CTvxMultiDocTemplate(8, RUNTIME_CLASS(CTvxPilvoDoc), RUNTIME_CLASS(CTvxMDIChildWnd), RUNTIME_CLASS(CTvxView));
  // Has the same classes as frameView and is added after it, so a search that answered the last
  // match would return this one.
  auto* again = new CTvxMultiDocTemplate(9, RUNTIME_CLASS(CTvxPilvoDoc), RUNTIME_CLASS(CTvxMDIChildWnd),
                                         RUNTIME_CLASS(CTvxEmptyView));
  app.AddDocTemplate(frameView);
  app.AddDocTemplate(frameOnly);
  app.AddDocTemplate(again);
  // The template from the application's own start-up, which stands ahead of the three added here.
  CTvxMultiDocTemplate* mainTemplate = app.GetFirstDocTemplate();

  struct Case {
    const CRuntimeClass* frame;
    const CRuntimeClass* view;
    CTvxMultiDocTemplate* expected;
  };
  // Both classes must match: a known view class under the wrong frame class finds nothing, and a
  // null view class is no wildcard.
  const Case cases[] = {
      {RUNTIME_CLASS(CTvxMDIChildWnd), RUNTIME_CLASS(CTvxEmptyView), frameView},
      {RUNTIME_CLASS(CTvxMDIChildWnd), RUNTIME_CLASS(CTvxView), frameOnly},
      {mainTemplate->GetFrameClass(), mainTemplate->GetViewClass(), mainTemplate},
      {RUNTIME_CLASS(CTvxView), RUNTIME_CLASS(CTvxEmptyView), nullptr},
      {RUNTIME_CLASS(CTvxMDIChildWnd), nullptr, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app.FindDocTemplate(c.frame, c.view), c.expected)
        << (c.frame ? c.frame->m_lpszClassName : "null") << " / " << (c.view ? c.view->m_lpszClassName : "null");
}

}  // namespace
}  // namespace shelltest
