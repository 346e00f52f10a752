/*
 * Checks the settings classes against their three back ends: registry keys kept as files, the
 * application profile and private INI files. All are used through the same read and write calls,
 * so shared rules run in a loop over one store of each kind, while separate tests cover the
 * differences, such as what an empty text means. Many tests compare the raw bytes on disk, which
 * fixes the stored form as well as the round trip. The last group decides between registry and
 * configuration file for the workplace data; GetMode tells which was chosen, 1 for the registry
 * and 0 for a file.
 */
#include "framework/records/ini_file.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/core/profile.h"
#include "tests/settings/settings_env.h"

namespace fs = std::filesystem;

namespace {

// Opened as binary so that CR LF pairs and Windows-1252 bytes arrive unchanged. A missing file
// gives an empty string, not an error.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Creates the folder and replaces any old content. The stream closes on return, so the bytes are
// written out before a test opens the file.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class IniFileTest : public ::testing::Test {
 protected:
  ScopedSettingsDirs dirs;
  // Only names the path. Nothing is created, so tests that write through a settings object first
  // make the folder.
  fs::path Template(const char* name = "side.kbx") { return dirs.Settings() / "templates" / name; }
};

// ---- Key helpers ----

TEST(SettingsKeys, NumberedKeysAndSections) {
  // Indexes start at 0 but keys are numbered from 1, unless the third argument is true. Section
  // numbers are not shifted: 5 stays 5.
  EXPECT_EQ(TvxNumberedKey("Line", 0), "Line1");
  EXPECT_EQ(TvxNumberedKey("Line", 0, true), "Line0");
  EXPECT_EQ(TvxRecentFileKey(3), "Fil4");
  EXPECT_EQ(TvxWindowKey(0), "Vindu1");
  EXPECT_EQ(TvxSetupSection(5), "Oppsett5");
  std::string out = "old";
  // Despite the name, the old content of out is replaced.
  TvxAppendNumber(out, "Farge", 9);
  EXPECT_EQ(out, "Farge10");
}

// ---- Placement text ----

TEST(SettingsPlacement, FormatsElevenNumbers) {
  // flags is never set here, yet 0 is expected below: the test relies on the structure starting
  // out zeroed.
  WINDOWPLACEMENT wp;
  wp.showCmd = 1;
  wp.ptMinPosition = {-1, -1};
  wp.ptMaxPosition = {-8, -8};
  wp.rcNormalPosition = {10, 20, 810, 620};
  // The order is length, flags, show command, minimised point, maximised point and normal
  // rectangle. 44 is the size of these eleven four-byte fields.
  EXPECT_EQ(TvxFormatPlacement(wp), "44,0,1,-1,-1,-8,-8,10,20,810,620");
}

TEST(SettingsPlacement, ParsingNeedsAllElevenNumbers) {
  WINDOWPLACEMENT wp;
  // Semicolons with blanks are accepted as well as the commas that the formatter writes.
  ASSERT_TRUE(TvxParsePlacement("44; 2; 3; -1; -1; -8; -8; 10; 20; 810; 620", wp));
  EXPECT_EQ(wp.flags, 2u);
  EXPECT_EQ(wp.showCmd, 3u);
  EXPECT_EQ(wp.ptMaxPosition.y, -8);
  EXPECT_EQ(wp.rcNormalPosition.bottom, 620);

  // A failed parse must leave the output as it was, so the ten-number text below may not change
  // the first ten fields.
  WINDOWPLACEMENT before = wp;
  EXPECT_FALSE(TvxParsePlacement("44,0,1,-1,-1,-8,-8,10,20,810", wp));
  EXPECT_EQ(TvxFormatPlacement(wp), TvxFormatPlacement(before));
  EXPECT_FALSE(TvxParsePlacement("", wp));
}

// ---- The registry back end ----

