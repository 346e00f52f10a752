#pragma once
// The slabpunch document: the run record as its root, filled with the
// default records when new, the record tree of its three-pane frame, the
// punching calculation (the undo history cleared first: the run may raise
// the input bars), the result window after it and the texts of its warnings.
#include <string>

#include "framework/records/program_document.h"
#include "programs/slabpunch/model/run_record.h"

class CTvxTornaDoc : public CHvnDocument {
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

  // ---- the window side
  bool CreateFrame() override;
  bool PromptForSaveName(std::string& path) override;
  std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                            CObject* skipView = nullptr) override;
  // Undo and redo, tree edits and values shown in a form reach every view of
  // the document (the editor and the plans rebuild their figures from them).
  void UpdateAllViews(CObject* sender, std::intptr_t hint, CObject* object) override;
  void SetTitle(const std::string& title) override;
  void SetPathName(const std::string& path, bool addToRecent = true) override;

 private:
  std::string m_strName;
};
