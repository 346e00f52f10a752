#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace tvxtest {
// A fresh empty directory under the system's temporary folder, removed at exit.
std::filesystem::path MakeTempDir(const std::string& tag);
// The folder of the test data, from TVX_TEST_DATA (ctest sets it); throws a
// runtime_error that says so when it is not set.
std::filesystem::path TestDataDir();
// Contents of <test data>/<name> (binary); throws a runtime_error naming the
// file when the folder is not set or the file cannot be read.
std::string ReadTestData(const std::string& name);

// Standard output and exit status of a shell command (status -1 when it
// could not be run or did not exit).
struct CommandResult {
  int status = -1;
  std::string output;
};
CommandResult RunCommand(const std::string& command);
// `text` as one single-quoted shell word.
std::string Quoted(const std::string& text);
// Whether pdftotext (poppler-utils) is there to read the PDFs the tests print.
bool HavePdfTools();
// Plays a print file to PDF with the program `tvxprint` (its output and
// status); with TVX_PRINTOUT_PDFS=<folder> a PDF that was written stays there
// too as `keepName`, to look at.
CommandResult PlayPrintFile(const std::string& tvxprint, const std::string& printFile, const std::string& pdf,
                            const std::string& keepName);
// The PDF's text by pdftotext; `layout` keeps the columns apart.
std::string PdfText(const std::string& pdf, bool layout = true);
// A report's text (pages separated by form feeds) without the pages of its
// table of contents, numbered "Side: i-1" on, wherever they stand: the
// contents name the report's headings too.
std::string WithoutContents(const std::string& text);

// A file system of `kilobytes` (tmpfs) on a fresh folder, for writes that meet
// a full disk; unmounted when it goes. Only root may mount one: elsewhere
// Mounted() is false and the test skips.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(int kilobytes);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool Mounted() const { return m_mounted; }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
  bool m_mounted = false;
};

// Runs `write` with the file-size limit at `bytes` and SIGXFSZ ignored, so that
// a write past it fails (EFBIG) instead of ending the test; both are restored.
void WithFileSizeLimit(unsigned long bytes, const std::function<void()>& write);
}  // namespace tvxtest