TEST_F(IniFileTest, RegistryValuesLiveInTheParentKeysFile) {
  CKalvxIniFile f;
  ASSERT_EQ(f.GetMode(), 1);
  ASSERT_TRUE(f.HasOpenKey());
  ASSERT_TRUE(f.SetUserName("\xC3\x85s Betong AS"));
  ASSERT_TRUE(f.SetPhone("22 33 44 55"));
  // The last part of the key path names the file and the parts before it are folders, while the
  // subkey becomes the section. The text is UTF-8 with bare line feeds.
  EXPECT_EQ(ReadBytes(dirs.Settings() / "registry" / "Software" / "TQL" / "KALVX.ini"),
            "[Bruker]\nNavn=\xC3\x85s Betong AS\nTelefon=22 33 44 55\n");
  // A second object has to find the value in the store, not in something the first one remembers.
  CKalvxIniFile again;
  std::string name;
  again.GetUserName(name);
  EXPECT_EQ(name, "\xC3\x85s Betong AS");
}

TEST_F(IniFileTest, RegistryEmptyTextDeletesTheValue) {
  CKalvxIniFile f;
  ASSERT_TRUE(f.SetFax("12345678"));
  ASSERT_TRUE(f.SetFax(""));
  std::string out;
  // The result is the length of the default here, 5 for "ingen", which shows that the value is
  // gone and not merely empty.
  EXPECT_EQ(f.ReadString("Bruker", "Telefaks", "ingen", out), 5);
  EXPECT_EQ(out, "ingen");
  // Deleting the last value leaves the section header behind.
  EXPECT_EQ(ReadBytes(dirs.Settings() / "registry" / "Software" / "TQL" / "KALVX.ini"), "[Bruker]\n");
}

TEST_F(IniFileTest, RegistryMissingAndOverlongValuesGiveTheDefault) {
  CTvxIniFile f;
  ASSERT_TRUE(f.OpenRegistryKey("Software\\TQL\\Test", false));
  std::string out;
  EXPECT_EQ(f.ReadRegistryString("S", "missing", "def", out), 3);
  EXPECT_EQ(out, "def");

  ASSERT_TRUE(f.WriteString("S", "max", std::string(255, 'a')));
  // For a value that is found, the count includes the terminator: 255 + 1. For a default it
  // doesn't, so "def" gives 3.
  EXPECT_EQ(f.ReadRegistryString("S", "max", "def", out), 256);
  EXPECT_EQ(out.size(), 255u);

  ASSERT_TRUE(f.WriteString("S", "long", std::string(256, 'a')));
  // 256 characters and the terminator no longer fit, and the default is returned whole instead of
  // a shortened value.
  EXPECT_EQ(f.ReadRegistryString("S", "long", "def", out), 3);
  EXPECT_EQ(out, "def");
  EXPECT_EQ(f.ReadInt("S", "long", 7), 7);
}

TEST_F(IniFileTest, RegistryKeysMatchWithoutRegardToCase) {
  CKalvxIniFile f;
  ASSERT_TRUE(f.SetAddress1("Storgata 1"));
  CTvxIniFile g;
  // Key path, section and value name are all spelt in another case than when they were written.
  ASSERT_TRUE(g.OpenRegistryKey("SOFTWARE\\tql\\Kalvx", true));
  std::string out;
  g.ReadString("BRUKER", "adresse1", "", out);
  EXPECT_EQ(out, "Storgata 1");
}

TEST_F(IniFileTest, RegistryKeyNamesCannotLeaveTheSettingsFolder) {
  const char* paths[] = {"..\\..\\escape", "Software\\..\\..\\escape", "a/../../escape", "Software\\x.ini\\y", "..",
                         "Software\\.\\z"};
  for (const char* p : paths) {
    CTvxIniFile f;
    // Such paths are accepted and mapped to names inside the folder, not refused, so each must
    // still store and return its value.
    ASSERT_TRUE(f.OpenRegistryKey(p, false)) << p;
    ASSERT_TRUE(f.WriteString("Sec", "Key", "value")) << p;
    std::string out;
    f.ReadString("Sec", "Key", "", out);
    EXPECT_EQ(out, "value") << p;
  }
  // Everything written is inside the settings folder, and nothing beside it.
  fs::path root = fs::weakly_canonical(dirs.Settings());
  for (auto& e : fs::recursive_directory_iterator(root)) {
    std::string rel = fs::relative(fs::weakly_canonical(e.path()), root).string();
    EXPECT_NE(rel.substr(0, 2), "..") << e.path();
  }
  for (auto& e : fs::directory_iterator(root.parent_path()))
    EXPECT_EQ(e.path().filename().string().find("escape"), std::string::npos) << e.path();
  // A component spelt like a value file is kept apart from it.
  CTvxIniFile a, b;
  ASSERT_TRUE(a.OpenRegistryKey("K\\x", false));
  ASSERT_TRUE(b.OpenRegistryKey("K\\x.ini", false));
  ASSERT_TRUE(a.WriteString("S", "v", "1"));
  ASSERT_TRUE(b.WriteString("S", "v", "2"));
  std::string va, vb;
  a.ReadString("S", "v", "", va);
  b.ReadString("S", "v", "", vb);
  EXPECT_EQ(va, "1");
  EXPECT_EQ(vb, "2");
}

