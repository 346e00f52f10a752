#pragma once
// The record tree of the beam programs: the tree view with the commands that
// make and delete data groups and the result chapters that come and go with
// the results; the node of a span list whose items are numbered spans
// ("Feltnummer: %i"); the node of one combination under the results with its
// own section forces, deflections and support reactions; and the choice of
// the views that show each item, by the views' class names.
#include <span>
#include <string>

#include "beam/statics_ui/beam_core_ids.h"
#include "framework/shell/command_table.h"
#include "framework/shell/tree_view.h"
#include "platform/ui/image_list.h"

class CBjelkeDocument;
class CMenu;

// The span record column that labels the numbered items (their text is the
// span number all the same).
inline constexpr int BEAM_SPAN_LABEL_COLUMN = 4;

// Gives a change view the views of its source and key (the alphanumeric view
// and the graphic view or frame), named by class; a name the program does not
// link gives the empty view, and a change view that has its views keeps them.
void BeamChooseViews(CTvxChangeView& view);
// The class names BeamChooseViews gives a source's change view of a key
// (null: none); the graphic one may be a frame embedded in the pane.
struct BeamViewChoice {
  const char* alpha = nullptr;
  const char* graphic = nullptr;
  bool graphicIsFrame = false;
  // What the graphic input allows here (beam or loads editable, loads shown).
  DWORD graphicOptions = 0;
};
BeamViewChoice BeamViewsOf(CTvxDataSource* source, int key);
// A program's own views for the sources and keys it adds (true: `choice`
// holds them); every other change view keeps the beam's.
using BeamProgramViews = bool (*)(CTvxDataSource* source, int key, BeamViewChoice& choice);
void BeamSetProgramViews(BeamProgramViews chooser);

// "Feltnummer: %i" for a span index.
std::string BeamSpanLabel(int index);

class CHvnFeltNode : public CHvnListNode {
  TVX_DECLARE_DYNCREATE(CHvnFeltNode)
 public:
  // The number of the span, whatever the column.
  bool ForwardToInfo(std::string& text, int column, int row) override;
  // Key -1 (under a combination): the span's force record of the combination
  // this node shows; other keys the span's own change view.
  CTvxChangeView* GetChangeViewOf(CTvxRecord* record, int viewKey, bool existingOnly) override;
  // The items behind an inserted or removed span are numbered again.
  void OnRecordInserted(CTvxRecordRow& row) override;
  void OnRecordsRemoved(CTvxRecordRange& range) override;

 private:
  void Renumber();
};

class CStatKombItemNode : public CHvnListNode {
  TVX_DECLARE_DYNCREATE(CStatKombItemNode)
 public:
  // The combination's result items by its calculation type.
  void OnAttached(bool create) override;
  // The combination's name relabels the item.
  bool OnDataChanged(CTvxUpdateData& change) override { return CHvnListItemNode::OnDataChanged(change); }
};

class CStatBjelkeTreeControlView : public CTreeViewEx {
  TVX_DECLARE_DYNCREATE(CStatBjelkeTreeControlView)
 public:
  CStatBjelkeTreeControlView();
  // The tree lets go of the pictures before they go.
  ~CStatBjelkeTreeControlView() override;
  // The input chapters, the result chapters while results are valid, the
  // model item selected.
  void OnInitialUpdate() override;
  void OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) override;

  // ---- commands (also the edit menu's and the context menu's)
  void OnNewSection();
  void OnNewColumn();
  void OnNewLoadCase();
  void OnNewCombination();
  void OnDeleteGroup();
  bool CanDeleteGroup();
  static std::span<const TvxCommand<CStatBjelkeTreeControlView>> Commands();

  HTREEITEM GetResultRootItem() const { return m_hResultRoot; }
  CBjelkeDocument* GetBeamDocument() const;

 protected:
  // The result chapters after a change of the calculation state; the
  // results mark shows only while the document holds results.
  virtual void FollowCalcState(int state);
  // A new record at the end of a list, as one undo step, its item selected
  // and in label editing.
  void AppendAndEdit(CTvxRecordList* list);
  // Selects the item of a source's change view 0 and edits its label.
  void SelectAndEdit(CTvxDataSource* source);

 private:
  HTREEITEM m_hResultRoot = nullptr;
};

// Fills an image list with the beam tree's pictures; without the results
// mark, the results image of each kind is its normal picture.
void BeamLoadTreeImages(CImageList& images, bool resultsMark = true);
// The pictures of the tree's items: three per kind (results present,
// normal, selected) at the numbers the tree's builders give. The sources of
// the input chapters answer a state as soon as their input is complete;
// until a calculation has given results the tree shows them without the
// mark. Made once per program (the theme's pictures are looked up only
// then) and shared by every document's tree; kept to the program's end.
CImageList& BeamTreeImages(bool resultsMark);
