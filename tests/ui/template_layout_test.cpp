// Dialog templates laid out as Win32 lays them out: radio groups by
// WS_GROUP, group boxes that let clicks through, combo boxes at their own
// height, mnemonics of static texts, alignment, tab order, up-down controls.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "tests/ui/ui_test_support.h"

namespace {

const char kSettings[] = R"(DIALOG 966 0 0 200 120 "Oppsett"
  CONTROL 20 "Button" 0x50000007 "Opplegg" 5 5 190 50
  CONTROL 21 "Button" 0x50030009 "&Fri" 10 15 60 10
  CONTROL 22 "Button" 0x50000009 "F&ast" 10 27 60 10
  CONTROL 23 "Button" 0x50030009 "&Ja" 100 15 60 10
  CONTROL 24 "Button" 0x50000009 "&Nei" 100 27 60 10
  CONTROL 25 "Static" 0x50000000 "Sikker && rask" 5 60 90 10
  CONTROL 26 "Static" 0x50000000 "&Lengde:" 5 75 40 10
  CONTROL 27 "Edit" 0x50810082 "" 50 73 50 12
  CONTROL 28 "msctls_updown32" 0x50000032 "" 100 73 10 12
  CONTROL 29 "ComboBox" 0x50210003 "" 120 73 60 80
  CONTROL 1 "Button" 0x50010001 "OK" 145 100 50 14
END
)";

class Settings : public CDialog {
 public:
  Settings() : CDialog(966) {
    OnMessage(WM_VSCROLL, [this](WPARAM w, LPARAM) -> LRESULT {
      if (LOWORD(w) == SB_THUMBPOSITION) scrolled.push_back(static_cast<int>(HIWORD(w)));
      return 0;
    });
  }
  bool OnNotify(WPARAM, LPARAM l, LRESULT* result) override {
    auto* nm = reinterpret_cast<NMUPDOWN*>(l);
    if (nm->hdr.code != UDN_DELTAPOS) return false;
    *result = nm->iPos + nm->iDelta > 2 ? 1 : 0;  // at most 2
    return true;
  }
  bool Checked(int id) const { return static_cast<QAbstractButton*>(GetDlgItem(id)->GetWidget())->isChecked(); }
  void Click(int id) { static_cast<QAbstractButton*>(GetDlgItem(id)->GetWidget())->click(); }
  std::vector<int> scrolled;
};

class TemplateLayout : public UiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TvxRegisterResourceText(kSettings));
    ASSERT_TRUE(dialog.Create(nullptr));
  }
  void TearDown() override {
    dialog.DestroyWindow();
    UiTest::TearDown();
  }
  QWidget* W(int id) { return dialog.GetDlgItem(id)->GetWidget(); }
  Settings dialog;
};

TEST_F(TemplateLayout, RadioButtonsAreExclusiveWithinTheirGroupOnly) {
  const struct {
    int click;
    std::vector<int> checked;
  } steps[] = {
      {21, {21}},
      {23, {21, 23}},
      {22, {22, 23}},
      {24, {22, 24}},
  };
  for (const auto& s : steps) {
    dialog.Click(s.click);
    for (int id : {21, 22, 23, 24}) {
      const bool expected = std::find(s.checked.begin(), s.checked.end(), id) != s.checked.end();
      EXPECT_EQ(dialog.Checked(id), expected) << "after " << s.click << ", button " << id;
    }
  }
}

TEST_F(TemplateLayout, AGroupBoxLetsClicksThroughToTheControlsInIt) {
  // The group box comes first in the template, so it lies on top.
  EXPECT_EQ(dialog.GetWindow(GW_CHILD), dialog.GetDlgItem(20));
  for (int id : {21, 22, 23, 24}) {
    const QPoint centre = W(id)->geometry().center();
    EXPECT_EQ(dialog.GetWidget()->childAt(centre), W(id)) << id;
  }
}

// The first row of the picture, from the top, that differs from its top-left
// pixel in column x; -1 when none does.
int FirstMarkedRow(const QImage& picture, int x, int fromRow = 0) {
  const QRgb background = picture.pixel(0, 0);
  for (int y = fromRow; y < picture.height(); ++y)
    if (picture.pixel(x, y) != background) return y;
  return -1;
}

