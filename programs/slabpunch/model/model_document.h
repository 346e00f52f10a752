#pragma once
// A slabpunch document without windows: the program's identity for the
// document layer, and a document whose root is the run record, filled with
// the default records when new, calculated as the program calculates it.
// The application's document builds on the same calculation road.
#include "framework/records/program_document.h"
#include "programs/slabpunch/calculation/run_record.h"

// Module 24, norm 2, data version 624.
class CGjenDocumentApp : public CTvxDocumentApp {
 public:
  CGjenDocumentApp();
};

// The punching calculation of a document: undo cleared first (the run raises
// input bars, which the user cannot undo), the warnings of the last run
// forgotten, state 1 when the calculation ran through, else 0.
int GjenRunCalculation(CHvnDocument& doc);
// Whether the document holds what a calculation needs: loads and bars in X and Z.
bool GjenHasInput(CTvxGjennomKjor* run);

// The program's message of a warning bit the calculation shows once per
// document (element 0 only); 0 for a bit without one.
UINT GjenWarningMessageId(UINT bit, int index);

class CGjenModelDocument : public CHvnDocument {
 public:
  CGjenModelDocument();
  ~CGjenModelDocument() override;

  bool OnNewDocument() override;
  bool HasInput() override;
  int RunCalculation() override;
  int GetResultStateMask() override { return kGjenResultsValid; }
  UINT GetWarningMessageId(UINT bit, int index) override;
  // The saved-file path needs no frame here.
  bool CreateFrame() override { return GetRootRecord() != nullptr; }

  CTvxGjennomKjor* GetRun() const;
  // Forgets the warnings shown by an earlier calculation.
  void ForgetWarnings() { m_warned.clear(); }
};
