/*
 * Feeds short hand-written resource texts to the parser and to the registry of dialog templates,
 * and compares what comes out. One sample with several kinds of block is parsed into a set, whose
 * fields are checked from the outer lists inwards. Broken texts must make the same parser return
 * false with a message that names the line. The registry is filled from texts too and read back by
 * dialog id.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_resources.h"

namespace {

// A raw string, so \t and \" reach the parser still escaped, and turning them into a tab and a
// plain quote is the parser's work.
const char kText[] = R"(# a menu, keys, a bar, a dialog and an icon
MENU 7
  POPUP "&Fil"
    ITEM 57600 "&Ny\tCtrl+N"
    SEPARATOR
    POPUP "Mer"
      ITEM 100 "Sitat \"x\""
    END
  END
END
ACCELERATORS 7
  57600 "Ctrl+N"
  0x1F4 "F5"
END
TOOLBAR 7
  57600
  SEPARATOR
  26080
END
DIALOG 950 1 2 200 100 "Tittel"
  CONTROL 23138 "Edit" 0x50810080 "abc" 65 8 165 12
  CONTROL -1 "Static" 0x50000000 "Firmanavn" 10 10 50 10
END
ICON 7 "x.xpm"
)";

TEST(ResourceText, ParsesEveryKindWithItsFields) {
  TvxResourceSet set;
  std::string error;
  ASSERT_TRUE(TvxParseResources(kText, set, error)) << error;

  ASSERT_EQ(set.menus.size(), 1u);
  const TvxMenuResource& menu = set.menus[0];
  EXPECT_EQ(menu.id, 7u);
  ASSERT_EQ(menu.items.size(), 1u);
  const TvxMenuItem& file = menu.items[0];
  EXPECT_EQ(file.kind, TvxMenuItem::popup);
  EXPECT_EQ(file.text, "&Fil");
  ASSERT_EQ(file.items.size(), 3u);
  EXPECT_EQ(file.items[0].id, 57600u);
  EXPECT_EQ(file.items[0].text, "&Ny\tCtrl+N");
  EXPECT_EQ(file.items[1].kind, TvxMenuItem::separator);
  ASSERT_EQ(file.items[2].items.size(), 1u);
  EXPECT_EQ(file.items[2].items[0].text, "Sitat \"x\"");

  ASSERT_EQ(set.accelerators.size(), 1u);
  ASSERT_EQ(set.accelerators[0].entries.size(), 2u);
  // 0x1F4 is 256 + 240 + 4 = 500: a command id may be written in hexadecimal.
  EXPECT_EQ(set.accelerators[0].entries[1].command, 500u);
  EXPECT_EQ(set.accelerators[0].entries[1].keys, "F5");

  ASSERT_EQ(set.toolBars.size(), 1u);
  // A separator keeps its place in the button list, as command 0.
  EXPECT_EQ(set.toolBars[0].buttons, (std::vector<UINT>{57600, 0, 26080}));

  ASSERT_EQ(set.dialogs.size(), 1u);
  const TvxDialogTemplate& dlg = set.dialogs[0];
  EXPECT_EQ(dlg.id, 950u);
  EXPECT_EQ(dlg.caption, "Tittel");
  EXPECT_EQ(dlg.cx, 200);
  ASSERT_EQ(dlg.controls.size(), 2u);
  const TvxDialogControl* edit = dlg.FindControl(23138);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->className, "Edit");
  EXPECT_EQ(edit->style, 0x50810080u);
  EXPECT_EQ(edit->text, "abc");
  EXPECT_EQ(edit->x, 65);
  EXPECT_EQ(edit->cy, 12);
  EXPECT_EQ(dlg.controls[1].id, -1);

  ASSERT_EQ(set.icons.size(), 1u);
  EXPECT_EQ(set.icons[0].file, "x.xpm");
}

struct BadText {
  const char* text;
  const char* errorStart;
};

void PrintTo(const BadText& b, std::ostream* os) { *os << b.errorStart; }

class ResourceTextErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(ResourceTextErrors, NameTheLine) {
  TvxResourceSet set;
  std::string error;
  EXPECT_FALSE(TvxParseResources(GetParam().text, set, error));
  // rfind from position 0 can match at the start alone, so this is a starts-with test and the rest
  // of the message is free.
  EXPECT_EQ(error.rfind(GetParam().errorStart, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResourceTextErrors,
                         ::testing::Values(BadText{"MENU 1\n  ITEM 5 \"a\"\n", "line 3: END missing"},
                                           BadText{"MENU 1\n  ITEM x \"a\"\nEND\n", "line 2: command id expected"},
                                           BadText{"\n\nBITMAP 3\n", "line 3: unknown resource kind"},
                                           BadText{"DIALOG 1 0 0 10 10 \"open\n", "line 1: text without"},
                                           BadText{"ICON 1 \"a\\q\"\n", "line 1: unknown escape"}));

TEST(ResourceText, LaterRegistrationReplacesAnEarlierOne) {
  ASSERT_TRUE(TvxRegisterResourceText("DIALOG 951 0 0 10 10 \"first\"\nEND\n"));
  ASSERT_TRUE(TvxRegisterResourceText("DIALOG 951 0 0 10 10 \"second\"\nEND\n"));
  ASSERT_NE(TvxFindDialogTemplate(951), nullptr);
  EXPECT_EQ(TvxFindDialogTemplate(951)->caption, "second");
  // The header stops after two numbers, so the registration fails, and no template 952 may be left
  // behind.
  EXPECT_FALSE(TvxRegisterResourceText("DIALOG 952 0 0\n"));
  EXPECT_EQ(TvxFindDialogTemplate(952), nullptr);
}

}  // namespace
