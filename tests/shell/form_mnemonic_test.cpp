// A static text's "&" marks the mnemonic of the control after it in every
// window built from a dialog template (form views and dialog bars as well
// as dialogs): the label never shows the ampersand, "&&" shows one, and the
// mnemonic moves the focus to the next control that takes it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <memory>

#include "framework/shell/alpha_views.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/ui/dialog_bar.h"
#include "platform/ui/ui_resources.h"

namespace {

constexpr UINT kLabels = 29975;
const char kTemplates[] = R"(DIALOG 29975 0 0 200 100 ""
  CONTROL 31501 "Static" 0x50000000 "&LTnavn:" 10 10 60 10
  CONTROL 31502 "Edit" 0x50810080 "" 80 10 60 12
  CONTROL 31503 "Static" 0x50000000 "Jord && fjell" 10 30 90 10
  CONTROL 31504 "Static" 0x50000000 "&Ingen etter" 10 50 90 10
END
)";

QLabel* Label(CWnd& owner, int id) {
  CWnd* w = owner.GetDlgItem(id);
  return w ? qobject_cast<QLabel*>(w->GetWidget()) : nullptr;
}

// What the label shows: Qt hides the mark of a label with a buddy.
QString Shown(QLabel* label) {
  QString t = label->text();
  if (label->buddy())
    t.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&"));
  return t;
}

void ExpectLinked(CWnd& owner, const char* where) {
  QLabel* name = Label(owner, 31501);
  ASSERT_NE(name, nullptr) << where;
  CWnd* edit = owner.GetDlgItem(31502);
  ASSERT_NE(edit, nullptr) << where;
  EXPECT_EQ(name->buddy(), edit->GetWidget()) << where;
  EXPECT_EQ(Shown(name), QStringLiteral("LTnavn:")) << where;
  EXPECT_EQ(Shown(Label(owner, 31503)), QStringLiteral("Jord & fjell")) << where;
  // No control after it takes the focus: the mark still does not show.
  EXPECT_EQ(Shown(Label(owner, 31504)), QStringLiteral("Ingen etter")) << where;
}

TEST(TemplateMnemonics, FormViewsDialogBarsAndDialogsHideTheMark) {
  ASSERT_TRUE(TvxRegisterResourceText(kTemplates));
  CWnd top;
  ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 600, 400}, nullptr, 0));
  {
    CHvnAlfaFormView view(kLabels);
    ASSERT_TRUE(view.CreateView(&top, 1, {0, 0, 600, 400}));
    ExpectLinked(view, "form view");
  }
  {
    SECDialogBar bar;
    ASSERT_TRUE(bar.Create(&top, kLabels, 2));
    ExpectLinked(bar, "dialog bar");
  }
  {
    CTvxDialog dialog(kLabels, true, nullptr);
    ASSERT_TRUE(dialog.Create(nullptr));
    ExpectLinked(dialog, "dialog");
    dialog.DestroyWindow();
  }
  top.DestroyWindow();
}

}  // namespace
