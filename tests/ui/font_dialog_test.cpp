// The font dialog of the page set-up, as Qt shows it: it opens on the font
// it is given (a bold upright font is not offered as bold italic, so OK
// without a change keeps it upright), and Cancel in the colour dialog that
// follows leaves the whole choice as it was.
#include <QColorDialog>
#include <QFontDialog>
#include <QListView>
#include <cstring>
#include <string>

#include "platform/ui/font_dialog.h"
#include "tests/ui/ui_test_support.h"

namespace {

// What each of the two dialogs showed, and how it was answered.
struct DialogAnswers {
  bool acceptFont = true;
  bool acceptColour = true;
  int fontDialogs = 0, colourDialogs = 0, tries = 0;
  QFont shown;
  QString style;
};

// Answers the dialogs as they come up in the modal loops of ChooseFont.
void AnswerDialogs(DialogAnswers& answers) {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* fonts = qobject_cast<QFontDialog*>(modal)) {
    ++answers.fontDialogs;
    answers.shown = fonts->currentFont();
    // The style list is the dialog's second list (family, style, size).
    const QList<QListView*> lists = fonts->findChildren<QListView*>();
    if (lists.size() >= 2) answers.style = lists[1]->currentIndex().data().toString();
    answers.acceptFont ? fonts->accept() : fonts->reject();
  } else if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
    ++answers.colourDialogs;
    answers.acceptColour ? colours->accept() : colours->reject();
  }
  // Until both dialogs were answered (only the first when it was cancelled).
  const bool waiting = answers.fontDialogs == 0 || (answers.acceptFont && answers.colourDialogs == 0);
  if (waiting && ++answers.tries < 200) QTimer::singleShot(20, [&answers] { AnswerDialogs(answers); });
}

CTvxFontChoice ChapterHeading() {
  CTvxFontChoice choice;
  std::strcpy(choice.font.lfFaceName, "Arial");
  choice.font.lfHeight = -15;
  choice.font.lfWeight = 700;
  choice.pointSize = 110;
  choice.colour = RGB(0, 0, 128);
  return choice;
}

class FontDialogTest : public UiTest {};

TEST_F(FontDialogTest, OpensOnTheFontsOwnStyleAndOkKeepsIt) {
  struct Case {
    LONG weight;
    BYTE italic;
    const char* style;
  };
  const Case cases[] = {{700, 0, "Bold"}, {400, 0, "Regular"}, {700, 1, "Bold Italic"}, {400, 1, "Italic"}};
  for (const Case& c : cases) {
    CTvxFontChoice choice = ChapterHeading();
    choice.font.lfWeight = c.weight;
    choice.font.lfItalic = c.italic;
    DialogAnswers answers;
    QTimer::singleShot(0, [&answers] { AnswerDialogs(answers); });
    ASSERT_TRUE(TvxFontDialogs().ChooseFont("Kapitteloverskrift", choice)) << c.style;
    EXPECT_EQ(answers.fontDialogs, 1);
    EXPECT_EQ(answers.shown.italic(), c.italic != 0) << c.style << ": offered as " << answers.style.toStdString();
    EXPECT_EQ(answers.shown.weight(), c.weight) << c.style;
    EXPECT_EQ(answers.style.toStdString(), c.style);
    // OK on both dialogs without a change: the font as it was.
    EXPECT_EQ(choice.font.lfWeight, c.weight) << c.style;
    EXPECT_EQ(choice.font.lfItalic, c.italic) << c.style;
    EXPECT_EQ(std::string(choice.font.lfFaceName), "Arial");
    EXPECT_EQ(choice.pointSize, 110);
    EXPECT_EQ(choice.colour, RGB(0, 0, 128));
  }
}

TEST_F(FontDialogTest, CancelInTheColourDialogKeepsTheFontUnchanged) {
  CTvxFontChoice choice = ChapterHeading();
  DialogAnswers answers;
  answers.acceptColour = false;
  // The user picks another size in the font dialog, then cancels the colour.
  QTimer::singleShot(0, [&answers] {
    if (auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
      QFont bigger = fonts->currentFont();
      bigger.setPointSize(20);
      fonts->setCurrentFont(bigger);
    }
    AnswerDialogs(answers);
  });
  EXPECT_FALSE(TvxFontDialogs().ChooseFont("Kapitteloverskrift", choice));
  EXPECT_EQ(answers.colourDialogs, 1);
  EXPECT_EQ(choice.pointSize, 110);
  EXPECT_EQ(choice.font.lfHeight, -15);
  EXPECT_EQ(choice.font.lfWeight, 700);
  EXPECT_EQ(choice.colour, RGB(0, 0, 128));
}

TEST_F(FontDialogTest, CancelInTheFontDialogAsksNoColour) {
  CTvxFontChoice choice = ChapterHeading();
  DialogAnswers answers;
  answers.acceptFont = false;
  QTimer::singleShot(0, [&answers] { AnswerDialogs(answers); });
  EXPECT_FALSE(TvxFontDialogs().ChooseFont("Kapitteloverskrift", choice));
  QCoreApplication::processEvents();
  EXPECT_EQ(answers.colourDialogs, 0);
  EXPECT_EQ(choice.pointSize, 110);
}

}  // namespace