TEST_F(IniFileTest, EmptyKeyPathIsRefused) {
  CTvxIniFile f;
  EXPECT_FALSE(f.OpenRegistryKey("", true));
  // Separators alone leave no key name, which counts as empty.
  EXPECT_FALSE(f.OpenRegistryKey("\\\\", false));
  std::string out;
  // An object without an open key still answers reads with the default, while writes report
  // failure.
  EXPECT_EQ(f.ReadString("S", "K", "def", out), 3);
  EXPECT_EQ(out, "def");
  EXPECT_FALSE(f.WriteString("S", "K", "v"));
}

// ---- The application profile ----

TEST_F(IniFileTest, ProfileValuesRoundTripExactly) {
  CAppUserFile f;
  // Blanks, quotes, line feeds and backslashes must all come back unchanged. The empty text is a
  // stored value here, whereas the registry back end deletes on it.
  const std::string values[] = {"plain", "  leading and trailing  ", "\"quoted\"", "two\nlines", "back\\slash", ""};
  int i = 0;
  for (const auto& v : values) {
    std::string key = "v" + std::to_string(i++);
    ASSERT_TRUE(f.WriteString("Grenser:CTestRecord", key, v));
    std::string out = "x";
    f.ReadString("Grenser:CTestRecord", key, "default", out);
    EXPECT_EQ(out, v);
  }
}

TEST_F(IniFileTest, ProfileFollowsTheProgramsRegistryKey) {
  // This applies to the whole process, so it is set before the object that is to use it is
  // constructed.
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\RCGIRDER_32", "RCGIRDER");
  {
    CUserIniFile f;
    ASSERT_TRUE(f.WriteRecentFile(0, "/home/u/bjelke.tvx4"));
  }
  // The key path gives the folders and the profile name gives the file.
  EXPECT_EQ(ReadBytes(dirs.Settings() / "registry" / "Software" / "TQL" / "KALVX" / "Daduro" / "RCGIRDER_32" /
                      "RCGIRDER.ini"),
            "[SisteFiler]\nFil1=/home/u/bjelke.tvx4\n");
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\TVX_32", "tvx");
  CUserIniFile other;
  std::string out;
  other.ReadRecentFile(0, out);
  // Another program key means another file, so the recent file stored above is not seen.
  EXPECT_EQ(out, "");
}

TEST_F(IniFileTest, UserSettingsDefaults) {
  CUserIniFile f;
  EXPECT_EQ(f.ReadCancelCalculation(), 1);
  EXPECT_EQ(f.ReadColour(3, 0x00FF00FFu), 0x00FF00FFu);
  ASSERT_TRUE(f.WriteColour(3, 0x00123456u));
  EXPECT_EQ(f.ReadColour(3, 0), 0x00123456u);
  std::string out;
  f.ReadString("Oppsett", "Farge4", "", out);
  // Colours are stored as decimal numbers: 0x00123456 is 1193046. Index 3 is key number 4.
  EXPECT_EQ(out, "1193046");
  WINDOWPLACEMENT wp;
  EXPECT_FALSE(f.ReadMainWindowPlacement(wp));
}

