// The document file's header: version word, signature, ids, times, users and
// content; the checks of module and norm with the hand-over to the desktop;
// files that are not documents; the table of modules.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sstream>
#include <vector>

#include "framework/records/document.h"
#include "framework/records/program_document.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/resources.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace {

using Bytes = std::vector<BYTE>;

// Writes the low byte first and masks each byte, so 1043 (0x0413) becomes 13 04.
void Le16(Bytes& b, int v) {
  b.push_back(static_cast<BYTE>(v & 0xFF));
  b.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
// Takes a 64-bit value so that times and version words pass without a cast. Negative ids work too:
// -5 gives FB FF FF FF.
void Le32(Bytes& b, std::int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}
// One length byte and then the characters. The archive format uses this form for strings shorter
// than 255 bytes, so longer test strings would need another prefix.
void Str(Bytes& b, const std::string& s) {
  b.push_back(static_cast<BYTE>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

const std::string kSig = "<This is a KALVX document>";

// A header in the documented layout; 16-bit ids when `narrow`.
Bytes Header(std::int64_t word, const std::string& sig, int module, int norm, int language, bool narrow,
             const std::string& content = "notat") {
  Bytes b;
  Le32(b, word);
  Str(b, sig);
  // The ids are the only part whose width changes; the times and the version word stay 32-bit in
  // both layouts.
  for (int id : {module, norm, language}) narrow ? Le16(b, id) : Le32(b, id);
  // Creation comes first as time and user, then the last save as time and user. The values differ,
  // so a test notices if the two pairs are swapped.
  Le32(b, 800000000);
  Str(b, "ABC");
  Le32(b, 900000000);
  Str(b, "DEF");
  Str(b, content);
  return b;
}

// The application as a program sets it at start; put back afterwards.
class AppScope {
 public:
  AppScope(int module, int norm, int version, const std::string& user = "XYZ") {
    app.m_nModuleId = module;
    app.m_nNormId = norm;
    app.m_nDataVersion = version;
    app.m_nLanguageId = 1043;
    app.m_strUserId = user;
    // Keeps the application that was set before, so scopes can nest as long as they end in reverse
    // order.
    previous = TvxSetDocumentApp(&app);
  }
  // When the earlier application turns out to be this scope's own member, null is set instead. The
  // member dies right after this body, and putting it back would leave a dangling pointer.
  ~AppScope() { TvxSetDocumentApp(previous == &app ? nullptr : previous); }
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};

// Records what would have been handed to the desktop.
class RecordingShell : public ITvxShellService {
 public:
  RecordingShell() { previous = TvxSetShellService(this); }
  ~RecordingShell() override { TvxSetShellService(previous); }
  // Answers true as if the document had been opened, but starts nothing.
  bool OpenDocument(const std::string& path, const std::string& directory) override {
    calls.push_back({path, directory});
    return true;
  }
  std::vector<std::pair<std::string, std::string>> calls;
  ITvxShellService* previous;
};

// Calls Serialize directly, so a failed load reaches the test as an exception. OnOpenDocument, in
// contrast, shows a box and answers false.
void LoadHeader(CTvxDocument& doc, const Bytes& bytes) {
  // CMemFile takes a non-const buffer, hence the cast; a loading archive only reads from it.
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  doc.Serialize(ar);
}

Bytes StoreHeader(CTvxDocument& doc) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    // The archive buffers its output, so it must be closed before the bytes are taken from the
    // file.
    ar.Close();
  }
  return file.GetBytes();
}

// The stream closes when the function returns, so the whole file is on disk by the time the caller
// opens it.
std::string WriteFile(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
  const auto path = dir / name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace

// ---- reading and writing the header

TEST(DocumentHeader, VersionZeroReadsSixteenBitIdsAndSavesThirtyTwoBitOnes) {
  AppScope app(20, 2, 624);
  CTvxDocument doc;
  // The check is on, but module 20 and norm 2 match the application, so no question is asked.
  doc.m_bCheckModule = 1;
  LoadHeader(doc, Header(1234567890, kSig, 20, 2, 1043, true));
  EXPECT_EQ(doc.GetFileVersion(), 0);
  EXPECT_EQ(doc.GetModuleId(), 20);
  EXPECT_EQ(doc.GetNormId(), 2);
  EXPECT_EQ(doc.GetLanguageId(), 1043);
  EXPECT_EQ(doc.GetCreatedTime().GetTime(), 800000000);
  EXPECT_EQ(doc.GetCreatedUser(), "ABC");
  EXPECT_EQ(doc.GetSavedUser(), "DEF");
  EXPECT_EQ(doc.GetContentText(), "notat");

  // Moves the document from the file's version 0 to the application's 624. This is what makes the
  // following save use the wide ids.
  doc.SetCurrentVersion();
  // The document reads the clock with time(), which may lag the finer clocks
  // by a tick, so the bounds are read the same way.
  const std::int64_t before = std::time(nullptr);
  const Bytes saved = StoreHeader(doc);
  const std::int64_t after = std::time(nullptr);

  // 1234567890 + 624 = 1234568514; ids 32-bit; created stamp kept; saved
  // stamp now and by the application's user.
  Bytes head;
  Le32(head, 1234568514);
  Str(head, kSig);
  Le32(head, 20);
  Le32(head, 2);
  Le32(head, 1043);
  Le32(head, 800000000);
  Str(head, "ABC");
  Bytes tail;
  Str(tail, "XYZ");
  Str(tail, "notat");
  // The 4 is the save time between head and tail. It depends on the clock, so it is checked by
  // range and not by value.
  ASSERT_EQ(saved.size(), head.size() + 4 + tail.size());
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + static_cast<long>(head.size())), head);
  // Puts the low-byte-first stamp together again. The top byte is widened before the shift, since
  // 128 or more shifted by 24 would overflow an int.
  const std::int64_t stamp = saved[head.size()] | saved[head.size() + 1] << 8 | saved[head.size() + 2] << 16 |
                             static_cast<std::int64_t>(saved[head.size() + 3]) << 24;
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  EXPECT_EQ(Bytes(saved.end() - static_cast<long>(tail.size()), saved.end()), tail);
}

