// Damaged input kept under tests/data is refused cleanly by the document
// dump and its command; the command's other paths end with a message, never
// an abort; and a test without its data folder says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/graphics/print_listing.h"
#include "tests/support/test_env.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

// Runs the tvxdump command; the exit code, or -1 when it did not exit (a
// signal ended it).
int RunTool(const std::string& arguments) {
  const std::string command = std::string(TVX_TVXDUMP_PATH) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::vector<char> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Each damaged document of the data folder, with what its refusal names.
TEST(DamagedFiles, EveryDamagedDocumentIsRefusedCleanly) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      // A record whose own data (its matrix) ends after its base part was read.
      {"end-forces-cut-in-matrix.tvx", "damaged document: the file ends early"},
      // The example beam with the support type of its middle node 2147483647.
      {"node-support-type-out-of-range.tvxj", "damaged document: a damaged object tag or a value out of range"},
  };
  const std::filesystem::path dir = tvxtest::TestDataDir() / "documents" / "damaged";
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, std::size(cases)) << "every damaged file in " << dir << " has a case here";
  for (const Case& c : cases) {
    const std::string path = (dir / c.name).string();
    std::string json, error;
    EXPECT_FALSE(TvxDumpDocument(path, "", json, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(TvxCalcDocument(path, "", json, error)) << c.name;
    EXPECT_EQ(RunTool(Quoted(path)), 1) << c.name;
    EXPECT_EQ(RunTool("--calc " + Quoted(path)), 1) << c.name;
  }
}

// A directory or a file that cannot be read is a print file that cannot be
// listed: an error line and exit code 1.
TEST(DamagedFiles, APrintListingOfADirectoryOrAMissingFileEndsWithAnError) {
  const auto dir = tvxtest::MakeTempDir("print-dir");
  for (const std::filesystem::path& path : {dir, dir / "missing.prt"}) {
    std::vector<std::string> lines;
    EXPECT_FALSE(TvxListPrintFile(path.string(), lines)) << path;
    ASSERT_FALSE(lines.empty()) << path;
    EXPECT_EQ(lines.back().rfind("error: cannot", 0), 0u) << lines.back();
    EXPECT_EQ(RunTool("--print " + Quoted(path)), 1) << path;
  }
}

// JSON that does not read back leaves the document it was to replace byte
// for byte; JSON that does replaces it, and no temporary file stays behind.
TEST(DamagedFiles, AWriteThatDoesNotReadBackLeavesTheOldDocument) {
  const auto dir = tvxtest::MakeTempDir("write-over");
  const std::string header =
      R"({"header": {"versionWord": %V, "signature": "%S", "module": 99, "norm": 2, "language": 1043,
          "created": 0, "createdBy": "", "saved": 0, "savedBy": "", "content": "%C"},
          "calcState": 0, "root": {"class": "CKjoringRecord"}})";
  auto json = [&](const std::string& version, const std::string& signature, const std::string& content) {
    std::string text = header;
    text.replace(text.find("%V"), 2, version);
    text.replace(text.find("%S"), 2, signature);
    text.replace(text.find("%C"), 2, content);
    return text;
  };
  const auto target = dir / "doc.tvx";
  std::string error;
  ASSERT_TRUE(TvxWriteDocument(json("1234568513", "<This is a KALVX document>", "first"), target.string(), error))
      << error;
  const std::vector<char> first = ReadAll(target);
  const std::string refused[] = {
      json("1234568513", "<This is not one>", "second"),  // a wrong signature
      json("7", "<This is a KALVX document>", "second"),  // an old version word
  };
  for (const std::string& text : refused) {
    EXPECT_FALSE(TvxWriteDocument(text, target.string(), error));
    EXPECT_NE(error.find("read back"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(target), first);
  }
  EXPECT_TRUE(TvxWriteDocument(json("1234568513", "<This is a KALVX document>", "second"), target.string(), error))
      << error;
  EXPECT_NE(ReadAll(target), first);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

// Without TVX_TEST_DATA a test that needs its data says which setting is missing.
TEST(TestData, AMissingDataFolderIsNamedInTheError) {
  const char* set = std::getenv("TVX_TEST_DATA");
  const std::string saved = set ? set : "";
  unsetenv("TVX_TEST_DATA");
  try {
    tvxtest::ReadTestData("graphics/small_report.hex");
    ADD_FAILURE() << "no error without a data folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("TVX_TEST_DATA is not set"), std::string::npos) << e.what();
  }
  if (set) setenv("TVX_TEST_DATA", saved.c_str(), 1);
  if (set) {
    try {
      tvxtest::ReadTestData("no-such-file");
      ADD_FAILURE() << "no error for a missing file";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("no-such-file"), std::string::npos) << e.what();
    }
  }
}

