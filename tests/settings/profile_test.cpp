/*
 * Checks the settings code against real files: the choice of folders from environment variables,
 * the registry-style store that keeps keys as .ini files, the application profile built on that
 * store, and the ini reader and writer. Most tests first create a ScopedSettingsDirs, then write
 * through one function and check through another or through the bytes on disk. The application
 * profile is state shared by the process, so the tests that change it end by selecting the tvx
 * profile. The last two tests put the writer under stress, with several processes at once and with
 * too little room for the file.
 */
#include "platform/core/profile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/core/inifile_backend.h"
#include "tests/settings/settings_env.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears one environment variable for the scope.
class ScopedEnv {
 public:
  // A null value removes the variable, which lets a test reach the fallback that applies when it
  // is absent.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    // The text must be copied before the change below, because setenv and unsetenv may invalidate
    // the pointer from getenv.
    if (old) m_old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // m_had separates a variable that was absent from one that was present, so an absent one is
  // removed again.
  ~ScopedEnv() {
    if (m_had)
      setenv(m_name, m_old.c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* m_name;
  std::string m_old;
  bool m_had;
};

// Binary mode keeps CR LF pairs visible to the comparisons. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SettingsFolderTest, EnvironmentChoosesTheFolders) {
  {
    // With both variables set, TVX_SETTINGS_DIR wins and is used as it stands, with no kalvx
    // folder added below it.
    ScopedEnv s("TVX_SETTINGS_DIR", "/tmp/a");
    ScopedEnv x("XDG_CONFIG_HOME", "/tmp/x");
    EXPECT_EQ(TvxSettingsDir(), fs::path("/tmp/a"));
  }
  {
    ScopedEnv s("TVX_SETTINGS_DIR", nullptr);
    ScopedEnv x("XDG_CONFIG_HOME", "/tmp/x");
    EXPECT_EQ(TvxSettingsDir(), fs::path("/tmp/x/kalvx"));
  }
  {
    ScopedEnv s("TVX_SETTINGS_DIR", "");
    ScopedEnv x("XDG_CONFIG_HOME", nullptr);
    ScopedEnv h("HOME", "/home/u");
    EXPECT_EQ(TvxSettingsDir(), fs::path("/home/u/.config/kalvx"));
  }
  {
    ScopedEnv s("TVX_SYSTEM_DIR", nullptr);
    EXPECT_EQ(TvxSystemDir(), fs::path("/etc/kalvx"));
  }
  {
    ScopedEnv s("TVX_SYSTEM_DIR", "/srv/kalvx");
    EXPECT_EQ(TvxSystemDir(), fs::path("/srv/kalvx"));
  }
}

// Backslashes split a key into parts: the leading parts become folders and the last one a file
// name ending in .ini. Repeated and trailing backslashes add no parts.
TEST(RegistryEmulationTest, KeyPathsMapToFilesInsideTheFolder) {
  ScopedSettingsDirs dirs;
  const fs::path reg = dirs.Settings() / "registry";
  struct Case {
    const char* key;
    fs::path file;
  };
  // Other special characters are percent-escaped inside a part. The part ".." becomes "%2E%2E", so
  // a key cannot climb out of the registry folder, and "x/y" stays one file name. The percent sign
  // is escaped too: "p%41" gives "p%2541", which cannot be mistaken for an escape.
  const Case cases[] = {
      {"Software\\TQL", reg / "Software" / "TQL.ini"},
      {"Software\\\\TQL\\", reg / "Software" / "TQL.ini"},
      {"a\\..\\b", reg / "a" / "%2E%2E" / "b.ini"},
      {"x/y", reg / "x%2Fy.ini"},
      {"s\\.", reg / "s" / "%2E.ini"},
      {"k\\v.INI", reg / "k" / "v%2EINI.ini"},
      {"p%41", reg / "p%2541.ini"},
  };
  for (const auto& c : cases) {
    auto f = TvxRegistryKeyFile(c.key);
    ASSERT_TRUE(f.has_value()) << c.key;
    EXPECT_EQ(*f, c.file) << c.key;
  }
  EXPECT_FALSE(TvxRegistryKeyFile("").has_value());
  // Separators alone leave no part that could name a file, so there is no result.
  EXPECT_FALSE(TvxRegistryKeyFile("\\\\\\").has_value());
}

TEST(RegistryEmulationTest, ValuesAndKeys) {
  ScopedSettingsDirs dirs;
  EXPECT_FALSE(TvxRegKeyExists("Software\\TQL\\KALVX"));
  EXPECT_FALSE(TvxRegReadString("Software\\TQL", "KALVX", "Kalvx").has_value());
  ASSERT_TRUE(TvxRegWriteString("Software\\TQL", "KALVX", "Kalvx", "/opt/kalvx/"));
  EXPECT_TRUE(TvxRegKeyExists("Software\\TQL\\KALVX"));
  // Key names match without regard to case, and a key also exists when only something below it was
  // written.
  EXPECT_TRUE(TvxRegKeyExists("software\\tql"));
  EXPECT_TRUE(TvxRegKeyExists("Software"));
  EXPECT_EQ(TvxRegReadString("Software\\TQL\\KALVX", "", "kalvx").value_or(""), "/opt/kalvx/");
  // Where the path is split between key and section does not matter: "Software" with "TQL\KALVX"
  // reaches the value written under "Software\TQL" with "KALVX".
  EXPECT_EQ(TvxRegReadString("Software", "TQL\\KALVX", "Kalvx").value_or(""), "/opt/kalvx/");
  ASSERT_TRUE(TvxRegDeleteValue("Software\\TQL", "KALVX", "Kalvx"));
  EXPECT_FALSE(TvxRegReadString("Software\\TQL", "KALVX", "Kalvx").has_value());
  ASSERT_TRUE(TvxRegCreateKey("Software\\New\\Key"));
  EXPECT_TRUE(fs::is_directory(dirs.Settings() / "registry" / "Software" / "New"));
}

TEST(RegistryEmulationTest, StoredTextsAreKeptExactly) {
  ScopedSettingsDirs dirs;
  ASSERT_TRUE(TvxRegWriteString("K", "S", "a", "  padded"));
  ASSERT_TRUE(TvxRegWriteString("K", "S", "b", "line\nbreak \"q\" \\"));
  ASSERT_TRUE(TvxRegWriteString("K", "S", "c", "C:\\path\\x"));
  // Quotes and escapes appear only where the plain form would lose something, as with leading
  // blanks, a line break or quotes. Backslashes alone need none, so the path in c is stored as it
  // is, while the backslash in b is doubled because that text is quoted.
  EXPECT_EQ(ReadBytes(dirs.Settings() / "registry" / "K.ini"),
            "[S]\n"
            "a=\"  padded\"\n"
            "b=\"line\\nbreak \\\"q\\\" \\\\\"\n"
            "c=C:\\path\\x\n");
  EXPECT_EQ(TvxRegReadString("K", "S", "a").value_or(""), "  padded");
  EXPECT_EQ(TvxRegReadString("K", "S", "b").value_or(""), "line\nbreak \"q\" \\");
  EXPECT_EQ(TvxRegReadString("K", "S", "c").value_or(""), "C:\\path\\x");
}

TEST(RegistryEmulationTest, HandWrittenStoreFilesAreRead) {
  ScopedSettingsDirs dirs;
  fs::create_directories(dirs.Settings() / "registry");
  std::ofstream(dirs.Settings() / "registry" / "K.ini", std::ios::binary)
      << "[S]\r\nraw=  kept as is \r\nesc=\"tab\\there\\x41\"\r\nbad=\"\\x4\"\r\n";
  // Outside quotes the blanks on both sides belong to the value; only the line ending is cut off.
  EXPECT_EQ(TvxRegReadString("K", "S", "raw").value_or(""), "  kept as is ");
  // Inside quotes \t becomes a tab and \x41 the character with code 0x41, "A".
  EXPECT_EQ(TvxRegReadString("K", "S", "esc").value_or(""),
            "tab\there"
            "A");
  // An \x escape with a single hex digit is not decoded: the backslash goes and "x4" remains.
  EXPECT_EQ(TvxRegReadString("K", "S", "bad").value_or(""), "x4");
}

TEST(ApplicationProfileTest, ProfileKeyAndValues) {
  ScopedSettingsDirs dirs;
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\SECTLAB_32", "SECTLAB");
  // The key is "Software", the given path and then the profile name. When no name is given, the
  // last part of the path serves as the name, as with SLABPNCH_EU32 below.
  EXPECT_EQ(TvxApplicationProfileKey(), "Software\\TQL\\KALVX\\Daduro\\SECTLAB_32\\SECTLAB");
  ASSERT_TRUE(TvxWriteProfileString("Oppsett", "AvbrytBeregning", "2"));
  EXPECT_EQ(TvxGetProfileString("oppsett", "avbrytberegning").value_or(""), "2");
  EXPECT_TRUE(fs::exists(dirs.Settings() / "registry" / "Software" / "TQL" / "KALVX" / "Daduro" / "SECTLAB_32" /
                         "SECTLAB.ini"));
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\SLABPNCH_EU32");
  EXPECT_EQ(TvxApplicationProfileKey(), "Software\\TQL\\KALVX\\Daduro\\SLABPNCH_EU32\\SLABPNCH_EU32");
  // The first profile must be selected again, or the removal below would look in the SLABPNCH_EU32
  // file and miss the value.
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\SECTLAB_32", "SECTLAB");
  ASSERT_TRUE(TvxWriteProfileString("Oppsett", "AvbrytBeregning", std::nullopt));
  EXPECT_FALSE(TvxGetProfileString("Oppsett", "AvbrytBeregning").has_value());
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\TVX_32", "tvx");
}

// A section of the profile read from the copy in memory answers what a read
// of each value answers, and follows every change at once: a write through
// the profile, a file written by someone else, another settings folder.
TEST(ApplicationProfileTest, SectionsFromMemoryFollowEveryChange) {
  ScopedSettingsDirs dirs;
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\SLABPNCH_EU32");
  ASSERT_TRUE(TvxWriteProfileString("Grenser:CRec", "Felt1", "7,4,2,8"));
  ASSERT_TRUE(TvxWriteProfileString("Grenser:CRec", "Felt12", "  spaced "));
  ASSERT_TRUE(TvxWriteProfileString("Grenser:Other", "Felt1", "1,x"));
  TvxProfileSection section = TvxGetProfileSection("grenser:crec");
  // Felt1 of Grenser:Other must not be counted, which leaves Felt1 and Felt12.
  ASSERT_EQ(section.size(), 2u);
  // Names in a section are held folded, here to lower case, so a direct index needs
  // TvxFoldProfileName first.
  for (const char* key : {"Felt1", "FELT12"})
    EXPECT_EQ(section[TvxFoldProfileName(key)], TvxGetProfileString("Grenser:CRec", key).value_or("?")) << key;
  EXPECT_TRUE(TvxGetProfileSection("Grenser:Missing").empty());

  // A user's change of a limit is read at once.
  ASSERT_TRUE(TvxWriteProfileString("Grenser:CRec", "Felt1", "3,1,1,9"));
  EXPECT_EQ(TvxGetProfileSection("Grenser:CRec")["felt1"], "3,1,1,9");
  ASSERT_TRUE(TvxWriteProfileString("Grenser:CRec", "Felt12", std::nullopt));
  EXPECT_EQ(TvxGetProfileSection("Grenser:CRec").count("felt12"), 0u);

  // Another program of the family rewrote the file (a size of its own).
  const fs::path file =
      dirs.Settings() / "registry" / "Software" / "TQL" / "KALVX" / "Daduro" / "SLABPNCH_EU32" / "SLABPNCH_EU32.ini";
  ASSERT_TRUE(fs::exists(file));
  // This goes round the profile functions, so the copy in memory must notice the change from the
  // file itself. The temporary stream closes at the end of the statement, before the next read.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "[Grenser:CRec]\r\nFelt1=5,2,2,20\r\n";
  EXPECT_EQ(TvxGetProfileSection("Grenser:CRec")["felt1"], "5,2,2,20");

  {
    // Another settings folder has limits of its own.
    ScopedSettingsDirs other;
    // The profile key is the same as outside this block and only the folder differs, so a copy
    // remembered by key alone would wrongly answer here.
    EXPECT_TRUE(TvxGetProfileSection("Grenser:CRec").empty());
    ASSERT_TRUE(TvxWriteProfileString("Grenser:CRec", "Felt1", "9,9,9,9"));
    EXPECT_EQ(TvxGetProfileSection("Grenser:CRec")["felt1"], "9,9,9,9");
  }
  // The inner guard has put the outer folder back, so its value must return instead of 9,9,9,9.
  EXPECT_EQ(TvxGetProfileSection("Grenser:CRec")["felt1"], "5,2,2,20");
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\TVX_32", "tvx");
}

// A section is looked up as a read of one value looks it up: blanks around
// the names do not count, and a section further down (a name with a
// separator) is read from its own file.
TEST(ApplicationProfileTest, SectionsMatchAsSingleReads) {
  ScopedSettingsDirs dirs;
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\FOOTINGS_32");
  ASSERT_TRUE(TvxWriteProfileString("Grenser:CPad", "Felt3", "1,2"));
  ASSERT_TRUE(TvxWriteProfileString("Oppsett\\Vinduer", "Vindu1", "0,0,10,10"));
  const TvxProfileSection pad = TvxGetProfileSection(" grenser:cpad ");
  // TvxFindProfileValue ignores case and outer blanks in the name, so no folding is needed here as
  // it is with a direct index.
  EXPECT_EQ(TvxFindProfileValue(pad, " FELT3 ").value_or("?"), "1,2");
  EXPECT_EQ(TvxGetProfileString(" grenser:cpad ", " FELT3 ").value_or("?"), "1,2");
  EXPECT_FALSE(TvxFindProfileValue(pad, "Felt4").has_value());
  const TvxProfileSection nested = TvxGetProfileSection("Oppsett\\Vinduer");
  EXPECT_EQ(TvxFindProfileValue(nested, "vindu1").value_or("?"), "0,0,10,10");
  EXPECT_EQ(TvxGetProfileString("Oppsett\\Vinduer", "Vindu1").value_or("?"), "0,0,10,10");
  ASSERT_TRUE(TvxWriteProfileString("Oppsett\\Vinduer", "Vindu1", "1,1,5,5"));
  EXPECT_EQ(TvxFindProfileValue(TvxGetProfileSection("Oppsett\\Vinduer"), "Vindu1").value_or("?"), "1,1,5,5");
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\TVX_32", "tvx");
}

TEST(IniBackendTest, SectionRemovalAndOddInput) {
  ScopedSettingsDirs dirs;
  fs::path f = dirs.Settings() / "x.ini";
  // Section A occurs twice on purpose: reading takes the first one, and removing the section takes
  // away only that one, so k=3 survives.
  std::ofstream(f, std::ios::binary) << "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[A]\r\nk=3\r\n";
  using tvx::IniFlavour;
  EXPECT_EQ(tvx::IniReadValue(f, "A", "k", IniFlavour::Private).value_or(""), "1");
  EXPECT_TRUE(tvx::IniHasSection(f, "b", IniFlavour::Private));
  // Leaving out the key as well as the value removes the whole section.
  ASSERT_TRUE(tvx::IniWriteValue(f, "A", std::nullopt, std::nullopt, IniFlavour::Private));
  EXPECT_EQ(ReadBytes(f), "[B]\r\nk=2\r\n[A]\r\nk=3\r\n");
  // Removing what is not there changes nothing and is no failure.
  EXPECT_TRUE(tvx::IniWriteValue(f, "C", "k", std::nullopt, IniFlavour::Private));
  EXPECT_TRUE(tvx::IniWriteValue(f, "C", std::nullopt, std::nullopt, IniFlavour::Private));
  EXPECT_EQ(ReadBytes(f), "[B]\r\nk=2\r\n[A]\r\nk=3\r\n");
  // A file that cannot be a settings file is neither read nor overwritten.
  fs::path big = dirs.Settings() / "big.ini";
  {
    std::ofstream out(big, std::ios::binary);
    // The entry at the top is well formed, so the refusal must come from the 17 MiB of blanks
    // after it.
    out << "[S]\nk=v\n";
    out << std::string(17 * 1024 * 1024, ' ');
  }
  EXPECT_FALSE(tvx::IniReadValue(big, "S", "k", IniFlavour::Store).has_value());
  EXPECT_FALSE(tvx::IniWriteValue(big, "S", "k", "w", IniFlavour::Store));
  // A folder where the file should be: reads give nothing, writes fail.
  fs::create_directories(dirs.Settings() / "dir.ini");
  EXPECT_FALSE(tvx::IniReadValue(dirs.Settings() / "dir.ini", "S", "k", IniFlavour::Store).has_value());
  EXPECT_FALSE(tvx::IniWriteValue(dirs.Settings() / "dir.ini", "S", "k", "v", IniFlavour::Store));
}

}  // namespace

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(IniBackendTest, ConcurrentWritersFromSeveralProcessesLoseNothing) {
  ScopedSettingsDirs dirs;
  // The folder "shared" is not created here, so the writers must make it themselves, possibly at
  // the same moment.
  fs::path f = dirs.Settings() / "shared" / "profile.ini";
  // That makes 100 different keys in one section of one file. If two writers both read the file
  // before either replaced it, the later one would drop the other's key, and the final loop would
  // find it gone.
  constexpr int kProcesses = 4, kKeys = 25;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      // The write stands before "&& ok", so one failure is remembered but does not stop the
      // remaining writes.
      for (int k = 0; k < kKeys; ++k)
        ok = tvx::IniWriteValue(f, "S", "p" + std::to_string(p) + "k" + std::to_string(k), "v",
                                tvx::IniFlavour::Store) &&
             ok;
      // _exit leaves without running destructors or the rest of the test program, so the child
      // neither restores settings nor runs later tests. Its exit status is the only report the
      // parent gets.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WIFEXITED comes first because the exit status means something only for a child that ended
    // normally, not for one killed by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < kProcesses; ++p)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_TRUE(tvx::IniReadValue(f, "S", "p" + std::to_string(p) + "k" + std::to_string(k), tvx::IniFlavour::Store))
          << p << "/" << k;
}

}  // namespace

