#pragma once
// The spanframe document: the beam run record as its root, its frame, save
// dialog and views, and the beam statics as its calculation.
#include "engine/statics/beam_run_record.h"
#include "framework/records/program_document.h"

// String ids of the document.
inline constexpr UINT IDS_SPAN_CALC_FAILED = 5173;

// Documents stored before this data version carry no valid results.
inline constexpr int SPAN_RESULTS_VERSION = 611;

class CSpanDocument : public CHvnDocument {
  TVX_DECLARE_DYNCREATE(CSpanDocument)
 public:
  CSpanDocument();
  // The beam's tree goes as a closing document's does.
  ~CSpanDocument() override;

  CStatBjelkTvxRec* GetBeam() const { return CStatBjelkTvxRec::FromObject(GetRootRecord()); }

  // The framework's new document as a statics model with the Norwegian
  // annex, then the frame that shows it.
  bool OnNewDocument() override;
  // Results of a file older than the results it could hold are dropped.
  void Serialize(CArchive& ar) override;
  bool CreateFrame() override;
  bool PromptForSaveName(std::string& path) override;
  std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                            CObject* skipView = nullptr) override;
  void SetTitle(const std::string& title) override;
  void SetPathName(const std::string& path, bool addToRecent = true) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;

  // Supports, spans, cross-sections, load cases and combinations are there.
  bool HasInput() override;
  // The input chapters of the record tree.
  void BuildInputTree(CObject* tree) override;
  // The calculation request of the beam runs the statics and deflections;
  // its result bits join the calculation state.
  int RunCalculation() override;
  // A run that gave nothing says so.
  void AfterCalculation(int result) override;
  int GetResultStateMask() override;
  // The program shows no result-warning texts.
  UINT GetWarningMessageId(UINT bit, int index) override;
};

// Runs the calculation request of a beam document's run record as the
// document's calculation does (without the undo list, which the caller
// owns): the result bits are ORed into the document's state and returned.
int SpanRunBeamCalculation(CTvxDocument& doc);
