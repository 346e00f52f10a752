#pragma once
// Results of a calculated beam read from its result records (kNm, kN, mm),
// for the tests that check them against hand values.
class CStatBjelkTvxRec;

// The moments of a span in the shown extremes (the ultimate ones, or the
// serviceability ones when the beam has no ultimate combination); sagging is
// negative as the statics store it.
struct SpanMoments {
  float start = 0;  // over the start support
  float field = 0;  // greatest span moment
  float end = 0;    // over the end support
};
// False when the record is missing.
bool SpanGetShownMoments(CStatBjelkTvxRec* run, int span, SpanMoments& out);
// The greatest support force of a support in the shown extremes.
bool SpanGetShownReaction(CStatBjelkTvxRec* run, int support, float& force);
// The largest deflection (by size) over the serviceability combinations of
// every span, negative downwards.
bool SpanGetMaxDeflection(CStatBjelkTvxRec* run, float& deflection);
