#pragma once
// A started spanframe under the offscreen platform, with fresh per-user
// settings, scripted file dialogs and a recorder of status texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/program_document.h"
#include "platform/ui/dialog.h"
#include "programs/spanframe/app/span_app.h"

namespace shelltest {

class FileDialogScript : public ITvxFileDialogService {
 public:
  FileDialogScript() : m_prev(TvxSetFileDialogService(this)) {}
  ~FileDialogScript() override { TvxSetFileDialogService(m_prev); }
  bool GetOpenFileName(const std::string&, const std::string& filter, std::string& path) override {
    filters.push_back(filter);
    if (openPath.empty()) return false;
    path = openPath;
    return true;
  }
  bool GetSaveFileName(const std::string&, const std::string& filter, const std::string&, std::string& path) override {
    filters.push_back(filter);
    if (savePath.empty()) return false;
    path = savePath;
    return true;
  }
  std::string openPath, savePath;
  std::vector<std::string> filters;

 private:
  ITvxFileDialogService* m_prev;
};

class StatusRecorder : public ITvxStatusService {
 public:
  StatusRecorder() : m_prev(TvxSetStatusService(this)) {}
  ~StatusRecorder() override { TvxSetStatusService(m_prev); }
  void SetStatusText(const std::string& text, bool) override { texts.push_back(text); }
  std::vector<std::string> texts;

 private:
  ITvxStatusService* m_prev;
};

class DialogScript : public ITvxDialogScript {
 public:
  explicit DialogScript(std::function<int(CDialog&)> run) : m_run(std::move(run)), m_prev(TvxSetDialogScript(this)) {}
  ~DialogScript() override { TvxSetDialogScript(m_prev); }
  int RunModal(CDialog& d) override { return m_run(d); }

 private:
  std::function<int(CDialog&)> m_run;
  ITvxDialogScript* m_prev;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Constructs and starts spanframe with the arguments; the test fails when
  // the start does.
  CTvxPilvoApp& Start(const std::vector<std::string>& args = {});
  // Ends the running program as its main loop would.
  void Stop();
  // A spanframe document written by the program's own save: one span of the
  // length under 10 kN/m with unit ultimate and characteristic combinations.
  std::string WriteDocument(const std::string& name, float length, int moduleId = 19);

  std::filesystem::path m_work;
  std::unique_ptr<CTvxPilvoApp> m_app;
  // Answers the calculation-choice dialog with its ticks as they stand (a
  // test that shows another dialog installs its own script).
  std::unique_ptr<DialogScript> m_calculationChoice;
};

}  // namespace shelltest