// Win32 draws a group box's top line through the middle of its title, and
// templates place the first control ten or twelve units below the box's top;
// Qt's styles draw the line below the title, across that control. The frame
// clears the controls, the title stands on the line, and nothing moves.
TEST_F(TemplateLayout, AGroupBoxFrameRunsThroughItsTitleClearOfTheFirstControl) {
  QWidget* box = W(20);
  EXPECT_EQ(box->geometry(), QRect(TvxDialogUnitsToPixelsX(5), TvxDialogUnitsToPixelsY(5), TvxDialogUnitsToPixelsX(190),
                                   TvxDialogUnitsToPixelsY(50)));
  EXPECT_EQ(W(21)->y(), TvxDialogUnitsToPixelsY(15));
  const QImage picture = box->grab().toImage();
  const int textHeight = QFontMetrics(box->font()).height();
  // The top line, right of the title.
  const int line = FirstMarkedRow(picture, picture.width() - 20);
  ASSERT_GE(line, 0);
  EXPECT_LE(line, textHeight / 2 + 1);
  for (int id : {21, 23}) EXPECT_GE(W(id)->y() - box->y() - line, 4) << id;
  // The left line starts at the same height, and the title's letters reach
  // above it.
  EXPECT_EQ(FirstMarkedRow(picture, 0, 1), line);
  bool titleAboveLine = false;
  const int titleWidth = QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("Opplegg"));
  for (int x = 1; x < titleWidth + textHeight && !titleAboveLine; ++x) {
    const int row = FirstMarkedRow(picture, x);
    titleAboveLine = row >= 0 && row < line;
  }
  EXPECT_TRUE(titleAboveLine);
}

TEST_F(TemplateLayout, CombosTakeTheirOwnHeightAndTextsTheirAlignmentAndMnemonics) {
  auto* combo = static_cast<QComboBox*>(W(29));
  EXPECT_EQ(combo->height(), combo->sizeHint().height());  // not the 80 units of its list
  EXPECT_TRUE(static_cast<QLineEdit*>(W(27))->alignment() & Qt::AlignRight);
  // "&Lengde:" moves to the edit after it; "&&" is one ampersand shown.
  EXPECT_EQ(static_cast<QLabel*>(W(26))->buddy(), W(27));
  EXPECT_NE(static_cast<QLabel*>(W(25))->buddy(), nullptr);
  EXPECT_EQ(dialog.FindCutTexts(), std::vector<std::string>{});
  // Tab goes in template order and passes over what has no tab stop.
  EXPECT_EQ(W(21)->nextInFocusChain(), W(23));
  EXPECT_EQ(W(27)->nextInFocusChain(), W(29));
  EXPECT_EQ(W(20)->focusPolicy(), Qt::NoFocus);
}

TEST_F(TemplateLayout, AnUpDownControlAsksBeforeEachStepAndShowsItsPositionInItsBuddy) {
  auto* spin = dialog.GetControl(28);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->GetBuddy(), dialog.GetDlgItem(27));
  spin->SetRange32(0, 10);
  spin->SetPos32(0);
  for (int i = 0; i < 4; ++i) spin->Step(+1);
  EXPECT_EQ(spin->GetPos32(), 2);  // the third step was refused
  EXPECT_EQ(dialog.GetDlgItemText(27), "2");
  EXPECT_EQ(dialog.scrolled, (std::vector<int>{1, 2}));
  spin->Step(-1);
  EXPECT_EQ(spin->GetPos32(), 1);
}

TEST_F(TemplateLayout, AnEditAnswersTheEditMessages) {
  CWnd* edit = dialog.GetDlgItem(27);
  edit->SetWindowText("12,5");
  edit->SendMessage(EM_SETMODIFY, 0);
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
    const char* text;
  } steps[] = {
      {EM_SETSEL, 0, -1, 0, "12,5"},
      {EM_GETSEL, 0, 0, MAKELPARAM(0, 4), "12,5"},
      {EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("7"), 0, "7"},
      {EM_GETMODIFY, 0, 0, 1, "7"},
      {EM_CANUNDO, 0, 0, 1, "7"},
      {WM_UNDO, 0, 0, 1, "12,5"},
      {EM_SETSEL, 1, 3, 0, "12,5"},
      {WM_CLEAR, 0, 0, 0, "15"},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(edit->SendMessage(s.message, s.wParam, s.lParam), s.answer) << std::hex << s.message;
    EXPECT_EQ(edit->GetWindowText(), s.text) << std::hex << s.message;
  }
}

TEST_F(TemplateLayout, AWrapperSubclassesAControlByItsId) {
  CWnd wrapper;
  ASSERT_TRUE(wrapper.SubclassDlgItem(27, &dialog));
  EXPECT_EQ(dialog.GetDlgItem(27), &wrapper);
  wrapper.SetWindowText("3");
  EXPECT_EQ(static_cast<QLineEdit*>(wrapper.GetWidget())->text().toStdString(), "3");
  EXPECT_EQ(wrapper.SendMessage(EM_GETSEL), MAKELPARAM(1, 1));  // handled by the edit behind it
  EXPECT_FALSE(CWnd().SubclassDlgItem(12345, &dialog));
}

}  // namespace