TEST(DocumentHeader, IdWidthFollowsTheVersionWord) {
  struct Case {
    std::int64_t word;
    bool narrow;
    int module, norm, language;
    int expectVersion, expectModule, expectNorm, expectLanguage;
  };
  // The version is the word minus 1234567890. Only difference 0 means 16-bit ids; one above and
  // one below both use 32 bits. In the narrow row 0xFFFE becomes -2 and 0x8000 becomes -32768. The
  // id 70000 would not fit 16 bits and so shows that the wide form is read.
  const Case cases[] = {
      {1234567890, true, 0xFFFE, 0x8000, 0x7FFF, 0, -2, -32768, 32767},  // sign-extended
      {1234567891, false, 20, 2, 1043, 1, 20, 2, 1043},
      {1234568514, false, 70000, -5, 1043, 624, 70000, -5, 1043},
      {1234567889, false, 1, 1, 1, -1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    CTvxDocument doc;
    // The ids in the table belong to no particular application, so the module check is off;
    // otherwise a question box could come up.
    doc.m_bCheckModule = 0;
    LoadHeader(doc, Header(c.word, kSig, c.module, c.norm, c.language, c.narrow));
    EXPECT_EQ(doc.GetFileVersion(), c.expectVersion) << c.word;
    EXPECT_EQ(doc.GetModuleId(), c.expectModule) << c.word;
    EXPECT_EQ(doc.GetNormId(), c.expectNorm) << c.word;
    EXPECT_EQ(doc.GetLanguageId(), c.expectLanguage) << c.word;
    EXPECT_EQ(doc.GetContentText(), "notat");
  }
}

TEST(DocumentHeader, NewDocumentTakesTheApplicationsIdentity) {
  AppScope app(19, 2, 623, "OLA");
  // With -1 the application names no language, and the document takes the number in the first line
  // of string 27012 instead.
  app.app.m_nLanguageId = -1;
  const std::string oldLanguage = TvxLoadString(27012);
  tvx::SetString(27012, "1043\nNorsk");
  CTvxDocument doc;
  const std::int64_t before = CTime::GetCurrentTime().GetTime();
  ASSERT_TRUE(doc.OnNewDocument());
  tvx::SetString(27012, oldLanguage);
  EXPECT_EQ(doc.GetFileVersion(), 623);
  // 1234567890 + 623 = 1234568513.
  EXPECT_EQ(doc.GetFileVersionWord(), 1234568513);
  EXPECT_EQ(doc.GetSignature(), kSig);
  EXPECT_EQ(doc.GetModuleId(), 19);
  EXPECT_EQ(doc.GetNormId(), 2);
  EXPECT_EQ(doc.GetLanguageId(), 1043);
  EXPECT_GE(doc.GetCreatedTime().GetTime(), before);
  EXPECT_EQ(doc.GetSavedTime(), doc.GetCreatedTime());
  EXPECT_EQ(doc.GetCreatedUser(), "OLA");
  EXPECT_EQ(doc.GetSavedUser(), "OLA");
  std::string text;
  doc.GetLanguageName(text);
  EXPECT_EQ(text, "1043");
  // A null text is taken as an empty one.
  doc.SetContentText(nullptr);
  EXPECT_EQ(doc.GetContentText(), "");
}

TEST(DocumentHeader, ARefusedVersionFailsWithBadSchema) {
  class Refusing : public CTvxDocument {
   public:
    // Refuses each version word, so loading must stop with an exception although the header itself
    // is complete.
    bool IsLoadableVersion(DWORD&) override { return false; }
  };
  Refusing doc;
  try {
    LoadHeader(doc, Header(1234568514, kSig, 20, 2, 1043, false));
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
  }
}

TEST(DocumentHeader, AShortFileEndsBeforeTheSignatureIsCompared) {
  const Bytes full = Header(1234568514, "not ours", 20, 2, 1043, false);
  // The header is 47 bytes long. The cuts fall before the version word, inside it, right after it,
  // inside the norm id, and before the last letter of the content. At 20 and 46 the foreign
  // signature has already been read in full; comparing it at once would report a file that is not
  // a document instead of the end of the file.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, size_t{20}, full.size() - 1}) {
    CTvxDocument doc;
    try {
      LoadHeader(doc, Bytes(full.begin(), full.begin() + static_cast<long>(cut)));
      FAIL() << cut;
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << cut;
    }
  }
}

