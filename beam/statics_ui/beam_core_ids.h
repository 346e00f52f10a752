#pragma once
// Command, string and resource ids of the beam programs' application,
// document, frames and record tree (rcgirder and spanframe).
#include "framework/records/action_names.h"
#include "platform/core/types.h"

// ---- Resources: the main document type and the two graphic frames.
inline constexpr UINT IDR_BEAM_DOCUMENT = 3;
inline constexpr UINT IDR_BEAM_INPUT_GRAPHICS = 6;
inline constexpr UINT IDR_BEAM_RESULT_GRAPHICS = 19;

// ---- Application commands: the model of new documents and the annex.
inline constexpr UINT ID_BEAM_MODEL_STATICS = 32784;
inline constexpr UINT ID_BEAM_ANNEX_DEFAULT = 32835;
inline constexpr UINT ID_BEAM_ANNEX_NORWEGIAN = 32836;

// ---- Tree commands: new data groups and their deletion.
inline constexpr UINT ID_BEAM_NEW_SECTION = 32793;
inline constexpr UINT ID_BEAM_NEW_COLUMN = 32794;
inline constexpr UINT ID_BEAM_NEW_LOAD_CASE = 32795;
inline constexpr UINT ID_BEAM_NEW_COMBINATION = 32796;
inline constexpr UINT ID_BEAM_DELETE_GROUP = 32797;

// ---- Frame commands: the "&Data" and "R&esultater" menus.
inline constexpr UINT ID_BEAM_SHOW_MATERIAL = 32800;
inline constexpr UINT ID_BEAM_SHOW_MAIN_GEOMETRY = 32801;
inline constexpr UINT ID_BEAM_SHOW_SECTIONS = 32802;
inline constexpr UINT ID_BEAM_SHOW_COLUMNS = 32803;
inline constexpr UINT ID_BEAM_SHOW_LOAD_CASES = 32805;
inline constexpr UINT ID_BEAM_SHOW_COMBINATIONS = 32806;
inline constexpr UINT ID_BEAM_SECTION_DIVISION = 32811;
inline constexpr UINT ID_BEAM_SHOW_SECTION_FORCES = 32824;
inline constexpr UINT ID_BEAM_SHOW_DEFLECTIONS = 32828;
inline constexpr UINT ID_BEAM_SHOW_REACTIONS = 32829;
inline constexpr UINT ID_BEAM_SHOW_MOMENT_SHEAR = 32830;

// ---- Graphic input tools that the frame passes on (the others are named
// with the graphic windows).
inline constexpr UINT ID_BEAM_TOOL_CANTILEVER = 2017;
inline constexpr UINT ID_BEAM_TOOL_POINT_LOAD = 2028;
inline constexpr UINT ID_BEAM_TOOL_TRAPEZOID_LOAD = 2031;

// ---- The help pane: its title and its control id.
inline constexpr UINT IDS_BEAM_HELP_PANE = 27966;
inline constexpr UINT IDW_BEAM_HELP_PANE = 16660;

// ---- Strings.
inline constexpr UINT IDS_BEAM_MODEL_TITLE_FIRST = 5073;  // + model type
inline constexpr UINT IDS_BEAM_COLOUR_NAME_FIRST = 5088;  // + colour index
inline constexpr UINT IDS_BEAM_CALC_FAILED = 5173;
inline constexpr UINT IDS_BEAM_REGISTRY_KEY = 1866;
inline constexpr UINT IDS_BEAM_TOOLBAR_STATE_KEY = 1867;
// Texts of the record tree.
inline constexpr UINT IDS_BEAM_TREE_MATERIAL = 1000;
inline constexpr UINT IDS_BEAM_TREE_GEOMETRY = 1024;
inline constexpr UINT IDS_BEAM_TREE_MAIN_GEOMETRY = 1025;
inline constexpr UINT IDS_BEAM_TREE_LOADS = 1104;
inline constexpr UINT IDS_BEAM_TREE_LOAD_CASES = 1105;
inline constexpr UINT IDS_BEAM_TREE_COMBINATIONS = 1159;
inline constexpr UINT IDS_BEAM_TREE_SPAN_NUMBER = 1248;  // "Feltnummer: %i"
inline constexpr UINT IDS_BEAM_TREE_EXTREMES = 1271;
inline constexpr UINT IDS_BEAM_TREE_SINGLE_COMBINATIONS = 1272;
inline constexpr UINT IDS_BEAM_TREE_RESULTS = 1300;
inline constexpr UINT IDS_BEAM_TREE_REACTIONS = 1301;
inline constexpr UINT IDS_BEAM_TREE_ULS_REACTIONS = 1302;
inline constexpr UINT IDS_BEAM_TREE_SLS_REACTIONS = 1303;
inline constexpr UINT IDS_BEAM_TREE_CROSS_SECTIONS = 5187;
inline constexpr UINT IDS_BEAM_TREE_COLUMNS = 5188;
inline constexpr UINT IDS_BEAM_TREE_DISPLACEMENTS = 5191;
inline constexpr UINT IDS_BEAM_TREE_SECTION_FORCES = 5192;

// ---- Bar titles the beam programs share.
inline constexpr UINT IDS_BEAM_TOOLBAR_TITLE = 1868;
inline constexpr UINT IDS_BEAM_GRAPHICS_BAR_TITLE = 1869;
