/*
 * Helpers through which tests reach the operating system: temporary folders, test data, shell
 * commands, PDF text and writes that run out of room. Folders made by MakeTempDir, the mount point
 * of SmallFileSystem among them, go on one process-wide list that is emptied at normal exit. The
 * PDF helpers build shell lines with Quoted around each path and run them through RunCommand.
 */
#include "tests/support/test_env.h"

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace tvxtest {
namespace {
struct Cleanup {
  std::vector<std::filesystem::path> dirs;
  ~Cleanup() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ec;
    for (auto& d : dirs) std::filesystem::remove_all(d, ec);
  }
};
Cleanup& Dirs() {
  static Cleanup c;
  return c;
}
}  // namespace

std::filesystem::path MakeTempDir(const std::string& tag) {
  std::string templ = (std::filesystem::temp_directory_path() / ("tvxtest-" + tag + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  char* made = mkdtemp(buf.data());
  std::filesystem::path p = made ? made : templ;
  Dirs().dirs.push_back(p);
  return p;
}

std::filesystem::path TestDataDir() {
  const char* root = std::getenv("TVX_TEST_DATA");
  if (!root || !*root)
    throw std::runtime_error(
        "TVX_TEST_DATA is not set: run the tests through ctest, or set it to the source tree's tests/data folder");
  return root;
}

std::string ReadTestData(const std::string& name) {
  const std::filesystem::path p = TestDataDir() / name;
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("test data " + p.string() + " cannot be read (is TVX_TEST_DATA right?)");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  // The pipe has been read to its end by now, so the command cannot block on a full pipe while
  // pclose waits for it. The result is a wait status, not the exit code itself.
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added and
  // a new one opened: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool HavePdfTools() { return RunCommand("command -v pdftotext >/dev/null 2>&1").status == 0; }

CommandResult PlayPrintFile(const std::string& tvxprint, const std::string& printFile, const std::string& pdf,
                            const std::string& keepName) {
  CommandResult played = RunCommand(Quoted(tvxprint) + " " + Quoted(printFile) + " " + Quoted(pdf) + " 2>&1");
  if (const char* keep = std::getenv("TVX_PRINTOUT_PDFS"); keep && played.status == 0)
    std::filesystem::copy_file(pdf, std::filesystem::path(keep) / keepName,
                               std::filesystem::copy_options::overwrite_existing);
  return played;
}

std::string PdfText(const std::string& pdf, bool layout) {
  // The final "-" sends the text to standard output; the status is dropped, so a failed run shows
  // only as missing text.
  return RunCommand(std::string("pdftotext ") + (layout ? "-layout " : "") + Quoted(pdf) + " -").output;
}

std::string WithoutContents(const std::string& text) {
  static const std::regex contentsPage(R"(Side:\s*i-\d)");
  std::string out;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\f', start);
    if (end == std::string::npos) end = text.size();
    const std::string page = text.substr(start, end - start);
    // Each kept page ends in a form feed even if the last had none: "A\fB" gives "A\fB\f".
    if (!std::regex_search(page, contentsPage)) out += page + "\f";
    start = end + 1;
  }
  return out;
}

SmallFileSystem::SmallFileSystem(int kilobytes) : m_path(MakeTempDir("small-fs")) {
  if (::geteuid() != 0) return;
  const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
  m_mounted = ::mount("tvxtest", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
  // A lazy unmount works even while a file there is still open.
  if (m_mounted) ::umount2(m_path.c_str(), MNT_DETACH);
}

void WithFileSizeLimit(unsigned long bytes, const std::function<void()>& write) {
  struct rlimit old {};
  if (::getrlimit(RLIMIT_FSIZE, &old) != 0) throw std::runtime_error("getrlimit failed");
  // Ignored before the limit drops, since the signal's default action ends the process.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered; an unprivileged process could not raise a lowered hard limit
  // again.
  small.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
    std::signal(SIGXFSZ, previous);
    throw std::runtime_error("setrlimit failed");
  }
  try {
    write();
  } catch (...) {
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit is lifted before the old signal handling returns, so no write meets both the small
    // limit and the default action.
    std::signal(SIGXFSZ, previous);
    throw;
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
}

}  // namespace tvxtest
