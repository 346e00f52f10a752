#pragma once
// The document window of spanframe until the beam statics views exist: a
// text summary of the spans, supports and load cases and, while they are
// valid, the span moments, support reactions and greatest deflection.
#include "framework/shell/main_frame.h"

class CStatBjelkTvxRec;

// Labels of the view.
inline constexpr UINT IDS_SPAN_VIEW_SPAN = 27960;
inline constexpr UINT IDS_SPAN_VIEW_SUPPORT = 27961;
inline constexpr UINT IDS_SPAN_VIEW_LOAD_CASE = 27962;
inline constexpr UINT IDS_SPAN_VIEW_MOMENTS = 27963;
inline constexpr UINT IDS_SPAN_VIEW_REACTION = 27964;
inline constexpr UINT IDS_SPAN_VIEW_DEFLECTION = 27965;

class CSpanView : public CTvxView {
  TVX_DECLARE_DYNCREATE(CSpanView)
 public:
  void OnUpdate() override;
  // The text the view shows for a document.
  static std::string Describe(CHvnDocument& doc);
};

// Results of a calculated beam, read from its result records (kNm, kN, mm);
// each is false when the record is missing.
// The moments and forces are those of the shown extremes: the ultimate ones,
// or the serviceability ones when the beam has no ultimate combination.
struct SpanMoments {
  float start = 0;  // moment over the start support
  float field = 0;  // greatest span moment
  float end = 0;    // moment over the end support
};
bool SpanGetShownMoments(CStatBjelkTvxRec* run, int span, SpanMoments& out);
// The greatest support force of a support.
bool SpanGetShownReaction(CStatBjelkTvxRec* run, int support, float& force);
// The largest deflection (by size) over the serviceability combinations
// of every span, negative downwards.
bool SpanGetMaxDeflection(CStatBjelkTvxRec* run, float& deflection);
