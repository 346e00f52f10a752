#pragma once
// "Send som E-mail...": the document, saved, goes to the desktop's mail client
// as an attachment through the desktop's standard mail command (xdg-email),
// started with an argument list, never through a shell. Tests install their
// own launcher.
#include <string>
#include <vector>

class CHvnDocument;

// Starts programs for the mail command.
class ISpanProcessLauncher {
 public:
  virtual ~ISpanProcessLauncher() = default;
  // Whether the program can be found on the search path.
  virtual bool IsInstalled(const std::string& program) = 0;
  // Starts argv[0] with the arguments, detached; false when it could not be
  // started.
  virtual bool Start(const std::vector<std::string>& argv) = 0;
};
// Installs the launcher (null: the built-in one). Answers the previous one.
ISpanProcessLauncher* SpanSetProcessLauncher(ISpanProcessLauncher* launcher);
ISpanProcessLauncher& SpanProcessLauncher();

// The desktop's mail command.
inline constexpr const char* SPAN_MAIL_COMMAND = "xdg-email";

// The arguments of the mail command for an attachment (absolute path) and a
// subject.
std::vector<std::string> SpanMailArguments(const std::string& attachment, const std::string& subject);

// Saves the document where the mail can take it (its own file when it is
// saved and unchanged, else a copy in a temporary folder, the document's own
// state left as it was) and hands it to the mail command; tells the user when
// there is no mail command or it could not be started. True when handed over.
bool SpanSendDocumentAsMail(CHvnDocument& doc);
