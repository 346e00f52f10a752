// The yardstick of the programs' start-up: a trivial Qt Widgets program that
// shows one window and ends as soon as it has been painted once, as the
// programs do with TVX_QUIT_WHEN_SHOWN set. Timed as a whole process beside
// spanframe (README); not a test.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
class QuitWhenPainted : public QWidget {
 protected:
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_quitting) {
      m_quitting = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return handled;
  }

 private:
  bool m_quitting = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QuitWhenPainted window;
  window.setWindowTitle(QStringLiteral("trivial_qt"));
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
