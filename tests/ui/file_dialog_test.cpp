// The file dialogs speak the program's language and ask before a save
// replaces a file; the answer decides whether the dialog closes.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QAbstractProxyModel>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Opens the file dialogs through calls that block in a modal loop, and answers them from inside
// that loop with scripted steps driven by a timer. A script must therefore exist before the dialog
// is called. Its steps find the current dialog through the active modal widget, copy what it shows
// into the test's own variables and close it, and the values are compared once the call has
// returned.
template <class T>
T* ActiveModal() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

// Runs one scripted step each time the event loop turns inside the modal
// dialogs, until the script is through.
class Script {
 public:
  // The timer's handler keeps a pointer to this object, so a Script has to stay where it was made.
  // The timer is the last member and is destroyed first, before the steps it runs.
  explicit Script(std::vector<std::function<bool()>> steps) : m_steps(std::move(steps)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      // A step that returns false is tried again at the next tick; true moves on to the next one.
      // A step must return before another can run, so it may not block in a dialog itself.
      if (m_next < m_steps.size() && m_steps[m_next]()) ++m_next;
    });
    m_timer.start(5);
  }
  bool Done() const { return m_next == m_steps.size(); }
  // Lets the steps after the dialogs run: the step timer wakes the loop.
  bool Finish() {
    QElapsedTimer clock;
    // The wait ends after 5000 ms at the latest, so a step that never succeeds gives a failed
    // test.
    clock.start();
    while (!Done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return Done();
  }

 private:
  std::vector<std::function<bool()>> m_steps;
  size_t m_next = 0;
  QTimer m_timer;
};

// A file of one byte.
bool WriteFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

class FileDialogTest : public UiTest {};

TEST_F(FileDialogTest, OpenDialogLabelsAreNorwegian) {
  QString lookIn, fileName, fileType, accept, reject;
  Script script({[&] {
    QFileDialog* d = ActiveModal<QFileDialog>();
    // The dialog is not up yet; try again at the next tick.
    if (!d) return false;
    lookIn = d->labelText(QFileDialog::LookIn);
    fileName = d->labelText(QFileDialog::FileName);
    fileType = d->labelText(QFileDialog::FileType);
    accept = d->labelText(QFileDialog::Accept);
    reject = d->labelText(QFileDialog::Reject);
    // Ends the modal loop, so the labels must be read before it.
    d->reject();
    return true;
  }});
  std::string path;
  EXPECT_FALSE(TvxFileDialogs().GetOpenFileName("Åpne", "Dokument (*.tvxj)", path));
  // The only step runs while the dialog is open, so it has finished by now and needs no further
  // turn of the loop.
  ASSERT_TRUE(script.Done());
  EXPECT_EQ(lookIn, "Søk i:");
  EXPECT_EQ(fileName, "Fil&navn:");
  EXPECT_EQ(fileType, "Filtype:");
  EXPECT_EQ(accept, "&Åpne");
  EXPECT_EQ(reject, "Avbryt");
  EXPECT_TRUE(path.empty());
}

// The dialog's file list dates the files in Norwegian, whatever the
// system's locale.
TEST_F(FileDialogTest, FileDatesAreNorwegian) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("bjelke.tvxj");
  ASSERT_TRUE(WriteFile(path));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Day 5 and month 3 differ, so a month-first order would show, and 14 hours would reveal a
    // 12-hour clock.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
  }
  QString shown;
  Script script({[&] {
                   QFileDialog* d = ActiveModal<QFileDialog>();
                   if (!d) return false;
                   // The file list is filled in the background, so the date is read in a step of
                   // its own that can be repeated.
                   d->setDirectory(dir.path());
                   return true;
                 },
                 [&] {
                   QFileDialog* d = ActiveModal<QFileDialog>();
                   auto* proxy = d ? d->proxyModel() : nullptr;
                   auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
                   if (!files) return true;
                   // Column 3 of Qt's file model is the modification date. The index goes through
                   // the dialog's proxy to give the text as the list shows it.
                   const QModelIndex at = proxy->mapFromSource(files->index(path, 3));
                   shown = at.data().toString();
                   if (shown.isEmpty()) return false;
                   d->reject();
                   return true;
                 }});
  std::string chosen;
  EXPECT_FALSE(TvxFileDialogs().GetOpenFileName("Åpne", "Dokument (*.tvxj)", chosen));
  ASSERT_TRUE(script.Finish());
  EXPECT_EQ(shown.toStdString(), "05.03.2026 14:07");
}

// Saving over an existing file: "Nei" keeps the dialog open and nothing is
// chosen; "Ja" chooses the file.
TEST_F(FileDialogTest, SaveOverExistingFileAsksFirst) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath("bjelke.tvxj");
  ASSERT_TRUE(WriteFile(existing));
  struct Case {
    const char* answer;
    bool chosen;
  };
  for (const Case& c : {Case{"&Nei", false}, Case{"&Ja", true}}) {
    SCOPED_TRACE(c.answer);
    QString question, accept;
    bool stayedOpen = false;
    Script script({[&] {
                     QFileDialog* d = ActiveModal<QFileDialog>();
                     if (!d) return false;
                     accept = d->labelText(QFileDialog::Accept);
                     // Accepting raises the question in a loop of its own. Called directly, it
                     // would hold this step until the box was answered, and the step that answers
                     // could not run. The cast is needed because QFileDialog makes accept()
                     // protected; the call is virtual and still reaches its version.
                     QTimer::singleShot(0, d, [d] { static_cast<QDialog*>(d)->accept(); });
                     return true;
                   },
                   [&] {
                     QMessageBox* box = ActiveModal<QMessageBox>();
                     if (!box) return false;
                     question = box->text();
                     for (QAbstractButton* b : box->buttons())
                       if (b->text() == c.answer) b->click();
                     return true;
                   },
                   [&] {
                     // Waits until the question is gone. After "Nei" the file dialog is active
                     // again and must be closed for the call to return; after "Ja" there is none.
                     if (ActiveModal<QMessageBox>()) return false;
                     if (QFileDialog* d = ActiveModal<QFileDialog>()) {
                       stayedOpen = true;
                       d->reject();
                     }
                     return true;
                   }});
    std::string path;
    const bool chosen =
        TvxFileDialogs().GetSaveFileName("Lagre som", "Dokument (*.tvxj)", existing.toStdString(), path);
    // After "Ja" the call can return before the last step has run, so the remaining steps are
    // given time here.
    ASSERT_TRUE(script.Finish());
    EXPECT_EQ(accept, "&Lagre");
    EXPECT_TRUE(question.startsWith("bjelke.tvxj finnes allerede.")) << question.toStdString();
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(stayedOpen, !c.chosen);
    if (c.chosen) {
      // Both paths are cleaned, so a different way of writing the same path does not count.
      EXPECT_EQ(QDir::cleanPath(QString::fromStdString(path)), QDir::cleanPath(existing));
    }
    FlushUiEvents();
  }
}

}  // namespace
