#pragma once
// The window side of a program's document, written once: the document's
// frame, the save dialog, the message to its views, the frames' titles after
// a change of its title and the recent-file list after a change of its path.
// A program's document class derives from `CTvxWindowDocument<Base>`, Base
// being CHvnDocument or the program's headless document, and keeps only what
// is its own (records, tree, calculation).
#include <cstdint>
#include <string>

#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"

template <class Base>
class CTvxWindowDocument : public Base {
 public:
  using Base::Base;

  bool CreateFrame() override { return TvxCreateDocumentFrame(*this); }
  bool PromptForSaveName(std::string& path) override { return TvxPromptForSaveName(*this, path); }
  std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                            CObject* skipView = nullptr) override {
    return TvxSendToDocumentViews(*this, message, wParam, lParam, skipView);
  }
  void SetTitle(const std::string& title) override {
    Base::SetTitle(title);
    TvxDocumentTitleChanged(*this);
  }
  // The path is entered in the recent-file list of the window layer's
  // application, which also keeps the menu's items.
  void SetPathName(const std::string& path, bool addToRecent = true) override {
    Base::SetPathName(path, false);
    if (addToRecent)
      if (CTvxWinApp* app = TvxGetApp()) app->AddToRecentFileList(path);
  }
};
