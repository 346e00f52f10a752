#pragma once
// The slabpunch document: the run record as its root, filled with the
// default records when new, the record tree of its three-pane frame, the
// punching calculation (the undo history cleared first: the run may raise
// the input bars), the result window after it and the texts of its warnings.
#include <string>

#include "framework/records/program_document.h"
#include "framework/shell/window_document.h"
#include "programs/slabpunch/calculation/run_record.h"

class CTvxTornaDoc : public CTvxWindowDocument<CHvnDocument> {
  TVX_DECLARE_DYNCREATE(CTvxTornaDoc)
 public:
  CTvxTornaDoc();
  ~CTvxTornaDoc() override;

  CTvxGjennomKjor* GetRun() const { return DynamicDowncast<CTvxGjennomKjor>(GetRootRecord()); }
  const std::string& GetNameText() const { return m_strName; }

  bool OnNewDocument() override;
  int RunCalculation() override;
  void AfterCalculation(int result) override;
  // Results of files before version 604 are shown as not calculated.
  bool IsLoadableVersion(DWORD& loadFlags) override;
  void BuildInputTree(CObject* tree) override;
  bool HasInput() override;
  int GetResultStateMask() override { return kGjenResultsValid; }
  UINT GetWarningMessageId(UINT bit, int index) override;

  // Undo and redo, tree edits and values shown in a form reach every view of
  // the document (the editor and the plans rebuild their figures from them).
  void UpdateAllViews(CObject* sender, std::intptr_t hint, CObject* object) override;

 private:
  std::string m_strName;
};
