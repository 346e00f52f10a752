/*
 * Exercises the free helper functions the program shares: rounding, message boxes, exception
 * texts, temporary files, the event pump, text formatting and a memory file that grows in steps.
 * Tests that show a box first create a ScriptedMessageBox and announce what is to come; it answers
 * the boxes in order, records them for Shown(), and reports announced boxes that never came when
 * it goes out of scope. The environment variables and the event pump belong to the whole process,
 * so the tests that change them put them back.
 */
#include "framework/records/tvx_helpers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace {

using tvxtest::ScriptedMessageBox;

// ---- Rounding ----

TEST(TvxRoundTest, HalvesGoUpward) {
  struct Case {
    double value;
    int expected;
  };
  // Halves go towards plus infinity, so -2.5 gives -2 where std::round gives -3.
  // 0.49999999999999994 is the double just below 0.5; adding 0.5 and cutting would wrongly give 1.
  // Values outside int are held at its limits and NaN gives 0, as a plain cast of either is
  // undefined.
  const Case cases[] = {
      {0.4999, 0},      {0.49999999999999994, 0},
      {0.5, 1},         {2.5, 3},
      {-2.5, -2},       {-0.5, 0},
      {-0.51, -1},      {-3.2, -3},
      {7.0, 7},         {1e20, INT_MAX},
      {-1e20, INT_MIN}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TvxRound(c.value), c.expected) << c.value;
}

// ---- Message boxes ----

TEST(MessageBoxTest, EmptyDetailShowsTheTextAlone) {
  ScriptedMessageBox boxes;
  boxes.ExpectText("Beregningen stoppet.");
  TvxMessageBox(true, "Beregningen stoppet.", "");
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // The first argument of the call picks the icon: true for an error, false for information.
  EXPECT_EQ(boxes.Shown()[0].type, MB_OK | MB_ICONERROR);
}

TEST(MessageBoxTest, DetailFollowsOnItsOwnLine) {
  ScriptedMessageBox boxes;
  boxes.ExpectText("Tekst\nDetalj")
      .ExpectText("Feil har oppstått ved fil I/O.\nFilen ble ikke funnet.")
      .ExpectText("Bare tekst")
      .ExpectText("Ingen feil.");
  TvxMessageBox(false, "Tekst", "Detalj");
  // Both texts come from the string table here, the main text first and the detail second.
  TvxMessageBoxId(true, 27347, 27170);
  // A detail id of 0 means no detail, so no line break is added either. Leaving the id out, as in
  // the next call, does the same.
  TvxMessageBoxTexts(false, "Bare tekst", 0);
  TvxMessageBoxId(false, 27168);
  // Must be fatal, because the lines below index into the list.
  ASSERT_EQ(boxes.Shown().size(), 4u);
  EXPECT_EQ(boxes.Shown()[0].type, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(boxes.Shown()[1].type, MB_OK | MB_ICONERROR);
}

TEST(MessageBoxTest, ErrorBoxFormatFillsTheStringTableFormat) {
  tvx::SetString(64001, "Filen %s har %d linjer (%.1f%%).");
  ScriptedMessageBox boxes;
  boxes.ExpectText("Filen a.tvx4 har 3 linjer (2.5%).\nDisken er full.");
  // The arguments after the detail id go through printf rules, so their types must match the
  // stored format: a C string, an int and a double. "%%" comes out as one percent sign.
  TvxErrorBoxFormat(64001, 27181, "a.tvx4", 3, 2.5);
  EXPECT_EQ(boxes.Shown()[0].type, MB_OK | MB_ICONERROR);
}

TEST(MessageBoxTest, ErrorBoxFormatCutsAt256Characters) {
  tvx::SetString(64002, "%s");
  ScriptedMessageBox boxes;
  boxes.Expect();
  // 300 bytes, but the first two form one character, which leaves 299 characters. The cut at 256
  // characters keeps 2 + 255 = 257 bytes.
  std::string lang(300, 'x');
  lang[0] = '\xC3';  // starts with a two-byte character: the cut counts characters
  lang[1] = '\xB8';
  TvxErrorBoxFormat(64002, 0, lang.c_str());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text.size(), 257u);
}

TEST(MessageBoxTest, UnexpectedBoxFailsTheTest) {
  // With no script in place, the box itself counts as a test failure. The macro catches that
  // failure and passes only if exactly one occurs with this text.
  EXPECT_NONFATAL_FAILURE(AfxMessageBox("Hei"), "Unexpected message box: \"Hei\"");
  // The script covers two boxes, so the first two calls pass and only the third may fail.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedMessageBox boxes;
        boxes.Expect().Expect();
        AfxMessageBox("en");
        AfxMessageBox("to");
        AfxMessageBox("tre");
      },
      "Unexpected message box: \"tre\"");
}

