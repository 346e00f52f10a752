#pragma once
// The application object: the Qt application behind it, the command line,
// the application profile, the recent-file list, idle time, the main loop,
// and the Qt forms of the platform services (message box, event pump).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"

class QObject;

// The most recently used files, newest first, at most a fixed number.
class CRecentFileList {
 public:
  explicit CRecentFileList(int size = 4) : m_nSize(size) {}
  int GetSize() const { return m_nSize; }
  // The entry (empty when there is none at that place).
  const std::string& operator[](int index) const;
  // Puts the path first; an entry of the same path moves up instead of
  // appearing twice; the oldest entry falls off the end.
  void Add(const std::string& path);
  // Sets the entry at a place (reading stored settings).
  void Set(int index, const std::string& path);
  void Remove(int index);
  int GetCount() const { return static_cast<int>(m_files.size()); }

 private:
  int m_nSize;
  std::vector<std::string> m_files;
};

// Creates the Qt application once per process (the offscreen platform when
// there is no display and no platform was chosen). Answers false when Qt
// cannot start.
bool TvxEnsureUiApplication(int& argc, char** argv);
bool TvxEnsureUiApplication();
// Installs the Qt message box and the event pump as the platform's services.
void TvxInstallUiServices();
// The Qt message box service itself (a modal loop while it shows).
class ITvxMessageBoxService& TvxQtMessageBoxes();
// Handles the events waiting now (tests and the progress dialog).
void TvxProcessEvents();

class CWinApp : public CCmdTarget {
  TVX_DECLARE_DYNAMIC(CWinApp)
 public:
  CWinApp();
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual bool InitInstance() { return true; }
  virtual int ExitInstance() { return 0; }
  // Idle work; answers whether more idle time is wanted.
  virtual bool OnIdle(long count);
  // The main loop until the main window closes; answers ExitInstance's value.
  virtual int Run();
  // Idle processing: OnIdle with a growing count while it wants more, never
  // inside a nested loop.
  void RunIdle();
  // Hooks RunIdle to the event loop (Run does; tests may): it runs when the
  // loop is about to wait after an event that counts (input, a posted call,
  // a QTimer's timeout; not painting, layout or a widget's own timers), so a
  // program at rest does no idle work. False when already hooked or there
  // is no loop.
  bool ConnectIdle();
  void DisconnectIdle();

  // Sets the command line (program arguments without the program name).
  void SetCommandLine(const std::vector<std::string>& args);
  // The document path given on the command line (first argument that is not
  // an option), or empty.
  const std::string& GetCommandLineFile() const { return m_strCmdLineFile; }

  // The application profile under the registry key text.
  void SetRegistryKey(const std::string& key);
  const std::string& GetRegistryKey() const { return m_strRegistryKey; }
  // The recent-file list of the given size; false when it cannot be made.
  bool LoadStdProfileSettings(int maxRecentFiles);
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
  virtual void AddToRecentFileList(const std::string& path);

  // The executable's full path.
  static std::string GetModuleFileName();

  CWnd* m_pMainWnd = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  std::string m_strAppName;

 protected:
  std::string m_strCmdLineFile;
  std::string m_strRegistryKey;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;

 private:
  CWinApp* m_pPreviousApp;
  bool m_bInIdle = false;
  // The event loop's hook to RunIdle; dropping it unhooks.
  std::shared_ptr<void> m_idleHook;
};

// The application object of the process (the last one constructed), or null.
CWinApp* AfxGetApp();
// Starts the program: the Qt application, the command line, InitInstance,
// the main loop and ExitInstance; answers the exit code.
int TvxWinMain(CWinApp& app, int argc, char** argv);
