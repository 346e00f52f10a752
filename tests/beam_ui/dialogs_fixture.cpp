/*
 * Gives the test document its calculation steps and gives dialog scripts their button and check
 * box helpers. The request is the first record of the run's request list, and the result of
 * running it is added to the document's calculation state.
 */
#include "tests/beam_ui/dialogs_fixture.h"

#include "beam/statics_ui/beam_dialogs.h"
#include "engine/statics/list_ids.h"

namespace beamdlg {

bool BeamDocument::ChooseCalculation() { return BeamChooseCalculation(*this); }

int BeamDocument::RunCalculation() {
  CStaBjeBerRec* request = Request();
  // Without a request the result is 0, which is still passed on to the state.
  const int result = request ? request->RunCalculation() : 0;
  AddCalcState(result);
  return result;
}

CStaBjeBerRec* BeamDocument::Request() const {
  CTvxRecordList* requests = run->GetModelList(TEK_LIST_CALC_REQUEST);
  return requests ? DynamicDowncast<CStaBjeBerRec>(requests->GetRecord(0)) : nullptr;
}

bool BeamDocument::UndoIsIdle() const {
  CTvxUndoList* undo = GetUndoList();
  return !undo->IsLocked() && !undo->IsSuppressed() && undo->GetCurrentAction() == nullptr &&
         undo->GetState() == CTvxUndoList::stateIdle;
}

int PressOkElseCancel(CDialog& dialog) {
  dialog.PressButton(IDOK);
  if (dialog.GetResult() != IDOK) dialog.PressButton(IDCANCEL);
  return dialog.GetResult();
}

void SetTicked(CDialog& dialog, int id, bool ticked) {
  CControlWnd* box = dialog.GetControl(id);
  ASSERT_NE(box, nullptr) << id;
  // A box already in the wanted state gets no click.
  if ((box->GetCheck() == BST_CHECKED) != ticked) {
    box->SetCheck(ticked ? BST_CHECKED : BST_UNCHECKED);
    box->Click();
  }
}

}  // namespace beamdlg