TEST(MessageBoxTest, AnnouncedBoxThatNeverCameFailsTheTest) {
  // The inner braces matter: the failure is raised when boxes is destroyed, which must happen
  // while the macro is still listening.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedMessageBox boxes;
        boxes.ExpectText("kommer aldri");
      },
      "Expected message box not shown: \"kommer aldri\"");
}

TEST(MessageBoxTest, ScriptedAnswersAreReturned) {
  ScriptedMessageBox boxes;
  boxes.Expect(IDNO).Expect(IDCANCEL);
  EXPECT_EQ(AfxMessageBox("Lagre?", MB_YESNOCANCEL), IDNO);
  // A box opened by id takes its text from the string table and records the same id as its help
  // id.
  EXPECT_EQ(AfxMessageBox(27401, MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(boxes.Shown()[1].text, "Nei");
  EXPECT_EQ(boxes.Shown()[1].helpId, 27401u);
}

TEST(MessageBoxTest, DefaultAnswerIsTheDefaultButton) {
  struct Case {
    UINT type;
    int answer;
  };
  // MB_DEFBUTTON2 and MB_DEFBUTTON3 count button positions, so the same flag means Cancel for one
  // set of buttons and No for another.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
  };
  for (const auto& c : cases) EXPECT_EQ(TvxDefaultMessageBoxAnswer(c.type), c.answer) << c.type;
}

// ---- Exception texts ----

TEST(ExceptionTextTest, ArchiveCauses) {
  // Known causes map to 27360 plus the cause, so 5 gives 27365. Numbers outside the range, such as
  // 8 and -1, share the text of cause 1.
  const std::pair<int, UINT> cases[] = {{0, 27360}, {1, 27361}, {2, 27362}, {5, 27365},
                                        {7, 27367}, {8, 27361}, {-1, 27361}};
  for (auto [cause, id] : cases) EXPECT_EQ(TvxArchiveErrorTextId(CArchiveException(cause)), id) << cause;
}

TEST(ExceptionTextTest, FileCauses) {
  // Same scheme from 27168 up to cause 14; 15 and -3 lie outside and get the unspecified text,
  // 27169.
  const std::pair<int, UINT> cases[] = {{0, 27168},  {1, 27169},  {2, 27170}, {13, 27181},
                                        {14, 27182}, {15, 27169}, {-3, 27169}};
  for (auto [cause, id] : cases) EXPECT_EQ(TvxFileErrorTextId(CFileException(cause)), id) << cause;
}

// A save past the file-size limit and one on a read-only file system each say
// what happened, whatever cause their error number was mapped to.
TEST(ExceptionTextTest, FileTooLargeAndReadOnlyFileSystemHaveTheirOwnTexts) {
  struct Case {
    int error;
    const char* text;
  };
  const Case cases[] = {
      {EFBIG, "Feil har oppstått ved fil I/O.\nFilen ble større enn den største filstørrelsen systemet tillater."},
      {EROFS, "Feil har oppstått ved fil I/O.\nFilsystemet er skrivebeskyttet. Lagre filen et annet sted."},
      {EACCES, "Feil har oppstått ved fil I/O.\nHar ikke adgang til filen."},
      {ENOSPC, "Feil har oppstått ved fil I/O.\nDisken er full."},
  };
  for (const Case& c : cases) {
    // A script for each case, so a missing box is reported within its own round and can't be
    // covered by the next.
    ScriptedMessageBox boxes;
    boxes.ExpectText(c.text);
    // The exception carries both the mapped cause and the raw errno, so the text can be more exact
    // than the cause alone allows.
    TvxReportException(CFileException(CFileException::CauseFromErrno(c.error), c.error, "a.tvxj"));
    EXPECT_EQ(boxes.Shown().size(), 1u) << c.error;
  }
}

TEST(ExceptionTextTest, ReportShowsOneBoxByExceptionClass) {
  struct Case {
    // A pointer to the base class, so the report has to find the real class at run time. The
    // objects are locals that outlive the table.
    const CException* e;
    const char* text;
  };
  CMemoryException mem;
  CNotSupportedException unsupported;
  CArchiveException badClass(CArchiveException::badClass);
  CArchiveException odd(42);
  CFileException file15(15);
  CFileException notFound(CFileException::fileNotFound);
  CResourceException res;
  CException plain;
  const Case cases[] = {
      {&mem, "Ikke nok minne."},
      {&unsupported, "Funksjonen støttes ikke."},
      {&badClass, "Feil har oppstått ved serialisering.\nPrøvde å lese et objekt inn i et objekt av feil type."},
      {&odd, "Feil har oppstått ved serialisering.\nUspesifisert feil."},
      {&file15, "Feil har oppstått ved fil I/O.\nUspesifisert feil."},
      {&notFound, "Feil har oppstått ved fil I/O.\nFilen ble ikke funnet."},
      {&res, "Ressurs ikke funnet eller ikke allokert."},
      {&plain, ""},
  };
  for (const auto& c : cases) {
    ScriptedMessageBox boxes;
    // The plain CException expects an empty text: it still gets its one box, unlike a user
    // exception.
    boxes.ExpectText(c.text);
    TvxReportException(*c.e);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].type, MB_OK | MB_ICONERROR);
  }
}

