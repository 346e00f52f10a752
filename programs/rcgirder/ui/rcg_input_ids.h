#pragma once
// Template and control ids of the concrete beam's reinforcement input
// forms: the bar and stirrup grids and the general reinforcement data.
#include "platform/core/types.h"

// Bar forms: beam bottom, beam top, slab bottom, slab top, flange.
inline constexpr UINT IDD_RCG_SLAB_BOTTOM_BARS = 305;
inline constexpr UINT IDD_RCG_SLAB_TOP_BARS = 306;
inline constexpr UINT IDD_RCG_BEAM_BOTTOM_BARS = 307;
inline constexpr UINT IDD_RCG_BEAM_TOP_BARS = 308;
inline constexpr UINT IDD_RCG_FLANGE_BARS = 361;
inline constexpr int IDC_RCG_BEAM_BARS_GRID = 2066;
inline constexpr int IDC_RCG_SLAB_BARS_GRID = 2067;
// The stirrup form.
inline constexpr UINT IDD_RCG_STIRRUPS = 309;
inline constexpr int IDC_RCG_STIRRUPS_GRID = 2087;

// The general reinforcement data: slab form, beam form, proposals alone.
inline constexpr UINT IDD_RCG_GENERAL_SLAB = 303;
inline constexpr UINT IDD_RCG_PROPOSALS = 304;
inline constexpr UINT IDD_RCG_GENERAL_BEAM = 359;
inline constexpr int IDC_RCG_BOTTOM_DIAMETER = 3920;
inline constexpr int IDC_RCG_TOP_DIAMETER = 3924;
inline constexpr int IDC_RCG_STIRRUP_DIAMETER = 3928;
inline constexpr int IDC_RCG_BOTTOM_COVER = 3932;
inline constexpr int IDC_RCG_TOP_COVER = 3936;
inline constexpr int IDC_RCG_SIDE_COVER = 3940;
inline constexpr int IDC_RCG_PROPOSAL_MODE = 3944;
inline constexpr int IDC_RCG_COMPRESSION_BARS = 4576;
inline constexpr int IDC_RCG_FLANGE_DIAMETER = 4416;
inline constexpr int IDC_RCG_FLANGE_COVER = 4420;
inline constexpr int IDC_RCG_TOP_IN_FLANGE = 4424;
inline constexpr int IDC_RCG_FLANGE_BARS = 4428;
inline constexpr int IDC_RCG_FLANGE_IN_CRACKS = 4432;
// The six proposals: tick box and grid of kinds 1 to 6.
inline constexpr int IDC_RCG_PROPOSAL1_TICK = 3950;
inline constexpr int IDC_RCG_PROPOSAL1_GRID = 2077;
inline constexpr int IDC_RCG_PROPOSAL2_TICK = 3958;
inline constexpr int IDC_RCG_PROPOSAL2_GRID = 2071;
inline constexpr int IDC_RCG_PROPOSAL3_TICK = 3964;
inline constexpr int IDC_RCG_PROPOSAL3_GRID = 2074;
inline constexpr int IDC_RCG_PROPOSAL4_TICK = 3970;
inline constexpr int IDC_RCG_PROPOSAL4_GRID = 2068;
inline constexpr int IDC_RCG_PROPOSAL5_TICK = 3976;
inline constexpr int IDC_RCG_PROPOSAL5_GRID = 2065;
inline constexpr int IDC_RCG_PROPOSAL6_TICK = 3984;
inline constexpr int IDC_RCG_PROPOSAL6_GRID = 2080;

// The material form and its grid of the material values per cross-section.
inline constexpr UINT IDD_RCG_MATERIAL = 329;
inline constexpr int IDC_RCG_MATERIAL_VALUES = 2081;
