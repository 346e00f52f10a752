#pragma once
// The spanframe document: its root record, frame, save dialog, views and the
// calculation of its span.
#include "framework/records/program_document.h"

class CSpanKjoringRec;

// String ids of the document.
inline constexpr UINT IDS_SPAN_BAD_INPUT = 1800;

class CSpanDocument : public CHvnDocument {
  TVX_DECLARE_DYNCREATE(CSpanDocument)
 public:
  CSpanDocument();

  CSpanKjoringRec* GetSpanRoot() const;

  // The framework's new document, then the frame that shows it.
  bool OnNewDocument() override;
  bool CreateFrame() override;
  bool PromptForSaveName(std::string& path) override;
  std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                            CObject* skipView = nullptr) override;
  void SetTitle(const std::string& title) override;
  void SetPathName(const std::string& path, bool addToRecent = true) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;

  // Checks the span, then computes the mid-span moment q L^2 / 8 (kNm) and
  // the deflection 5 q L^4 / (384 E I) (mm) with the record's stiffness.
  int RunCalculation() override;
  int GetResultStateMask() override;

  // Bending stiffness E I in N mm^2 used for the deflection.
  static constexpr double kStiffness = 2.0e14;
};