TEST(ExceptionTextTest, UserExceptionShowsNothing) {
  ScriptedMessageBox boxes;
  TvxReportException(CUserException());
  EXPECT_TRUE(boxes.Shown().empty());
}

// ---- Files ----

TEST(FileHelperTest, FileExists) {
  // Null is an accepted argument and means no file.
  EXPECT_FALSE(TvxFileExists(nullptr));
  auto dir = tvxtest::MakeTempDir("exists");
  // Folders count as existing too, not only regular files.
  EXPECT_TRUE(TvxFileExists(dir.c_str()));
  EXPECT_FALSE(TvxFileExists((dir / "none").c_str()));
}

TEST(FileHelperTest, AppendSeparator) {
  // Either kind of slash at the end counts as a separator already there. An empty text becomes
  // "/", the root, and doesn't stay empty.
  const std::pair<const char*, const char*> cases[] = {{"", "/"}, {"a", "a/"}, {"a/", "a/"}, {"C:\\x\\", "C:\\x\\"}};
  for (auto [in, out] : cases) {
    std::string s = in;
    TvxAppendBackslash(s);
    EXPECT_EQ(s, out);
  }
}

// Points TMP at a folder of its own for each test and restores the variable afterwards, also when
// it was not set before.
class TempFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* t = std::getenv("TMP");
    m_hadTmp = t != nullptr;
    // Copied at once, because the pointer from getenv may go stale when setenv changes the
    // variable.
    if (t) m_oldTmp = t;
    m_dir = tvxtest::MakeTempDir("tmp");
    setenv("TMP", m_dir.c_str(), 1);
  }
  void TearDown() override {
    if (m_hadTmp)
      setenv("TMP", m_oldTmp.c_str(), 1);
    else
      unsetenv("TMP");
  }
  std::filesystem::path m_dir;
  std::string m_oldTmp;
  // Tells an unset TMP from an empty one, so that TearDown knows whether to restore it or remove
  // it.
  bool m_hadTmp = false;
};

TEST_F(TempFileTest, TempPathPrefersTmp) {
  std::string path;
  TvxGetTempPath(path);
  EXPECT_EQ(path, m_dir.string() + "/");
  // A folder that doesn't exist is passed over. Which folder comes next depends on the machine, so
  // only the final slash is checked.
  setenv("TMP", (m_dir / "missing").c_str(), 1);
  TvxGetTempPath(path);
  EXPECT_NE(path, (m_dir / "missing/").string());
  EXPECT_EQ(path.back(), '/');
}

TEST_F(TempFileTest, TempFileNamesAreCreatedUniqueAndPrivate) {
  std::string a, b;
  ASSERT_TRUE(TvxGetTempFileName(a));
  ASSERT_TRUE(TvxGetTempFileName(b));
  // The first call already creates its file, so the second has to find another name.
  EXPECT_NE(a, b);
  // rfind with position 0 tests for a prefix: the result is 0 only if the path begins with this
  // text.
  EXPECT_EQ(a.rfind(m_dir.string() + "/~tvx", 0), 0u) << a;
  struct stat st {};
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 0);
}

TEST_F(TempFileTest, TempFileIsRemovedWithItsObject) {
  std::string path;
  {
    CTvxTempFile f;
    // Copied out, because the path is needed after the object is gone.
    path = f.GetPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(TvxFileExists(path.c_str()));
  }
  EXPECT_FALSE(TvxFileExists(path.c_str()));
}

