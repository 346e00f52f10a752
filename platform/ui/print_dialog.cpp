/*
 * Asks for a printer and a page range through Qt's print dialog, or through a service installed in
 * its place. ChoosePrinter loads the choice into a temporary QPrinter, lets the dialog edit that,
 * and copies the result back after acceptance, so cancelling leaves the caller's choice untouched.
 */
#include "platform/ui/print_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class CQtPrintDialogs : public ITvxPrintDialogService {
 public:
  bool ChoosePrinter(const std::string& title, CTvxPrintChoice& choice) override {
    QPrinter printer(QPrinter::HighResolution);
    if (!choice.printerName.empty()) printer.setPrinterName(QString::fromStdString(choice.printerName));
    if (choice.maxPage > 0) printer.setFromTo(1, choice.maxPage);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromStdString(title));
    if (choice.maxPage > 0) dialog.setMinMax(1, choice.maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.printerName = printer.printerName().toStdString();
    // Emptied for a real printer, so that a file name from an earlier choice does not linger.
    choice.outputFile =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName().toStdString() : std::string();
    if (printer.printRange() == QPrinter::PageRange) {
      choice.fromPage = printer.fromPage();
      choice.toPage = printer.toPage();
    } else {
      // Without a chosen page range the answer is 1 to 0, meaning through the last page, even if 1
      // to 12 was preset above.
      choice.fromPage = 1;
      choice.toPage = 0;
    }
    return true;
  }
};

ITvxPrintDialogService* g_service = nullptr;

}  // namespace

ITvxPrintDialogService* TvxSetPrintDialogService(ITvxPrintDialogService* service) {
  ITvxPrintDialogService* previous = g_service;
  g_service = service;
  return previous;
}

ITvxPrintDialogService& TvxPrintDialogs() {
  static CQtPrintDialogs qt;
  return g_service ? *g_service : qt;
}
