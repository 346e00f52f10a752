#pragma once
// A beam document for the table views (its root a beam run record built as
// the input views enter it) and a view of it shown in a window offscreen.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_tables.h"
#include "engine/statics/beam_builder.h"
#include "engine/statics/list_ids.h"
#include "framework/records/change_view.h"
#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "engine/statics/elements.h"
#include "tests/support/scripted_message_box.h"

void tvx_strings_beam_link();
void tvx_resources_beam_link();
void tvx_resources_shared_link();

namespace tablestest {

struct BeamDocument {
  BeamDocument() : run(new CStatBjelkTvxRec) {
    tvx_strings_beam_link();
    tvx_resources_beam_link();
    tvx_resources_shared_link();
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(BEAM_MODEL_STATICS);
  }
  ~BeamDocument() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  BeamDocument(const BeamDocument&) = delete;
  BeamDocument& operator=(const BeamDocument&) = delete;

  CBeamBuilder Builder() { return CBeamBuilder(run); }
  // Statics (and deflections) of every combination; true when solved.
  bool Calculate() {
    auto* request = static_cast<CStaBjeBerRec*>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    const int bits = request->RunCalculation();
    doc.AddCalcState(bits);
    return bits != 0;
  }
  CTvxUndoList* Undo() { return doc.GetUndoList(); }

  CHvnDocument doc;
  CStatBjelkTvxRec* run;
};

// A view of the class on the document in a window of its own.
template <class View>
class Shown {
 public:
  template <class Document>
  explicit Shown(Document& d, int width = 900, int height = 500) {
    EXPECT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, width, height}, nullptr, 0));
    top.GetWidget()->show();
    view = std::make_unique<View>();
    view->SetDocument(&d.doc);
    EXPECT_TRUE(view->CreateView(&top, 1, {0, 0, width, height}));
    view->GetWidget()->show();
    view->OnInitialUpdate();
    Paint();
  }
  ~Shown() {
    view.reset();
    top.DestroyWindow();
    madeViews.clear();
  }
  // The change view of a source under a key, as the tree asks for it; one
  // made here is this object's, as the tree owns those it makes.
  CTvxChangeView* ChangeView(CTvxDataSource* source, int key) {
    if (CTvxChangeView* existing = source->GetChangeView(key, true)) return existing;
    CTvxChangeView* made = source->GetChangeView(key, false);
    madeViews.emplace_back(made);
    return made;
  }
  // Shows the change view of a source under a key, as the tree hands it over.
  bool Attach(CTvxDataSource* source, int key) {
    CTvxChangeView* changeView = ChangeView(source, key);
    view->SetViewKey(key);
    const bool attached = view->AttachChangeView(changeView);
    Paint();
    return attached;
  }
  // The grids fetch the rows they show as they paint.
  void Paint() {
    QWidget* w = view->GetWidget();
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    w->render(&image);
  }
  CSpreadControl* Grid(int id) { return dynamic_cast<CSpreadControl*>(view->GetFormData().FindSpreadControl(id)); }
  static std::string Text(CSpreadSheet* grid, int column, int row) {
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    return grid->GetText(SPR_TEXT);
  }
  std::string Text(int id, int column, int row) { return Text(Grid(id), column, row); }
  std::string Title() {
    CWnd* title = view->GetDlgItem(1141);
    return title ? title->GetWindowText() : std::string();
  }

  CWnd top;
  std::vector<std::unique_ptr<CTvxChangeView>> madeViews;
  std::unique_ptr<View> view;
};

// A number shown in a cell, with the regional decimal comma.
inline double Number(const std::string& text) {
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  return t.empty() ? 0.0 : std::stod(t);
}

}  // namespace tablestest
