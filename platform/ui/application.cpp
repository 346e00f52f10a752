#include "platform/ui/application.h"
#include "platform/ui/qt_texts.h"

#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/file_size_signal.h"
#include "platform/core/profile.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"
#include "platform/ui/handler_guard.h"

TVX_IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_pApp = nullptr;
// Made once and never destroyed: Qt's own teardown at process exit runs
// after the statics it needs are gone.
QApplication* g_qtApp = nullptr;
int g_argc = 1;
char g_arg0[] = "kalvx";
char* g_argv[] = {g_arg0, nullptr};

class QtMessageBoxService : public ITvxMessageBoxService {
 public:
  int ShowMessageBox(const std::string& text, UINT type, UINT) override {
    QMessageBox box(QApplication::activeWindow());
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(AfxGetApp() ? AfxGetApp()->m_strAppName : std::string()));
    switch (type & MB_ICONMASK) {
      case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    std::vector<std::pair<QPushButton*, int>> buttons;
    auto add = [&](const std::string& label, QMessageBox::ButtonRole role, int answer) {
      buttons.emplace_back(box.addButton(QString::fromStdString(label), role), answer);
    };
    // "Ja" and "Nei" are the framework's own texts.
    const std::string yes = "&" + TvxLoadString(IDS_TVX_YES);
    const std::string no = "&" + TvxLoadString(IDS_TVX_NO);
    switch (type & MB_TYPEMASK) {
      case MB_OKCANCEL:
        add("OK", QMessageBox::AcceptRole, IDOK);
        add("Avbryt", QMessageBox::RejectRole, IDCANCEL);
        break;
      case MB_YESNOCANCEL:
        add(yes, QMessageBox::YesRole, IDYES);
        add(no, QMessageBox::NoRole, IDNO);
        add("Avbryt", QMessageBox::RejectRole, IDCANCEL);
        break;
      case MB_YESNO:
        add(yes, QMessageBox::YesRole, IDYES);
        add(no, QMessageBox::NoRole, IDNO);
        break;
      default: add("OK", QMessageBox::AcceptRole, IDOK); break;
    }
    const size_t def = (type & MB_DEFMASK) >> 8;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].first);
    {
      CTvxModalScope modal;
      box.exec();
    }
    for (auto& [button, answer] : buttons)
      if (box.clickedButton() == button) return answer;
    // Closed without a button: what Escape means for the box.
    const UINT kind = type & MB_TYPEMASK;
    return kind == MB_YESNO ? IDNO : kind == MB_OK ? IDOK : IDCANCEL;
  }
};

// One turn of the event loop while a calculation runs: the progress window's
// Cancel gets through, posted messages wait until the calculation is over.
void PumpOne() {
  CTvxHoldPostedMessages hold;
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
}  // namespace

// ---- recent files

const std::string& CRecentFileList::operator[](int index) const {
  static const std::string empty;
  return index >= 0 && index < GetCount() ? m_files[static_cast<size_t>(index)] : empty;
}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty()) return;
  std::erase(m_files, path);
  m_files.insert(m_files.begin(), path);
  if (GetCount() > m_nSize) m_files.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Set(int index, const std::string& path) {
  if (index < 0 || index >= m_nSize) return;
  if (GetCount() <= index) m_files.resize(static_cast<size_t>(index) + 1);
  m_files[static_cast<size_t>(index)] = path;
  while (!m_files.empty() && m_files.back().empty()) m_files.pop_back();
}

void CRecentFileList::Remove(int index) {
  if (index >= 0 && index < GetCount()) m_files.erase(m_files.begin() + index);
}

// ---- Qt application and services

bool TvxEnsureUiApplication(int& argc, char** argv) {
  if (QCoreApplication::instance()) return true;
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_qtApp = new QApplication(argc, argv);
  TvxInstallFontSubstitutions();
  TvxInstallQtTexts();
  return true;
}

bool TvxEnsureUiApplication() { return TvxEnsureUiApplication(g_argc, g_argv); }

