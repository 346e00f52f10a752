#pragma once
// "Send som E-mail...": the document, saved, goes to the desktop's mail client
// as an attachment through the desktop's standard mail command (xdg-email),
// started with an argument list, never through a shell. The programs' main
// frames share it; tests install their own launcher.
#include <string>
#include <vector>

#include "platform/core/types.h"

class CHvnDocument;

// Texts of the mail command.
inline constexpr UINT IDS_TVX_NO_MAIL_CLIENT = 27990;
inline constexpr UINT IDS_TVX_MAIL_FAILED = 27991;
// The desktop's mail command.
inline constexpr const char* TVX_MAIL_COMMAND = "xdg-email";

// Starts programs for the mail command.
class ITvxProcessLauncher {
 public:
  virtual ~ITvxProcessLauncher() = default;
  // Whether the program can be found on the search path.
  virtual bool IsInstalled(const std::string& program) = 0;
  // Starts argv[0] with the arguments, detached; false when it could not be
  // started.
  virtual bool Start(const std::vector<std::string>& argv) = 0;
};
// Installs the launcher (null: the built-in one). Answers the previous one.
ITvxProcessLauncher* TvxSetProcessLauncher(ITvxProcessLauncher* launcher);
ITvxProcessLauncher& TvxProcessLauncher();

// The arguments of the mail command for an attachment (absolute path) and a
// subject.
std::vector<std::string> TvxMailArguments(const std::string& attachment, const std::string& subject);

// Saves the document where the mail can take it (its own file when it is
// saved and unchanged, else a copy in a temporary folder, the document's own
// state left as it was) and hands it to the mail command; tells the user when
// there is no mail command or it could not be started. True when handed over.
bool TvxSendDocumentAsMail(CHvnDocument& doc);
