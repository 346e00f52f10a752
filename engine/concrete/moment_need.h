#pragma once
// The area of a face that the design moments of a section's last design
// need, as against the whole bars the design lays: the design adds bars
// until MRd carries MEd, and the need is read off the capacity curve
// between its last two states. Kept beside the section, per section and
// face (0 top, 1 bottom), for the programs that show it.
class CBetongTverr;

// The states of the design's last row: the tension face's area and capacity
// before and after its last addition of bars (N·mm, mm²).
struct BetMomentStates {
  float areaBefore = 0, mBefore = 0, areaAfter = 0, mAfter = 0;
  bool added = false;
};

// The area where M(A) = a A - c A^2 through the origin and the states meets
// m; c is the curvature to use with a single state (no addition).
float BetAreaForMomentNeed(float m, const BetMomentStates& states, float c);

// -1 for a section that was never designed.
float BetMomentNeed(const CBetongTverr* section, int face);
void BetNoteMomentNeed(const CBetongTverr* section, int face, float area);