ITvxMessageBoxService& TvxQtMessageBoxes() {
  static QtMessageBoxService service;
  return service;
}

void TvxInstallUiServices() {
  TvxSetMessageBoxService(&TvxQtMessageBoxes());
  TvxSetEventPump(&PumpOne);
}

void TvxProcessEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ---- application object

CWinApp::CWinApp() : m_pPreviousApp(g_pApp) { g_pApp = this; }

CWinApp::~CWinApp() {
  DisconnectIdle();
  // Application objects of tools and tests nest; the outer one comes back.
  if (g_pApp == this) g_pApp = m_pPreviousApp;
}

CWinApp* AfxGetApp() { return g_pApp; }

bool CWinApp::OnIdle(long) { return false; }

void CWinApp::RunIdle() {
  // Idle time is the outermost loop's only: a nested loop (a dialog, a
  // message box, a popup menu, the calculation's pump) may run while code
  // further down the stack holds records that the idle purge would free.
  if (m_bInIdle || !TvxIdleAllowed()) return;
  m_bInIdle = true;
  // A failed idle handler is reported and the next idle time comes as usual.
  TvxGuardHandler([this] {
    long count = 0;
    while (OnIdle(count++) && count < 100) {
    }
  });
  m_bInIdle = false;
}

namespace {
// Idle time comes once after the user or the program did something, as on
// Win32, where painting, a caret's blink and a mouse resting in place do not
// count: what the idle work itself changes (titles, bars, panes) brings paint
// and layout events, and those must not call it again, or the loop never
// rests. A widget's own timers (a caret, a scroll or style animation) are no
// activity either; a QTimer's timeout is, since a handler may change the
// document there.
class IdleActivity : public QObject {
 public:
  explicit IdleActivity(CWinApp& app) : m_app(app) {}
  bool pending = true;

  void AboutToBlock() {
    if (!pending || !TvxIdleAllowed()) return;
    pending = false;
    m_app.RunIdle();
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (!pending && Counts(receiver, e)) pending = true;
    return false;
  }

 private:
  bool Counts(QObject* receiver, QEvent* e) const {
    switch (e->type()) {
      case QEvent::Paint:
      case QEvent::UpdateRequest:
      case QEvent::UpdateLater:
      case QEvent::LayoutRequest:
      case QEvent::Polish:
      case QEvent::PolishRequest:
      case QEvent::WindowTitleChange:
      case QEvent::ModifiedChange:
      case QEvent::StatusTip:
      case QEvent::ActionChanged:
      case QEvent::ChildAdded:
      case QEvent::ChildPolished:
      case QEvent::ChildRemoved:
      case QEvent::DeferredDelete: return false;
      case QEvent::Timer: return qobject_cast<QTimer*>(receiver) != nullptr;
      default: return true;
    }
  }
  CWinApp& m_app;
};
}  // namespace

bool CWinApp::ConnectIdle() {
  auto* dispatcher = QAbstractEventDispatcher::instance();
  if (!dispatcher || m_idleHook) return false;
  auto* activity = new IdleActivity(*this);
  QCoreApplication::instance()->installEventFilter(activity);
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, activity,
                   [activity]() { activity->AboutToBlock(); });
  // Deleting the filter takes its connection and its place among the
  // application's filters along.
  m_idleHook = std::shared_ptr<void>(activity, [](void* p) { delete static_cast<IdleActivity*>(p); });
  return true;
}

void CWinApp::DisconnectIdle() { m_idleHook.reset(); }

namespace {
// A measuring aid: with TVX_QUIT_WHEN_SHOWN set the program ends as soon as
// its main window has been painted once, so that a whole start-up (with the
// documents of the command line open) can be timed from outside.
class QuitWhenShown : public QObject {
 public:
  explicit QuitWhenShown(QWidget* main) : m_main(main) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->window() == m_main) {
      // The rest of this paint runs before the queued quit.
      qApp->removeEventFilter(this);
      // exit, not quit: Qt 6 makes quit close the windows first, which the
      // frame answers through its own close road.
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return false;
  }