// ---- files that are not documents, other modules and norms

TEST(DocumentCheck, AFileThatIsNotADocumentShowsOneErrorBox) {
  AppScope app(20, 2, 624);
  auto dir = tvxtest::MakeTempDir("doc-notdoc");
  // The signature has the right length and differs in its last letter before the bracket, so the
  // comparison must cover the whole text.
  const std::string path =
      WriteFile(dir, "x.tvxk", Header(1234568514, "<This is a KALVX documenu>", 20, 2, 1043, false));
  CTvxDocument doc;
  // Gives the document a header of its own first, so the checks at the end can show that the
  // failed load did not overwrite it.
  ASSERT_TRUE(doc.OnNewDocument());
  const int oldModule = doc.GetModuleId();
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Dette er ikke en KALVX fil.");
  EXPECT_FALSE(doc.OnOpenDocument(path));
  // A single box: the refusal must not be followed by a general message about a file that could
  // not be opened.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONERROR);
  // The document keeps its header.
  EXPECT_EQ(doc.GetSignature(), kSig);
  EXPECT_EQ(doc.GetModuleId(), oldModule);
  // The file's content is "notat". That it does not show up here means the header is checked
  // before its values are taken over.
  EXPECT_EQ(doc.GetContentText(), "");
}

TEST(DocumentCheck, AnotherNormAsksAndLoadsNothingWhateverTheAnswer) {
  AppScope app(20, 2, 624);
  auto dir = tvxtest::MakeTempDir("doc-norm");
  const std::string path = WriteFile(dir, "bjelke.tvxk", Header(1234568514, kSig, 20, 3, 1043, false));
  for (int answer : {IDYES, IDNO}) {
    // A new shell for each answer, so the calls of the Yes round do not count in the No round.
    RecordingShell shell;
    CTvxDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Denne filen inneholder norm DIN. Vil du starte aktuell modul?", answer);
    // Yes and No both answer false, because the file is not loaded here in either case. The answer
    // decides only whether the path goes to the shell.
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].type & (MB_TYPEMASK | MB_ICONMASK), MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(doc.GetNormId(), 2);
    EXPECT_EQ(doc.GetContentText(), "");
    if (answer == IDYES) {
      ASSERT_EQ(shell.calls.size(), 1u);
      EXPECT_EQ(shell.calls[0].first, path);
      // The directory keeps its trailing separator.
      EXPECT_EQ(shell.calls[0].second, dir.string() + "/");
    } else {
      EXPECT_TRUE(shell.calls.empty());
    }
  }
}