TEST_F(IniFileTest, WindowPlacementsRoundTrip) {
  WINDOWPLACEMENT wp;
  wp.flags = 2;
  wp.showCmd = 3;
  wp.rcNormalPosition = {1, 2, 3, 4};
  CAppUserFile f;
  ASSERT_TRUE(f.WriteMainWindowPlacement(wp));
  WINDOWPLACEMENT back;
  ASSERT_TRUE(f.ReadMainWindowPlacement(back));
  // Points that were never set come back as zeros, and flags 2 and show command 3 survive.
  EXPECT_EQ(TvxFormatPlacement(back), "44,2,3,0,0,0,0,1,2,3,4");

  ASSERT_TRUE(f.WriteString("Oppsett2", "Vindu1", "44,0,1,0,0,0,0,5,6,7,8"));
  // The first argument is the section number as it stands, the second a window index from 0, so
  // this reads "Vindu1" in "Oppsett2".
  ASSERT_TRUE(f.ReadWindowPlacement(2, 0, back));
  EXPECT_EQ(back.rcNormalPosition.right, 7);
  EXPECT_FALSE(f.ReadWindowPlacement(2, 1, back));
}

TEST_F(IniFileTest, IntermediateFileMode) {
  struct Case {
    const char* stored;
    int mode;
    int size;
  };
  // The size counts only in mode 2 and is held between 0 and 65535, so 70000 becomes 65535 and -5
  // becomes 0. With mode 1 it is dropped. Comma, semicolon and blank all separate; text that is no
  // number gives mode 0.
  const Case cases[] = {
      {"2,70000", 2, 65535}, {"2 -5", 2, 0}, {"1,4096", 1, 0}, {"2;2048", 2, 2048},
      {"3", 3, 0},           {"2", 2, 0},    {"", 0, 0},       {"x", 0, 0},
  };
  CUserIniFile f;
  for (const auto& c : cases) {
    ASSERT_TRUE(f.WriteString("Oppsett", "Mellomfil", c.stored));
    // Starts at -1 to show that the size is set in every case, also when the key is missing.
    int size = -1;
    EXPECT_EQ(f.ReadIntermediateFileMode(size), c.mode) << c.stored;
    EXPECT_EQ(size, c.size) << c.stored;
  }
  ASSERT_TRUE(f.DeleteValue("Oppsett", "Mellomfil"));
  int size = -1;
  EXPECT_EQ(f.ReadIntermediateFileMode(size), 0);
  EXPECT_EQ(size, 0);
}

// ---- Numbers and quoted texts (every back end) ----

