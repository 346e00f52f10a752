#pragma once
// The example beam of rcgirder, shared by the example document and the
// benchmark: three spans of 7.2, 8.4 and 7.2 m on a T-section (web 300 x
// 600, flange 1500 x 200, C25/30, XC3), a permanent and a variable load case
// with the EN 1990 combinations generated from them, and reinforcement that
// passes its own checks: 4 x 20 at the bottom and 2 x 20 at the top through
// the beam, 3 x 20 more at the top over each inner support, two-legged 10 mm
// stirrups closer near the inner supports; the choices set to check the
// entered reinforcement with every step ticked.
class CBetBjelkeTvxRec;

void RcgBuildExampleBeam(CBetBjelkeTvxRec* run);
