#pragma once
// The spanframe document: the beam layer's document with a beam statics run
// record as its root; results of files older than version 611 are dropped
// on loading, and no result-warning texts are shown.
#include "beam/statics_ui/beam_document.h"
#include "programs/spanframe/ui/span_ids.h"

class CTvxPilvoDoc : public CBjelkeDocument {
  TVX_DECLARE_DYNCREATE(CTvxPilvoDoc)
 public:
  // The run record with its lists.
  CTvxPilvoDoc();
  void Serialize(CArchive& ar) override;
  UINT GetWarningMessageId(UINT bit, int index) override;
  // "&Innhold utskrift...": the program's own output-contents dialog.
  void OnPrintContents() override;
};
