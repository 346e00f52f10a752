#pragma once
// The example beam of rcgirder, shared by the example document and the
// benchmark: three spans of 7.2, 8.4 and 7.2 m on a T-section, a permanent
// and a variable load case with the EN 1990 combinations generated from
// them, bars along both faces and stirrups in every span, and the choices
// set to check the entered reinforcement with every step ticked.
class CBetBjelkeTvxRec;

void RcgBuildExampleBeam(CBetBjelkeTvxRec* run);