 private:
  QWidget* m_main;
};
// Ends the main loop when the main window's widget is deleted: a child object
// goes with its parent. (A connection to the widget's own destroyed signal
// would not do: a window that is destroyed drops every connection of its
// widget first.)
class MainWindowWatch : public QObject {
 public:
  explicit MainWindowWatch(QWidget* main) : QObject(main) {}
  ~MainWindowWatch() override {
    // exit, not quit: Qt 6 makes quit close the remaining windows first.
    if (m_armed) QCoreApplication::exit(0);
  }
  void Disarm() { m_armed = false; }

 private:
  bool m_armed = true;
};
}  // namespace

int CWinApp::Run() {
  if (!QCoreApplication::instance()) return ExitInstance();
  ConnectIdle();
  std::unique_ptr<QuitWhenShown> quitWhenShown;
  bool shownAlready = false;
  if (std::getenv("TVX_QUIT_WHEN_SHOWN") && m_pMainWnd && m_pMainWnd->GetWidget()) {
    QWidget* main = m_pMainWnd->GetWidget();
    // Already on the screen (the start-up's own event processing exposed
    // it): paint it whole now, with the documents opened since, and end.
    shownAlready = main->windowHandle() && main->windowHandle()->isExposed();
    if (shownAlready) {
      main->repaint();
    } else {
      quitWhenShown = std::make_unique<QuitWhenShown>(main);
      qApp->installEventFilter(quitWhenShown.get());
    }
  }
  // The loop ends when the main window is gone: told by its widget's going,
  // so that a program at rest is woken by nothing but events.
  QApplication::setQuitOnLastWindowClosed(false);
  QPointer<MainWindowWatch> watch;
  if (m_pMainWnd && m_pMainWnd->GetWidget()) watch = new MainWindowWatch(m_pMainWnd->GetWidget());
  if (!shownAlready && watch) QApplication::exec();
  if (watch) {
    watch->Disarm();
    delete watch;
  }
  DisconnectIdle();
  return ExitInstance();
}

void CWinApp::SetCommandLine(const std::vector<std::string>& args) {
  m_strCmdLineFile.clear();
  for (const auto& a : args) {
    if (a.empty() || a[0] == '-') continue;
    m_strCmdLineFile = a;
    break;
  }
}

void CWinApp::SetRegistryKey(const std::string& key) {
  m_strRegistryKey = key;
  TvxSetApplicationProfile(key);
}

bool CWinApp::LoadStdProfileSettings(int maxRecentFiles) {
  if (maxRecentFiles <= 0) return false;
  m_pRecentFileList = std::make_unique<CRecentFileList>(maxRecentFiles);
  return true;
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

std::string CWinApp::GetModuleFileName() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<size_t>(n));
}

int TvxWinMain(CWinApp& app, int argc, char** argv) {
  static int s_argc;
  s_argc = argc;
  TvxIgnoreFileSizeSignal();
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    std::fprintf(stderr,
                 "%s: no display (DISPLAY is not set): the windows are drawn offscreen and cannot be seen.\n"
                 "To see them, start the program on a desktop, or under a virtual X server: xvfb-run -a %s\n",
                 argv[0], argv[0]);
  TvxEnsureUiApplication(s_argc, argv);
  TvxInstallUiServices();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  app.SetCommandLine(args);
  // Without a name of its own the application takes the program title
  // (string 57344), else the executable's name.
  if (app.m_strAppName.empty()) app.m_strAppName = TvxLoadString(57344);
  if (app.m_strAppName.empty() && argc > 0 && argv[0]) {
    const std::string exe = argv[0];
    app.m_strAppName = exe.substr(exe.find_last_of('/') == std::string::npos ? 0 : exe.find_last_of('/') + 1);
  }
  if (!app.InitInstance()) {
    app.ExitInstance();
    return 1;
  }
  return app.Run();
}
