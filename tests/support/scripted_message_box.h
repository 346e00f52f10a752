#pragma once
// Stands in for the user at message boxes. A test announces each box it
// expects, in order, with the answer to give; every box shown is recorded. A
// box nobody announced fails the running test, and so does an announced box
// that never came.
//
// Any test binary that includes this header also refuses message boxes
// outside a ScriptedMessageBox's lifetime: such a box fails the test.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/services.h"

namespace tvxtest {

class ScriptedMessageBox : public ITvxMessageBoxService {
 public:
  struct Box {
    std::string text;
    UINT type = 0;
    UINT helpId = 0;
  };

  // Installs itself for its lifetime.
  ScriptedMessageBox();
  ~ScriptedMessageBox() override;
  ScriptedMessageBox(const ScriptedMessageBox&) = delete;
  ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

  // One more box, whatever its text, answered with `answer`.
  ScriptedMessageBox& Expect(int answer = IDOK);
  // One more box with exactly this text.
  ScriptedMessageBox& ExpectText(const std::string& text, int answer = IDOK);

  // The boxes shown so far, expected or not.
  const std::vector<Box>& Shown() const { return m_shown; }
  // Boxes announced but not shown yet.
  size_t Pending() const { return m_expected.size(); }

  int ShowMessageBox(const std::string& text, UINT type, UINT helpId) override;

 private:
  struct Expectation {
    std::optional<std::string> text;
    int answer;
  };
  std::deque<Expectation> m_expected;
  std::vector<Box> m_shown;
  ITvxMessageBoxService* m_previous;
};

// Answers every box with its default answer and keeps the texts: for tests
// that look at what a run computed more than at what it said on the way.
class AnyMessageBox : public ITvxMessageBoxService {
 public:
  AnyMessageBox() : m_previous(TvxSetMessageBoxService(this)) {}
  ~AnyMessageBox() override { TvxSetMessageBoxService(m_previous); }
  AnyMessageBox(const AnyMessageBox&) = delete;
  AnyMessageBox& operator=(const AnyMessageBox&) = delete;
  int ShowMessageBox(const std::string& text, UINT type, UINT) override {
    shown.push_back(text);
    return TvxDefaultMessageBoxAnswer(type);
  }
  std::vector<std::string> shown;

 private:
  ITvxMessageBoxService* m_previous;
};

// Makes every message box shown while no ScriptedMessageBox lives fail the
// running test. Idempotent.
bool InstallStrictMessageBoxes();
inline const bool kStrictMessageBoxesInstalled = InstallStrictMessageBoxes();

}  // namespace tvxtest