TEST(DocumentCheck, NormsWithoutAShortNameAskWithAnEmptyName) {
  AppScope app(20, 2, 624);
  // Norms 1 to 6 have short names; 0 and 7 lie just outside on either side. The question then has
  // a gap where the name would be, and the blank before the full stop is part of the expected
  // text.
  for (int norm : {0, 7}) {
    CTvxDocument doc;
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Denne filen inneholder norm . Vil du starte aktuell modul?", IDNO);
    // Serialize stops with a user exception after the No, since the user has already seen a box
    // about the file.
    EXPECT_THROW(LoadHeader(doc, Header(1234568514, kSig, 20, norm, 1043, false)), CUserException);
  }
}

TEST(DocumentCheck, AnotherModuleAsksAndOnYesHandsThePathToTheDesktop) {
  AppScope app(20, 2, 624);
  const std::string oldTitle = TvxLoadString(27020 + 19);
  // Module titles are strings numbered from 27020 plus the module id, so 27039 is the title of
  // module 19.
  tvx::SetString(27020 + 19, "Kontinuerlig bjelke");
  auto dir = tvxtest::MakeTempDir("doc-module");
  const std::string path = WriteFile(dir, "ramme.tvxj", Header(1234568514, kSig, 19, 2, 1043, false));
  for (int answer : {IDYES, IDNO}) {
    RecordingShell shell;
    CTvxDocument doc;
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Denne filen er generert av Kontinuerlig bjelke. Vil du starte denne modulen?", answer);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(boxes.Shown().size(), 1u);  // the norm is not asked after the module
    if (answer == IDYES) {
      ASSERT_EQ(shell.calls.size(), 1u);
      EXPECT_EQ(shell.calls[0].first, path);
      EXPECT_EQ(shell.calls[0].second, dir.string() + "/");
    } else {
      EXPECT_TRUE(shell.calls.empty());
    }
  }
  tvx::SetString(27020 + 19, oldTitle);
}

TEST(DocumentCheck, APathWithoutSeparatorGivesAnEmptyWorkingDirectory) {
  AppScope app(20, 2, 624);
  RecordingShell shell;
  CTvxDocument doc;
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect(IDYES);
  // The remembered path is the one the document was asked to open.
  const Bytes bytes = Header(1234568514, kSig, 20, 4, 1043, false);
  auto dir = tvxtest::MakeTempDir("doc-bare");
  const auto cwd = std::filesystem::current_path();
  // A bare name can be opened only from the file's own directory. The old directory is put back
  // before the assertions, which could otherwise leave the function first.
  std::filesystem::current_path(dir);
  WriteFile(dir, "bare.tvxk", bytes);
  EXPECT_FALSE(doc.OnOpenDocument("bare.tvxk"));
  std::filesystem::current_path(cwd);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].first, "bare.tvxk");
  EXPECT_EQ(shell.calls[0].second, "");
}

TEST(DocumentCheck, DirectoryOfAPath) {
  // Slash and backslash both count as separators, and whichever comes last ends the directory. The
  // separator stays in the answer. A path whose only separator is its first character gives an
  // empty directory, the same as a path without one.
  const std::pair<const char*, const char*> cases[] = {
      {"/home/ola/bjelke.tvxk", "/home/ola/"},
      {"bjelke.tvxk", ""},
      {"/bjelke.tvxk", ""},
      {"C:\\KALVX\\b.tvxk", "C:\\KALVX\\"},
      {"a/b\\c.tvxk", "a/b\\"},
      {"", ""},
      {"mappe/", "mappe/"},
  };
  for (const auto& [path, dir] : cases) EXPECT_EQ(TvxDirectoryOfPath(path), dir) << path;
}

