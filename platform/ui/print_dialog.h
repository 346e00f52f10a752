#pragma once
// The print dialog: which printer (or which file) and which pages. Tests
// install their own answers.
#include <string>

struct CTvxPrintChoice {
  std::string printerName;  // empty: the default printer
  std::string outputFile;   // not empty: print into this PDF file instead
  int fromPage = 1;
  int toPage = 0;   // 0: to the last page
  int maxPage = 0;  // pages the printout has (shown in the dialog)
};

class ITvxPrintDialogService {
 public:
  virtual ~ITvxPrintDialogService() = default;
  // False when the user cancels.
  virtual bool ChoosePrinter(const std::string& title, CTvxPrintChoice& choice) = 0;
};
// Installs the service (null: Qt's print dialog). Answers the previous one.
ITvxPrintDialogService* TvxSetPrintDialogService(ITvxPrintDialogService* service);
ITvxPrintDialogService& TvxPrintDialogs();