// A settings file that cannot be written whole (a full disk, the file-size
// limit) is refused, and the file keeps what it held.
TEST(IniFileWriteTest, AWriteThatCannotBeFinishedKeepsTheEarlierFile) {
  struct Case {
    const char* name;
    int fileSystemKb;  // 0: a folder of the ordinary disk, under a size limit of 4 KB
  };
  for (const Case& c : {Case{"12 KB file system", 12}, Case{"size limit of 4 KB", 0}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<tvxtest::SmallFileSystem> small;
    if (c.fileSystemKb > 0) {
      small = std::make_unique<tvxtest::SmallFileSystem>(c.fileSystemKb);
      // Without the rights to mount, only this case is passed over; the size-limit case still
      // runs.
      if (!small->Mounted()) {
        std::printf("skipped: a small file system can be mounted only by root\n");
        continue;
      }
    }
    const fs::path dir = small ? small->Path() : tvxtest::MakeTempDir("ini-limit");
    const fs::path file = dir / "oppsett.ini";
    // The earlier file has 6026 bytes and fits in 12 KB, but not together with the new value of
    // 20000. It is already above 4096 bytes, so it must be written before the limit applies.
    const std::string earlier = "[Oppsett]\r\nMellomfil=1\r\n" + std::string(6000, ';') + "\r\n";
    std::ofstream(file, std::ios::binary) << earlier;
    const std::string big(20000, 'v');
    // Starts as true so that the check fails if the write never runs.
    bool written = true;
    auto write = [&] {
      written = tvx::IniWriteValue(file, "Oppsett", std::string_view("Lang"), std::string_view(big),
                                   tvx::IniFlavour::Private);
    };
    if (small)
      write();
    else
      tvxtest::WithFileSizeLimit(4096, write);
    EXPECT_FALSE(written);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), earlier);
    // The single entry is oppsett.ini itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "a temporary file was left beside";
  }
}
