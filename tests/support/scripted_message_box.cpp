/*
 * Message-box services for tests. Installing one puts it in the program's single service slot and
 * keeps the one it displaced, so nested scopes must end in reverse order. Announcements queue up,
 * and each box shown takes the front one.
 */
#include "tests/support/scripted_message_box.h"

#include <gtest/gtest.h>

namespace tvxtest {
namespace {
class StrictMessageBoxes : public ITvxMessageBoxService {
 public:
  int ShowMessageBox(const std::string& text, UINT type, UINT) override {
    ADD_FAILURE() << "Unexpected message box: \"" << text << "\"";
    return TvxDefaultMessageBoxAnswer(type);
  }
};
}  // namespace

bool InstallStrictMessageBoxes() {
  static StrictMessageBoxes strict;
  // The install runs as a static's initializer, so a repeated call cannot displace a
  // ScriptedMessageBox that is then in place.
  static const bool installed = (TvxSetMessageBoxService(&strict), true);
  return installed;
}

ScriptedMessageBox::ScriptedMessageBox() : m_previous(TvxSetMessageBoxService(this)) {}

ScriptedMessageBox::~ScriptedMessageBox() {
  TvxSetMessageBoxService(m_previous);
  for (const auto& e : m_expected)
    ADD_FAILURE() << "Expected message box not shown" << (e.text ? ": \"" + *e.text + "\"" : std::string());
}

ScriptedMessageBox& ScriptedMessageBox::Expect(int answer) {
  m_expected.push_back({std::nullopt, answer});
  return *this;
}

ScriptedMessageBox& ScriptedMessageBox::ExpectText(const std::string& text, int answer) {
  m_expected.push_back({text, answer});
  return *this;
}

int ScriptedMessageBox::ShowMessageBox(const std::string& text, UINT type, UINT helpId) {
  m_shown.push_back({text, type, helpId});
  if (m_expected.empty()) {
    ADD_FAILURE() << "Unexpected message box: \"" << text << "\"";
    return TvxDefaultMessageBoxAnswer(type);
  }
  // Copied, because pop_front destroys the element a reference would name.
  Expectation e = m_expected.front();
  m_expected.pop_front();
  // A wrong text still uses up its announcement and gets its answer, so later boxes stay in step.
  if (e.text) EXPECT_EQ(text, *e.text) << "message box text";
  return e.answer;
}

}  // namespace tvxtest