TEST_F(IniFileTest, NumbersAndQuotedTexts) {
  CAppUserFile profile;
  CKalvxIniFile registry;
  CProjectIniFile file(Template().string());
  fs::create_directories(Template().parent_path());
  // Base class pointers let the same checks run on each back end. A rule that holds for just one
  // of them doesn't belong in this loop.
  CTvxIniFile* stores[] = {&profile, &registry, &file};
  for (CTvxIniFile* s : stores) {
    SCOPED_TRACE(s->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(s->ReadInt("N", "missing", -5), -5);
    ASSERT_TRUE(s->WriteString("N", "lead", "12abc"));
    EXPECT_EQ(s->ReadInt("N", "lead", 0), 12);
    ASSERT_TRUE(s->WriteString("N", "text", "abc"));
    // The default is for missing values only: text that is present but no number reads as 0, not
    // 9.
    EXPECT_EQ(s->ReadInt("N", "text", 9), 0);
    EXPECT_EQ(s->ReadDouble("N", "text", 9.0), 0.0);
    EXPECT_EQ(s->ReadDouble("N", "missing", 1e-9), 1e-9);
    ASSERT_TRUE(s->WriteDouble("N", "d", 1.5));
    std::string raw;
    s->ReadString("N", "d", "", raw);
    // Doubles are stored with six decimals and a point, regardless of the regional settings.
    EXPECT_EQ(raw, "1.500000");
    EXPECT_EQ(s->ReadDouble("N", "d", 0.0), 1.5);
    ASSERT_TRUE(s->WriteInt("N", "i", -42));
    EXPECT_EQ(s->ReadIntValue("N", "i", 0), -42);
    // The quotes protect the blank at the end, which a private file would otherwise trim. The
    // length returned, 5, leaves the quotes out.
    ASSERT_TRUE(s->WriteQuotedString("N", "q", "Side "));
    std::string q;
    EXPECT_EQ(s->ReadQuotedString("N", "q", "", q), 5);
    EXPECT_EQ(q, "Side ");
  }
}

// ---- Multi-line values (every back end) ----

TEST_F(IniFileTest, LinesRoundTripAndShrinkInEveryBackEnd) {
  CAppUserFile profile;
  CKalvxIniFile registry;
  fs::create_directories(Template().parent_path());
  CProjectIniFile file(Template().string());
  CTvxIniFile* stores[] = {&profile, &registry, &file};
  for (CTvxIniFile* s : stores) {
    SCOPED_TRACE(s->GetRuntimeClass()->m_lpszClassName);
    ASSERT_TRUE(s->WriteLines("FirstPageText", "a\r\nb\r\n"));
    // The text ends with a line break, so an empty third line follows "b". Counting it is what
    // brings the final break back when the lines are joined.
    EXPECT_EQ(s->ReadInt("FirstPageText", "Count", 0), 3);
    std::string line;
    std::string out;
    s->ReadLines("FirstPageText", "", out);
    EXPECT_EQ(out, "a\r\nb\r\n");

    ASSERT_TRUE(s->WriteLines("FirstPageText", "only"));
    EXPECT_EQ(s->ReadInt("FirstPageText", "Count", 0), 1);
    // Writing fewer lines must also remove the surplus ones, or old text would stay behind in the
    // section.
    s->ReadString("FirstPageText", "Line2", "gone", line);
    EXPECT_EQ(line, "gone");
    s->ReadString("FirstPageText", "Line3", "gone", line);
    EXPECT_EQ(line, "gone");
    s->ReadLines("FirstPageText", "", out);
    EXPECT_EQ(out, "only");

    ASSERT_TRUE(s->WriteLines("FirstPageText", ""));
    // An empty text is one empty line. The count marks it as stored, so reading gives "" and not
    // the default, even where an empty line itself is not kept.
    EXPECT_EQ(s->ReadInt("FirstPageText", "Count", 0), 1);
    s->ReadLines("FirstPageText", "def", out);
    EXPECT_EQ(out, "");

    s->ReadLines("Empty", "def", out);
    EXPECT_EQ(out, "def");
  }
}

TEST_F(IniFileTest, LoneLineFeedStaysInItsLine) {
  CAppUserFile f;
  ASSERT_TRUE(f.WriteLines("T", "a\nb\rc"));
  // A carriage return ends a line, with or without a line feed after it; a line feed alone
  // doesn't. That leaves "a\nb" and "c".
  EXPECT_EQ(f.ReadInt("T", "Count", 0), 2);
  std::string line;
  f.ReadString("T", "Line1", "", line);
  EXPECT_EQ(line, "a\nb");
}

TEST_F(IniFileTest, DamagedCountCannotRunAway) {
  CAppUserFile f;
  // Far more lines than exist. Reading has to stop at some limit of its own, as looking up two
  // billion keys would not end in reasonable time.
  ASSERT_TRUE(f.WriteString("T", "Count", "2000000000"));
  ASSERT_TRUE(f.WriteString("T", "Line1", "first"));
  auto start = std::chrono::steady_clock::now();
  std::string out;
  f.ReadLines("T", "", out);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // Only the start is compared; what follows the one real line depends on where the reader stops.
  EXPECT_EQ(out.substr(0, 7), "first\r\n");
}

// ---- Private INI files ----

TEST_F(IniFileTest, PrivateFileIsReadWithWindowsRules) {
  // Covers the reading rules in one file: comment lines, blanks around key and value, the first of
  // two equal keys winning, one pair of quotes removed, and names matched without regard to case.
  // \xF8 is a single Windows-1252 byte.
  WriteBytes(Template(),
             "; page setup\r\n"
             "[Project]\r\n"
             "  Title =  Bj\xF8rn  \r\n"
             "Title=second\r\n"
             "Quoted=\"  padded  \"\r\n"
             "Single='x'\r\n"
             "[FONTS]\r\n"
             "Count=12\r\n");
  CProjectIniFile f(Template().string());
  EXPECT_TRUE(f.IsFound());
  EXPECT_EQ(f.GetMode(), 0);
  std::string out;
  f.ReadString("project", "TITLE", "", out);
  // Returned text is UTF-8 whatever the file holds, so one byte has become two.
  EXPECT_EQ(out, "Bj\xC3\xB8rn");
  f.ReadString("Project", "Quoted", "", out);
  EXPECT_EQ(out, "  padded  ");
  f.ReadString("Project", "Single", "", out);
  EXPECT_EQ(out, "x");
  EXPECT_EQ(f.ReadInt("Fonts", "Count", 0), 12);
  f.ReadString("Project", "Missing", "dflt", out);
  EXPECT_EQ(out, "dflt");
}

TEST_F(IniFileTest, PrivateFileEditedAsUtf8IsReadAsUtf8) {
  // These bytes form valid UTF-8 and must be taken as such; read as Windows-1252, each letter
  // would turn into two wrong ones.
  WriteBytes(Template(), "[Project]\nTitle=Bj\xC3\xB8rn \xC3\x85s\n");
  CProjectIniFile f(Template().string());
  std::string out;
  f.ReadString("Project", "Title", "", out);
  EXPECT_EQ(out, "Bj\xC3\xB8rn \xC3\x85s");
  // Rewritten, the file is Windows-1252 again.
  ASSERT_TRUE(f.WriteString("Project", "Initials", "\xC3\x86"));
  // The untouched title is converted along with the new value, and the bare line feeds become CR
  // LF.
  EXPECT_EQ(ReadBytes(Template()), "[Project]\r\nTitle=Bj\xF8rn \xC5s\r\nInitials=\xC6\r\n");
}

TEST_F(IniFileTest, PrivateFileIsWrittenInWindows1252WithCrLf) {
  fs::create_directories(Template().parent_path());
  CProjectIniFile f(Template().string());
  // A file that isn't there yet is no obstacle: the first write creates it.
  EXPECT_FALSE(f.IsFound());
  ASSERT_TRUE(f.WriteString("Project", "Title", "Bj\xC3\xB8rn"));
  ASSERT_TRUE(f.WriteString("PageLayout", "Flag", "3"));
  ASSERT_TRUE(f.WriteString("Project", "Initials", ""));
  ASSERT_TRUE(f.WriteString("Project", "title", "Ny"));
  // The later "title" replaced the value but kept the first spelling of the key, and "Initials"
  // went into its own section although another had been added after it.
  EXPECT_EQ(ReadBytes(Template()), "[Project]\r\nTitle=Ny\r\nInitials=\r\n[PageLayout]\r\nFlag=3\r\n");
  // An empty text is a value in an INI file, not a deletion.
  std::string out;
  f.ReadString("Project", "Initials", "dflt", out);
  EXPECT_EQ(out, "");
  ASSERT_TRUE(f.DeleteValue("Project", "Initials"));
  EXPECT_EQ(ReadBytes(Template()), "[Project]\r\nTitle=Ny\r\n[PageLayout]\r\nFlag=3\r\n");
  EXPECT_TRUE(f.Flush());
}

TEST_F(IniFileTest, PrivateFileRefusesTextsThatWouldBreakItsLines) {
  fs::create_directories(Template().parent_path());
  CProjectIniFile f(Template().string());
  ASSERT_TRUE(f.WriteString("Project", "Title", "ok"));
  const std::string before = ReadBytes(Template());
  // Written as it stands, this value would end its line and start a section of its own. The next
  // calls try the characters that end a key or a section name, and then a key with no name.
  EXPECT_FALSE(f.WriteString("Project", "Title", "x\r\n[Fonts]\r\nFont1=evil"));
  EXPECT_FALSE(f.WriteString("Project", "Ti=tle", "x"));
  EXPECT_FALSE(f.WriteString("Pro]ject", "Title", "x"));
  EXPECT_FALSE(f.WriteString("Project", "", "x"));
  // A refused write must not touch the file at all.
  EXPECT_EQ(ReadBytes(Template()), before);
}

TEST_F(IniFileTest, DamagedFilesDoNotStopReading) {
  std::string junk = "[Project\r\nno equals sign here\r\n=no key\r\n";
  junk += "Long=" + std::string(1 << 20, 'x') + "\r\n";
  // The length is given because the text starts with a zero byte, which would otherwise end it: 3
  // + 7 + 2 = 12 bytes.
  junk += std::string("\0\x01\xFF binary\r\n", 12);
  junk += "]]][[[\r\n[Project]\r\nTitle=found\r\n[\r\n";
  WriteBytes(Template(), junk);
  CProjectIniFile f(Template().string());
  std::string out;
  f.ReadString("Project", "Title", "", out);
  EXPECT_EQ(out, "found");
  // An overlong value is cut to 256 here, while the registry back end gives the default instead.
  EXPECT_EQ(f.ReadString("Project", "Long", "", out), 256);
  ASSERT_TRUE(f.WriteString("Project", "Title", "again"));
  f.ReadString("Project", "Title", "", out);
  EXPECT_EQ(out, "again");
  // Lines that can't be understood are kept when the file is rewritten, not dropped.
  EXPECT_NE(ReadBytes(Template()).find("no equals sign here"), std::string::npos);
}

TEST_F(IniFileTest, StoreWithoutLocationGivesDefaults) {
  CTvxIniFile f;
  EXPECT_EQ(f.GetFileName(), nullptr);
  std::string out;
  EXPECT_EQ(f.ReadString("S", "K", "abc", out), 3);
  EXPECT_EQ(out, "abc");
  EXPECT_FALSE(f.WriteString("S", "K", "v"));
}

// ---- Finding a file ----

TEST_F(IniFileTest, OpenFileSearchOrder) {
  // d1 is created empty and only d2 gets the file, so the search has to go on to the second
  // folder.
  fs::path d1 = dirs.Settings() / "d1", d2 = dirs.Settings() / "d2";
  fs::create_directories(d1);
  WriteBytes(d2 / "X.INI", "[S]\r\nK=two\r\n");
  {
    CTvxIniFile f;
    ASSERT_TRUE(f.OpenFile("X.INI", d1.c_str(), d2.c_str(), false));
    EXPECT_TRUE(f.IsFound());
    EXPECT_EQ(std::string(f.GetFileName()), (d2 / "X.INI").string());
    std::string out;
    f.ReadString("S", "K", "", out);
    EXPECT_EQ(out, "two");
    // A file name once set stays.
    ASSERT_TRUE(f.OpenFile("Y.INI", d1.c_str(), nullptr, true));
    // The second call succeeds but changes nothing; to open another file, use another object.
    EXPECT_EQ(std::string(f.GetFileName()), (d2 / "X.INI").string());
  }
  {
    CTvxIniFile f;
    // Found in neither folder, the file is placed in the first. The slash already at the end must
    // not be doubled.
    ASSERT_TRUE(f.OpenFile("NEW.INI", (d1.string() + "/").c_str(), d2.c_str(), false));
    EXPECT_FALSE(f.IsFound());
    EXPECT_EQ(std::string(f.GetFileName()), (d1 / "NEW.INI").string());
  }
  {
    CTvxIniFile f;
    // With true as the last argument, a file that isn't found is placed in the system folder
    // instead of the first one given.
    ASSERT_TRUE(f.OpenFile("NEW.INI", d1.c_str(), nullptr, true));
    EXPECT_FALSE(f.IsFound());
    EXPECT_EQ(std::string(f.GetFileName()), (dirs.System() / "NEW.INI").string());
  }
  EXPECT_TRUE(CTvxIniFile::FileExistsIn("X.INI", d2.string()));
  EXPECT_FALSE(CTvxIniFile::FileExistsIn("X.INI", d1.string()));
}

// ---- The workplace configuration ----

TEST_F(IniFileTest, WorkplaceWithNothingStoredUsesTheRegistry) {
  CKalvxCfgFile f;
  EXPECT_EQ(f.GetMode(), 1);
  EXPECT_TRUE(f.HasOpenKey());
  // Starts non-empty to show that a missing value clears the output.
  std::string dir = "x";
  f.GetProgramDir(dir);
  EXPECT_EQ(dir, "");
}

TEST_F(IniFileTest, WorkplaceFallsBackToTheConfigurationFile) {
  // Nothing is stored in the registry here, so the file in the system folder decides, and the mode
  // becomes 0.
  WriteBytes(dirs.System() / "KALVX.CFG", "[KALVX]\r\nKalvx=/opt/kalvx/\r\nKalvxUser=ABCD\r\n");
  CKalvxCfgFile f;
  EXPECT_EQ(f.GetMode(), 0);
  EXPECT_TRUE(f.IsFound());
  std::string dir, user;
  f.GetProgramDir(dir);
  f.GetUserId(user);
  EXPECT_EQ(dir, "/opt/kalvx/");
  EXPECT_EQ(user, "ABCD");
}

TEST_F(IniFileTest, WorkplaceRegistryWinsOverTheFile) {
  WriteBytes(dirs.System() / "KALVX.CFG", "[KALVX]\r\nKalvx=/from/file/\r\n");
  CTvxIniFile reg;
  ASSERT_TRUE(reg.OpenRegistryKey("Software\\TQL", false));
  // Only the program folder has to be present for the registry to win over the file.
  ASSERT_TRUE(reg.WriteString("KALVX", "Kalvx", "/from/registry/"));
  CKalvxCfgFile f;
  EXPECT_EQ(f.GetMode(), 1);
  std::string dir;
  f.GetProgramDir(dir);
  EXPECT_EQ(dir, "/from/registry/");
  // The same values are the key "Software\TQL\KALVX" itself.
  CTvxIniFile sub;
  ASSERT_TRUE(sub.OpenRegistryKey("Software\\TQL\\KALVX", true));
  // An empty section name means the values of the key itself. A section under a key and a subkey
  // of that name are thus the same place.
  sub.ReadString("", "Kalvx", "", dir);
  EXPECT_EQ(dir, "/from/registry/");
}

TEST_F(IniFileTest, WorkplaceFileWithoutProgramFolderIsDropped) {
  // The file holds a user id but no program folder, and is therefore ignored as a whole: mode 1,
  // no file name and an empty user id.
  WriteBytes(dirs.System() / "KALVX.CFG", "[KALVX]\r\nKalvxUser=XYZ\r\n");
  CKalvxCfgFile f;
  EXPECT_EQ(f.GetMode(), 1);
  EXPECT_EQ(f.GetFileName(), nullptr);
  std::string user = "x";
  f.GetUserId(user);
  EXPECT_EQ(user, "");
}

TEST_F(IniFileTest, CompanyDataAndPrintLogo) {
  CKalvxIniFile f;
  EXPECT_EQ(f.GetPrintLogo(), 0);
  ASSERT_TRUE(f.WriteInt("Utskrift", "KalvxLogo", 1));
  EXPECT_EQ(f.GetPrintLogo(), 1);
  // Written by section and key name but read through the getters, which ties the getters to the
  // names used in the stored file.
  ASSERT_TRUE(f.WriteString("Bruker", "Adresse2", "Postboks 7"));
  ASSERT_TRUE(f.WriteString("Nett", "Uservar", "USERNAME"));
  ASSERT_TRUE(f.SetPostalPlace("0150 Oslo"));
  std::string a2, var, place;
  f.GetAddress2(a2);
  f.GetUserVariable(var);
  f.GetPostalPlace(place);
  EXPECT_EQ(a2, "Postboks 7");
  EXPECT_EQ(var, "USERNAME");
  EXPECT_EQ(place, "0150 Oslo");
}

TEST_F(IniFileTest, PageSetupDefaultsLiveUnderTheirOwnKey) {
  CProjectIniFile f;
  // Constructed without a path, this class uses the registry; with one, as in the tests above, it
  // works on that file in mode 0.
  EXPECT_EQ(f.GetMode(), 1);
  ASSERT_TRUE(f.WriteString("PageLayout", "Flag", "5"));
  EXPECT_EQ(ReadBytes(dirs.Settings() / "registry" / "Software" / "TQL" / "KALVX" / "Daduro.ini"),
            "[PageLayout]\nFlag=5\n");
}

}  // namespace
