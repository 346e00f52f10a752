#pragma once
// The footings document with its windows: the headless document's hooks
// filled (the calculation dialog of the model, the dialog of the view in
// front, the result command sent to the document's frame), new documents
// with the application's model, standard and title, the record tree of the
// three-pane frame and the framework's window side.
#include <string>

#include "framework/shell/window_document.h"
#include "programs/footings/model/footings_document.h"

class CTvxChangeView;

// Gives the item of a record added to a listed chapter after the tree was
// built (a new load case or combination) the views of its kind; an item
// that has its form keeps its views.
void GeoConfigureRecordItem(CTvxChangeView& view, CTvxRarovaKjor* root, bool results);

class CTvxHemsyWinDoc : public CTvxWindowDocument<CTvxHemsyDoc> {
  TVX_DECLARE_DYNCREATE(CTvxHemsyWinDoc)
 public:
  CTvxHemsyWinDoc();

  bool OnNewDocument() override;
  // A document read without print contents gets them (every chapter chosen).
  bool OnOpenDocument(const std::string& path) override;
  void BuildInputTree(CObject* tree) override;

 private:
  void EnsurePrintContents();
};
