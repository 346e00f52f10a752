#pragma once
// Answers each modal dialog shown while it lives with the function's
// result; the function may set controls and press buttons meanwhile.
#include <functional>
#include <utility>

#include "platform/ui/dialog.h"

namespace tvxtest {

class DialogScript : public ITvxDialogScript {
 public:
  explicit DialogScript(std::function<int(CDialog&)> run) : m_run(std::move(run)), m_prev(TvxSetDialogScript(this)) {}
  ~DialogScript() override { TvxSetDialogScript(m_prev); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
  int RunModal(CDialog& dialog) override { return m_run(dialog); }

 private:
  std::function<int(CDialog&)> m_run;
  ITvxDialogScript* m_prev;
};

}  // namespace tvxtest