namespace {
// The command's standard output and standard error, each on its own.
struct Streams {
  std::string out, err;
};
Streams RunToolStreams(const std::string& arguments) {
  const std::string base = std::string(TVX_TVXDUMP_PATH) + " " + arguments;
  Streams s;
  s.out = tvxtest::RunCommand(base + " 2>/dev/null").output;
  s.err = tvxtest::RunCommand(base + " 2>&1 >/dev/null").output;
  return s;
}

const char kSmallDocumentJson[] =
    R"({"header": {"versionWord": 1234568513, "signature": "<This is a KALVX document>", "module": 99, "norm": 2,
        "language": 1043, "created": 0, "createdBy": "", "saved": 0, "savedBy": "", "content": ""},
        "calcState": 0, "root": {"class": "CKjoringRecord"}})";
}  // namespace

// A print listing that fails says why on standard error; standard output
// holds only the listing.
TEST(DamagedFiles, APrintListingsErrorGoesToStandardError) {
  const auto dir = tvxtest::MakeTempDir("print-streams");
  std::ofstream(dir / "tull.prt", std::ios::binary) << "ikke en utskriftsfil";
  for (const std::filesystem::path& path : {dir, dir / "missing.prt", dir / "tull.prt"}) {
    SCOPED_TRACE(path.string());
    const Streams s = RunToolStreams("--print " + Quoted(path));
    EXPECT_EQ(s.out.find("error"), std::string::npos) << s.out;
    EXPECT_EQ(s.err.rfind("tvxdump: error", 0), 0u) << s.err;
  }
}

// The JSON argument of --write: a directory says so, and an endless input
// stops at the stated size instead of reading until memory runs out.
TEST(DamagedFiles, WriteRefusesADirectoryOrAnEndlessInputAsItsJson) {
  const auto dir = tvxtest::MakeTempDir("write-json-arg");
  struct Case {
    std::string json;
    const char* message;
  };
  const Case cases[] = {
      {dir.string(), "is a directory, not a JSON file"},
      {"/dev/zero", "larger than 64 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const Streams s = RunToolStreams("--write " + Quoted(c.json) + " " + Quoted(dir / "doc.tvx"));
    EXPECT_NE(s.err.find(c.message), std::string::npos) << s.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "doc.tvx"));
    EXPECT_EQ(RunTool("--write " + Quoted(c.json) + " " + Quoted(dir / "doc.tvx")), 1);
  }
}

// --write replaces only a regular file or writes a new name: a FIFO, a
// device or a link to nothing is refused and left as it was.
TEST(DamagedFiles, WriteTakesOnlyARegularFileOrANewName) {
  const auto dir = tvxtest::MakeTempDir("write-targets");
  const auto fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto dangling = dir / "lenke";
  std::filesystem::create_symlink(dir / "ingen" / "doc.tvx", dangling);
  struct Case {
    std::filesystem::path target;
    const char* message;
  };
  const Case cases[] = {
      {fifo, "is not a regular file"},
      {"/dev/null", "is not a regular file"},
      {dangling, "is a link to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.string());
    std::string error;
    EXPECT_FALSE(TvxWriteDocument(kSmallDocumentJson, c.target.string(), error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_FALSE(std::filesystem::exists(dir / "ingen"));
  // Nothing was left beside the targets.
  const auto entries = std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 2);
  for (const auto& entry : std::filesystem::directory_iterator("/dev"))
    EXPECT_EQ(entry.path().filename().string().rfind("null.", 0), std::string::npos) << entry.path();
  // A new name and a regular file are written.
  std::string error;
  EXPECT_TRUE(TvxWriteDocument(kSmallDocumentJson, (dir / "ny.tvx").string(), error)) << error;
  EXPECT_TRUE(TvxWriteDocument(kSmallDocumentJson, (dir / "ny.tvx").string(), error)) << error;
}
