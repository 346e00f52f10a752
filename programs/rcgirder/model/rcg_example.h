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
class CBeamBuilder;
class CTvxRecordList;

void RcgBuildExampleBeam(CBetBjelkeTvxRec* run);
// The example's T-beam continued over `spans` spans: 7.2 m end spans and
// 8.4 m inner spans, the same loads and combinations; 4 Ø20 through at the
// bottom and 2 Ø20 at the top, 3 Ø20 more over each inner support and
// stirrups c/c 120 within 2 m of the inner supports, 200 elsewhere.
void RcgBuildLongBeam(CBetBjelkeTvxRec* run, int spans);
// The long beam's bars and stirrups laid anew over the beam's spans as they
// are (after spans were added, removed or lengthened).
void RcgReinforceLongBeam(CBetBjelkeTvxRec* run);
// The example's T-section (web 300 x 600, overhangs 600 and 600, flange 200)
// appended to the beam's cross-sections, with its area and second moment
// worked out from the shape.
void RcgAddExampleSection(CBetBjelkeTvxRec* run);
// The example's loads on the first `spans` spans the builder made: 25 kN/m
// permanent ("Egenlast") and 15 kN/m variable ("Nyttelast") on each, and the
// EN 1990 combinations generated from them.
void RcgAddExampleLoads(CBeamBuilder& builder, int spans);
// A run of `count` Ø20 bars at `level` from `from` to `to` into `list`, with
// the anchorage factor `endFactor` at both ends.
void RcgAddExampleBars(CTvxRecordList* list, int count, float level, float from, float to, float endFactor);
