/*
 * Hands a document to the desktop's mail command through a replaceable launcher.
 * TvxSendDocumentAsMail checks that the command exists, settles which file to attach and then
 * starts the command with the list from TvxMailArguments. The built-in launcher serves unless
 * TvxSetProcessLauncher has installed another. That one is held as a bare pointer, so it must
 * outlive its use here.
 */
#include "framework/shell/send_mail.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "framework/records/program_document.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

namespace {

// Looks the program up on PATH; starts it detached (double fork) with the
// argument list through execvp.
class CExecLauncher : public ITvxProcessLauncher {
 public:
  bool IsInstalled(const std::string& program) override {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
      if (dir.empty()) continue;
      const std::string candidate = dir + "/" + program;
      struct stat st {};
      // Directories can carry the execute bit too, hence the test for a regular file.
      if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
  }

  bool Start(const std::vector<std::string>& args) override {
    if (args.empty()) return false;
    // execvp wants writable, null-terminated strings. argv points into storage, and both are built
    // before the fork so that the child need not allocate.
    std::vector<std::vector<char>> storage;
    for (const std::string& a : args) storage.emplace_back(a.begin(), a.end()), storage.back().push_back('\0');
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
      const pid_t grandchild = fork();
      // The middle child exits at once, so the parent's wait is short and the orphaned program is
      // reaped by the system. _exit keeps the child from running the parent's exit handlers or
      // flushing its copied buffers.
      if (grandchild != 0) _exit(grandchild < 0 ? 127 : 0);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
      if (errno != EINTR) return false;
    // This is the middle child's status: 0 once the second fork worked, 127 when it failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

CExecLauncher& BuiltInLauncher() {
  static CExecLauncher launcher;
  return launcher;
}
ITvxProcessLauncher* g_pLauncher = nullptr;

// A name for the attachment: the document's title as a file name.
std::string AttachmentName(CHvnDocument& doc) {
  std::string name = doc.GetTitle();
  // A separator in the title would point into another folder; "Hall A/B" becomes "Hall A_B".
  for (char& c : name)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  if (name.empty() || name == "." || name == "..") name = "dokument";
  const std::string ext = TvxModuleExtension(doc.GetModuleId());
  // The comparison is case-sensitive. With the extension ".abc", "Plan.abc" stays as it is and
  // "Plan.ABC" becomes "Plan.ABC.abc".
  if (!ext.empty() && (name.size() < ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0))
    name += ext;
  return name;
}

}  // namespace

ITvxProcessLauncher* TvxSetProcessLauncher(ITvxProcessLauncher* launcher) {
  // Read before the change. It is never null, and passing it back later restores the earlier
  // launcher.
  ITvxProcessLauncher* previous = &TvxProcessLauncher();
  g_pLauncher = launcher;
  return previous;
}

ITvxProcessLauncher& TvxProcessLauncher() { return g_pLauncher ? *g_pLauncher : BuiltInLauncher(); }

std::vector<std::string> TvxMailArguments(const std::string& attachment, const std::string& subject) {
  return {TVX_MAIL_COMMAND, "--utf8", "--subject", subject, "--attach", attachment};
}

bool TvxSendDocumentAsMail(CHvnDocument& doc) {
  ITvxProcessLauncher& launcher = TvxProcessLauncher();
  if (!launcher.IsInstalled(TVX_MAIL_COMMAND)) {
    AfxMessageBox(IDS_TVX_NO_MAIL_CLIENT, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::string path = doc.GetPathName();
  if (path.empty() || doc.IsModified()) {
    // A copy for the mail: the document keeps its own path and state.
    char pattern[] = "/tmp/tvx-mail-XXXXXX";
    // mkdtemp writes the final name into pattern, which must therefore be a writable array; dir
    // points into it.
    const char* dir = mkdtemp(pattern);
    if (!dir) {
      AfxMessageBox(IDS_TVX_MAIL_FAILED, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    path = (std::filesystem::path(dir) / AttachmentName(doc)).string();
    const bool modified = doc.IsModified();
    const bool saved = doc.OnSaveDocument(path);
    // Put back whether or not the save worked, since saving the copy may have changed the flag.
    doc.SetModifiedFlag(modified);
    if (!saved) return false;
  }
  // The mail client may run in another working directory, where a relative path would not lead to
  // the file.
  path = std::filesystem::absolute(path).string();
  if (!launcher.Start(TvxMailArguments(path, doc.GetTitle()))) {
    AfxMessageBox(IDS_TVX_MAIL_FAILED, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}