TEST_F(TempFileTest, NoTempFileInAMissingFolder) {
  setenv("TMP", "/nonexistent-tvx", 1);
  const char* tmpdir = std::getenv("TMPDIR");
  // TearDown restores only TMP, so TMPDIR is saved and put back here. The check below is non-fatal
  // to make sure that code is reached.
  std::string old = tmpdir ? tmpdir : "";
  setenv("TMPDIR", (m_dir / "gone").c_str(), 1);
  std::string name;
  // Falls back to /tmp, which exists on every test machine.
  EXPECT_TRUE(TvxGetTempFileName(name));
  // The file lies in /tmp, outside the test's own folder, and would otherwise be left behind.
  if (!name.empty()) std::remove(name.c_str());
  if (tmpdir)
    setenv("TMPDIR", old.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST(FontHelperTest, DefaultFontIsArial) {
  std::string name;
  TvxDefaultFontName(name);
  EXPECT_EQ(name, "Arial");
}

// ---- Event pump ----

int g_pumped = 0;
// The pump is a bare function pointer without any context, hence the global counter.
void CountingPump() { ++g_pumped; }

TEST(EventPumpTest, PumpsOnlyWhenInstalled) {
  g_pumped = 0;
  TvxPumpOneMessage();
  EXPECT_EQ(g_pumped, 0);
  TvxSetEventPump(&CountingPump);
  TvxPumpOneMessage();
  TvxPumpOneMessage();
  // Removes the pump again, since it would stay installed for later tests; calls without one must
  // do nothing.
  TvxSetEventPump(nullptr);
  TvxPumpOneMessage();
  EXPECT_EQ(g_pumped, 2);
}

// ---- Text helpers ----

TEST(TextHelperTest, FormatAndParseUseTheDecimalPoint) {
  EXPECT_EQ(TvxFormatC("%lf", 1.5), "1.500000");
  // Reads the number at the start and ignores the rest; no number at all gives 0, as the next line
  // shows.
  EXPECT_EQ(TvxStrToDoubleC("2.25xyz"), 2.25);
  EXPECT_EQ(TvxStrToDoubleC("abc"), 0.0);
  // Counts characters, not bytes: two characters are three bytes here, and the whole word is 6
  // characters in 7 bytes.
  EXPECT_EQ(TvxUtf8Left("s\xC3\xB8ndag", 2), "s\xC3\xB8");
  EXPECT_EQ(TvxUtf8Length("s\xC3\xB8ndag"), 6u);
}

// Formats that come from files: only one conversion of the asked family, with
// sane width and precision, may reach printf; %n, %s and extra conversions
// would read or write through arguments that are not there.
TEST(TextHelperTest, CheckFormatAcceptsOneConversionOfTheFamilyOnly) {
  struct Case {
    const char* format;
    bool floating;
    // Names the argument type the caller must pass to printf; None means the format must not be
    // used.
    TvxFormatArg expected;
  };
  // "%%" is no conversion: it is allowed beside a real one but not enough alone. "%Lg" is told
  // apart from "%lf" because it reads a long double, which is passed differently.
  const Case cases[] = {
      {"%.1f", true, TvxFormatArg::Double},
      {"t = %.0f mm", true, TvxFormatArg::Double},
      {"100%% %5.2lf", true, TvxFormatArg::Double},
      {"%Lg", true, TvxFormatArg::LongDouble},
      {"%n", true, TvxFormatArg::None},
      {"%.0n", true, TvxFormatArg::None},
      {"%s", true, TvxFormatArg::None},
      {"%.0f %s", true, TvxFormatArg::None},
      {"%.0f%.0f", true, TvxFormatArg::None},
      {"%d", true, TvxFormatArg::None},
      {"%1000f", true, TvxFormatArg::None},
      {"%.1000f", true, TvxFormatArg::None},
      {"%%", true, TvxFormatArg::None},
      {"", true, TvxFormatArg::None},
      {"%", true, TvxFormatArg::None},
      {nullptr, true, TvxFormatArg::None},
      {"%i", false, TvxFormatArg::Int},
      {"%ld", false, TvxFormatArg::Long},
      {"%lld", false, TvxFormatArg::LongLong},
      {"%f", false, TvxFormatArg::None},
      {"%hn", false, TvxFormatArg::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TvxCheckFormat(c.format, c.floating), c.expected) << (c.format ? c.format : "(null)");
}

}  // namespace

namespace {

TEST(LargeMemFileTest, GrowsInTheGivenSteps) {
  CTvxLargeMemFile f(4096);
  EXPECT_EQ(f.GetAllocFlags(), GMEM_MOVEABLE | GMEM_SHARE);
  const std::string hello = "hei";
  f.Write(hello.data(), 3);
  EXPECT_EQ(f.GetBufferSize(), 4096u);
  std::vector<BYTE> block(5000, 0xAB);
  f.Write(block.data(), static_cast<UINT>(block.size()));
  EXPECT_EQ(f.GetLength(), 5003u);
  // 3 + 5000 bytes don't fit in one step of 4096, so the buffer grows to two.
  EXPECT_EQ(f.GetBufferSize(), 8192u);
  f.SeekToBegin();
  char back[3];
  ASSERT_EQ(f.Read(back, 3), 3u);
  EXPECT_EQ(std::string(back, 3), "hei");
}

TEST(LargeMemFileTest, ZeroStepStillGrows) {
  CTvxLargeMemFile f(0);
  std::vector<BYTE> block(3000, 1);
  f.Write(block.data(), static_cast<UINT>(block.size()));
  EXPECT_EQ(f.GetLength(), 3000u);
  // A step of 0 must not block growth or loop forever: 3000 bytes end in a buffer of 3072, three
  // times 1024.
  EXPECT_EQ(f.GetBufferSize(), 3072u);
}

}  // namespace
