#pragma once
// The document window of spanframe until the beam statics views exist: the
// span's input and, while they are valid, its results.
#include "framework/shell/main_frame.h"

// Labels of the view.
inline constexpr UINT IDS_SPAN_LENGTH_LABEL = 27960;
inline constexpr UINT IDS_SPAN_LOAD_LABEL = 27961;
inline constexpr UINT IDS_SPAN_MOMENT_LABEL = 27962;
inline constexpr UINT IDS_SPAN_DEFLECTION_LABEL = 27963;

class CSpanView : public CTvxView {
  TVX_DECLARE_DYNCREATE(CSpanView)
 public:
  void OnUpdate() override;
  // The text the view shows for a document.
  static std::string Describe(CHvnDocument& doc);
};
