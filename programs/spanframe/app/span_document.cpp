/*
 * Gives the document its beam run record at construction and, after loading, clears a calculation
 * state that the file's version makes void.
 */
#include "programs/spanframe/app/span_document.h"

#include "framework/shell/main_frame.h"
#include "platform/core/archive.h"
#include "programs/spanframe/ui/span_printout.h"

TVX_IMPLEMENT_DYNCREATE(CTvxPilvoDoc, CBjelkeDocument)

CTvxPilvoDoc::CTvxPilvoDoc() {
  auto* run = new CStatBjelkTvxRec;
  SetRootRecord(run);
  run->CreateChildLists();
}

void CTvxPilvoDoc::Serialize(CArchive& ar) {
  // The base goes first, because the version and state tested below come from the file it reads.
  CBjelkeDocument::Serialize(ar);
  // Results stored before version 611 were made by another calculation.
  if (ar.IsLoading() && GetFileVersion() < SPAN_RESULTS_VERSION && GetCalcState() != 0) SetCalcState(0);
}

UINT CTvxPilvoDoc::GetWarningMessageId(UINT, int) { return 0; }

void CTvxPilvoDoc::OnPrintContents() {
  CStatBjUtsDial dialog(GetBeam(), GetMainFrame());
  dialog.DoModal();
}
