#pragma once
// Closed-form actions of the footing members' single loads, in member axes:
// fixed-end actions for a member held at one or both ends, the actions at a
// section of the load lying before it, the shear carried straight into a
// support face and the resultant along the member. The transverse parts of
// the first two are the continuous beam's formulas (beam_load_formulas.h)
// with the footing's sign convention; the footing adds the axial component
// and the second transverse direction. Lengths in mm; point forces in kN and
// moments in kNm (converted to N and Nmm here); intensities in kN/m = N/mm.

// Load kinds of column 0.
enum FootingLoadKind : int {
  FOOTING_LOAD_UNIFORM = 0,
  FOOTING_LOAD_POINT = 1,
  FOOTING_LOAD_MOMENT = 2,
  FOOTING_LOAD_TRAPEZOID = 3,
};

// A load in member axes: index 0 along the member, 1 and 2 across it (for a
// moment load index 1 is the moment about the member's y axis, 2 about z).
// `start` holds q1, P or M, `end` q2 of a trapezoid.
struct FootingLocalLoad {
  double start[3] = {0, 0, 0};
  double end[3] = {0, 0, 0};
  double x1 = 0;      // load start from the member start (mm)
  double extent = 0;  // trapezoid only (mm)
};

// Rows of the actions: N, M, V, 0, M2, V2. Uniform and trapezoidal loads fill
// the first four columns, point and moment loads all six.
struct FootingActionRow {
  double v[6] = {0, 0, 0, 0, 0, 0};
  int columns = 4;
};

// The number of columns a load kind's action rows have.
int FootingActionColumns(int kind);

// Whether the member's start and end are held (end code start + 256 x end).
inline bool FootingStartHeld(int endCode) { return endCode % 256 != 0; }
inline bool FootingEndHeld(int endCode) { return endCode / 256 != 0; }

// Fixed-end actions (N and Nmm): row 0 at the start, row 1 at the end.
// Start free: a cantilever from the end; both held: clamped at both ends;
// start held and end free: a cantilever from the start.
void FootingFixedEndActions(int kind, int endCode, double length, const FootingLocalLoad& load, FootingActionRow& start,
                            FootingActionRow& end);

// The actions at x of the part of the load between the member start and x.
FootingActionRow FootingActionsAt(int kind, double x, const FootingLocalLoad& load);

// Faces of the held ends along the member and the section's effective depth.
struct FootingFaces {
  double start = 0;
  double end = 0;
  double depth = 0;  // d; nothing is reduced when it is 0 or less
};

// The part of the shear at x that a load within 2d of a held end's face
// carries straight into that support (EN 1992-1-1, 6.2.2 (6)): the removed
// share (1 - av / 2d), positive on the start side and negative on the end
// side for a downward load. Moment loads give none.
double FootingFaceReduction(int kind, int endCode, double x, const FootingLocalLoad& load, const FootingFaces& faces);

// A load's resultant as a fraction along the member and its force (kN), from
// the value of column 6 (q1 or P), column 7 (q2), x1 and x2 and the member
// length l (mm). False for moment loads.
struct FootingResultant {
  double fraction = 0;
  double force = 0;
};
bool FootingResultantAlong(int kind, double length, double x1, double x2, double q1, double q2, FootingResultant& out);
