/*
 * Forwards the Span names to their Tvx counterparts and adds no behaviour. The launcher type is an
 * alias and the setter passes straight through, so both sets of names work on one shared launcher
 * setting.
 */
#pragma once
// spanframe's names for the shared mail command (framework/shell/send_mail.h).
#include "framework/shell/send_mail.h"

using ISpanProcessLauncher = ITvxProcessLauncher;
inline constexpr const char* SPAN_MAIL_COMMAND = TVX_MAIL_COMMAND;

inline ISpanProcessLauncher* SpanSetProcessLauncher(ISpanProcessLauncher* launcher) {
  return TvxSetProcessLauncher(launcher);
}
inline ISpanProcessLauncher& SpanProcessLauncher() { return TvxProcessLauncher(); }
inline std::vector<std::string> SpanMailArguments(const std::string& attachment, const std::string& subject) {
  return TvxMailArguments(attachment, subject);
}
inline bool SpanSendDocumentAsMail(CHvnDocument& doc) { return TvxSendDocumentAsMail(doc); }