// The built-in launcher runs the desktop's opener with the path as one
// argument and in the file's directory; a stand-in opener on PATH records
// what it was given.
TEST(DocumentCheck, TheDesktopOpenerGetsThePathAsOneArgument) {
  auto bin = tvxtest::MakeTempDir("doc-bin");
  auto docs = tvxtest::MakeTempDir("doc-docs");
  // The stand-in writes into a named pipe: the test waits for its lines on
  // the pipe rather than polling for a file.
  const auto log = bin / "log.fifo";
  ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
  // Opened for reading before any writer exists. Without O_NONBLOCK this open would wait for a
  // writer, and the writer is started only further down.
  const int fd = open(log.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  {
    std::ofstream script(bin / "xdg-open");
    // The script reports the number of its arguments, the first argument and its working
    // directory, one to a line, in the order they are read back below.
    script << "#!/bin/sh\n{ printf '%s\\n' \"$#\" \"$1\"; pwd; } > '" << log.string() << "'\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  // The name holds a blank, a semicolon, a command substitution and a quote. If the path went
  // through a shell, it would be split into several words or would create the file "hacked".
  const std::string path = (docs / "a b;$(touch hacked)'.tvxk").string();
  const bool started = TvxGetShellService()->OpenDocument(path, TvxDirectoryOfPath(path));
  setenv("PATH", oldPath.c_str(), 1);
  std::string text;
  // The pipe reports end of input only once a writer has come and gone.
  for (pollfd p{fd, POLLIN, 0}; started && poll(&p, 1, 10000) > 0;) {
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  ASSERT_TRUE(started);
  std::istringstream in(text);
  std::string count, arg, cwd;
  std::getline(in, count);
  std::getline(in, arg);
  std::getline(in, cwd);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, path);
  // Both sides are resolved first, because the temporary directory may be reached through a
  // symbolic link while pwd reports the real path.
  EXPECT_EQ(std::filesystem::canonical(cwd), std::filesystem::canonical(docs));
  EXPECT_FALSE(std::filesystem::exists(docs / "hacked"));
  EXPECT_FALSE(std::filesystem::exists(bin / "hacked"));
}

// A document of another module of the product goes to that module's
// program (named by the module's title) rather than to the desktop's opener:
// with stand-ins for both on PATH, only the program is started, with the
// path as its one argument.
TEST(DocumentCheck, ADocumentOfAnotherModuleStartsThatModulesProgram) {
  const std::string oldTitle = TvxLoadString(27020 + 20);
  tvx::SetString(27020 + 20, "rcgirder");
  auto bin = tvxtest::MakeTempDir("doc-module-bin");
  auto docs = tvxtest::MakeTempDir("doc-module-docs");
  const auto log = bin / "log.fifo";
  ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
  const int fd = open(log.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  for (const char* program : {"rcgirder", "xdg-open"}) {
    std::ofstream script(bin / program);
    script << "#!/bin/sh\nprintf '%s\\n' '" << program << "' \"$#\" \"$1\" > '" << log.string() << "'\n";
  }
  for (const char* program : {"rcgirder", "xdg-open"})
    std::filesystem::permissions(bin / program, std::filesystem::perms::owner_all);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  const std::string path = (docs / "bjelke.tvxk").string();
  const bool started = TvxGetShellService()->OpenDocument(path, TvxDirectoryOfPath(path));
  setenv("PATH", oldPath.c_str(), 1);
  tvx::SetString(27020 + 20, oldTitle);
  std::string text;
  for (pollfd p{fd, POLLIN, 0}; started && poll(&p, 1, 10000) > 0;) {
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  ASSERT_TRUE(started);
  EXPECT_EQ(text, "rcgirder\n1\n" + path + "\n");
}

// ---- the family's tables

TEST(DocumentTables, ModuleExtensionsAndTypeIds) {
  // The last letter is the module id as one base-36 digit: 9 gives 9, 10 gives a, 20 gives k and
  // 35 gives z. Ids outside 0 to 35 have no digit and get the bare ".tvx".
  const std::pair<int, const char*> cases[] = {{20, ".tvxk"}, {25, ".tvxp"}, {18, ".tvxi"}, {19, ".tvxj"},
                                               {24, ".tvxo"}, {0, ".tvx0"},  {9, ".tvx9"},  {10, ".tvxa"},
                                               {35, ".tvxz"}, {36, ".tvx"},  {-1, ".tvx"}};
  for (const auto& [module, ext] : cases) EXPECT_EQ(TvxModuleExtension(module), ext) << module;
  EXPECT_EQ(TvxModuleTypeId(20), "KalvxModul20");
  EXPECT_EQ(TvxModuleTypeId(25), "KalvxModul25");
}

TEST(DocumentTables, NormShortNames) {
  // The names cover 1 to 6. Ids on either side, negative ones included, give an empty text rather
  // than a failure.
  const std::pair<int, const char*> cases[] = {{1, "NS"},  {2, "EU"}, {3, "DIN"}, {4, "BSI"}, {5, "DS"},
                                               {6, "SBN"}, {0, ""},   {7, ""},    {-1, ""}};
  for (const auto& [norm, name] : cases) EXPECT_EQ(GetNormShortName(norm), name) << norm;
}

// ---- the header check of a file before it is opened

TEST(DocumentReadHeader, ReadsHeaderAndStateOfALoadableFile) {
  AppScope app(20, 2, 624);
  auto dir = tvxtest::MakeTempDir("doc-readheader");
  Bytes bytes = Header(1234568514, kSig, 20, 2, 1043, false, "innhold");
  Le32(bytes, 6);  // state word; no tree follows, none is read
  const std::string path = WriteFile(dir, "ok.tvxk", bytes);
  CHvnDocument scratch(0);
  // Reads the header and the state word and stops there; the file ends after the state word, so
  // reading on would fail.
  EXPECT_TRUE(scratch.ReadHeader(path, true));
  EXPECT_EQ(scratch.GetContentText(), "innhold");
  EXPECT_EQ(scratch.GetCalcState(), 6);
  // The header-only mode lasts for this one call. Left on, it would make a later full load stop
  // after the header.
  EXPECT_EQ(scratch.m_bHeaderOnly, 0);
  EXPECT_EQ(scratch.m_bCheckModule, 1);
}

TEST(DocumentReadHeader, FailuresAreReportedAndAnswerFalse) {
  AppScope app(20, 2, 624);
  auto dir = tvxtest::MakeTempDir("doc-readheader-bad");
  Bytes other = Header(1234568514, kSig, 25, 2, 1043, false);
  // The state word makes this file complete, so the last block can read it with the check off. The
  // short file below lacks it and fails at that point.
  Le32(other, 0);
  const std::string otherPath = WriteFile(dir, "other.tvxp", other);
  const std::string shortPath = WriteFile(dir, "short.tvxk", Header(1234568514, kSig, 20, 2, 1043, false));
  {
    CHvnDocument scratch(0);
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();  // the file error
    EXPECT_FALSE(scratch.ReadHeader((dir / "missing.tvxk").string(), true));
    // The mode has to be reset on the failing path too, not just after a successful read.
    EXPECT_EQ(scratch.m_bHeaderOnly, 0);
  }
  {
    CHvnDocument scratch(0);
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();  // end of file in the state word
    EXPECT_FALSE(scratch.ReadHeader(shortPath, true));
  }
  {
    CHvnDocument scratch(0);
    // Installed so that nothing can be started for real if the question were answered otherwise.
    RecordingShell shell;
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect(IDNO);  // the module question only
    EXPECT_FALSE(scratch.ReadHeader(otherPath, true));
    EXPECT_EQ(scratch.m_bCheckModule, 1);
  }
  {
    // Without the check another module's header is read.
    CHvnDocument scratch(0);
    // No box is scripted here: with the check off, the foreign module 25 raises no question and
    // its id is taken over.
    EXPECT_TRUE(scratch.ReadHeader(otherPath, false));
    EXPECT_EQ(scratch.GetModuleId(), 25);
  }
}

// ---- the stamps of the document-information dialog

TEST(DocumentTables, StampIsDateTimeAndUserWhenThereIsOne) {
  // A day, month, hour and second below ten show that each part is padded to two digits.
  const CTime t(2024, 3, 5, 14, 7, 9);
  std::string withUser, without;
  // The user is added after a blank; without a user the blank is left out as well.
  TvxFormatStamp(t, "OLA", withUser);
  TvxFormatStamp(t, "", without);
  // The regional defaults: short date "dd.MM.yyyy", 24-hour time with
  // leading zero and ':' between its parts.
  EXPECT_EQ(without, "05.03.2024 14:07:09");
  EXPECT_EQ(withUser, "05.03.2024 14:07:09 OLA");
}

TEST(DocumentTables, TitlesAndNamesOfTheHeader) {
  AppScope app(20, 2, 624);
  // 27040 is 27020 plus module id 20, the title that GetModuleTitle looks up.
  const std::string oldTitle = TvxLoadString(27040);
  tvx::SetString(27040, "Betongbjelke");
  CTvxDocument doc;
  // Norm 5 differs from the application's 2 and would raise a question; with the check off the
  // header is simply read.
  doc.m_bCheckModule = 0;
  LoadHeader(doc, Header(1234568514, kSig, 20, 5, 1043, false));
  std::string text;
  doc.GetModuleTitle(text);
  EXPECT_EQ(text, "Betongbjelke");
  doc.GetNormName(text);
  EXPECT_EQ(text, "DS");
  EXPECT_TRUE(doc.IsOwnModule());
  doc.SetPathName("/prosjekt/b\u00e6lke.tvxk");
  // The title is the last part of the path with its extension, and the non-ASCII letter comes
  // through whole.
  EXPECT_EQ(doc.GetTitle(), "b\u00e6lke.tvxk");
  tvx::SetString(27040, oldTitle);
}
