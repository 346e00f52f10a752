/*
 * Numbers by which the dialog and the report find their controls and texts in the resources. The
 * dialog hands the tree texts to TvxLoadString and hooks its preset buttons up by control id, so a
 * value changed here must be changed in the resources too. The numbers are grouped by use, not by
 * value, so look through the whole list before taking a new one.
 */
#pragma once
// Ids of the statics printout: its status texts, chapters, table texts and
// the output-contents dialog with its tree and presets.
#include "beam/statics_ui/beam_core_ids.h"
#include "platform/core/object.h"

// The output-contents dialog.
inline constexpr UINT IDD_STA_BJE_UTS = 221;
// Button numbers do not follow the size of the presets: 1145 ticks the most, 1142 two groups, 1143
// one, and 1144 clears them all.
inline constexpr UINT IDC_UTS_FULL = 1142;
inline constexpr UINT IDC_UTS_SMALL = 1143;
inline constexpr UINT IDC_UTS_NONE = 1144;
inline constexpr UINT IDC_UTS_HUGE = 1145;
inline constexpr UINT IDC_UTS_TREE = 1147;

// Items of the dialog's tree.
inline constexpr UINT IDS_UTS_BEAM = 1868;
inline constexpr UINT IDS_UTS_MATERIAL = 2200;
inline constexpr UINT IDS_UTS_GEOMETRY_TABLES = 2201;
inline constexpr UINT IDS_UTS_GEOMETRY_FIGURE = 2202;
inline constexpr UINT IDS_UTS_LOAD_TABLES = 2203;
inline constexpr UINT IDS_UTS_LOAD_FIGURES = 2204;
inline constexpr UINT IDS_UTS_COMBINATION_TABLES = 2205;
inline constexpr UINT IDS_UTS_COMBINATION_FIGURES = 2206;
// Lies outside the 2200 run of the other tree texts, as does the root text 1868.
inline constexpr UINT IDS_UTS_RESULTS = 1300;
inline constexpr UINT IDS_UTS_ULS_EXTREMES = 2208;
inline constexpr UINT IDS_UTS_SINGLE_COMBINATIONS = 2209;
// One text for several places: the summary items under ULS, SLS and each single combination all
// use it.
inline constexpr UINT IDS_UTS_SUMMARY = 2210;
// A format text, filled with the span number counted from 1; its placeholder must fit an int.
inline constexpr UINT IDS_UTS_SPAN_FORCES = 2211;
inline constexpr UINT IDS_UTS_REACTIONS = 2212;
inline constexpr UINT IDS_UTS_DEFLECTIONS = 2213;
inline constexpr UINT IDS_UTS_FORCE_CURVES = 2214;
inline constexpr UINT IDS_UTS_DEFLECTION_CURVES = 2215;
inline constexpr UINT IDS_UTS_SLS_EXTREMES = 2216;
// A format text, filled with the combination's name as a C string.
inline constexpr UINT IDS_UTS_COMBINATION = 2217;

// Status texts while the report is written.
inline constexpr UINT IDS_PRN_STATUS_MATERIAL = 5024;
inline constexpr UINT IDS_PRN_STATUS_GEOMETRY = 5025;
inline constexpr UINT IDS_PRN_STATUS_LOAD_CASES = 5026;
inline constexpr UINT IDS_PRN_STATUS_COMBINATIONS = 5027;
inline constexpr UINT IDS_PRN_STATUS_DEFLECTIONS = 5028;
inline constexpr UINT IDS_PRN_STATUS_FORCES = 5030;
inline constexpr UINT IDS_PRN_STATUS_REACTIONS = 5031;

// Chapters and lines of the report.
inline constexpr UINT IDS_PRN_GEOMETRY = 1024;
inline constexpr UINT IDS_PRN_LOADS = 1104;
inline constexpr UINT IDS_PRN_SUPPORT_FORCES = 1301;
inline constexpr UINT IDS_PRN_SIGN_RULES = 1824;
// Only the first id of the run is named. With a count of 7 it covers 1825 to 1831, so keep those
// numbers free and change the count together with the texts.
inline constexpr UINT IDS_PRN_SIGN_RULE_FIRST = 1825;
inline constexpr int kPrnSignRuleCount = 7;
inline constexpr UINT IDS_PRN_LOAD_CASES = 5184;
inline constexpr UINT IDS_PRN_COMBINATIONS = 5185;
inline constexpr UINT IDS_PRN_GENERAL_SECTION = 5186;
inline constexpr UINT IDS_PRN_INPUT_FIGURES = 5189;
inline constexpr UINT IDS_PRN_RESULT_FIGURES = 5190;
inline constexpr UINT IDS_PRN_ROW_FACTOR = 5193;
inline constexpr UINT IDS_PRN_COMBINATION_RESULTS = 5194;
inline constexpr UINT IDS_PRN_FORCE_FIGURES = 5195;
inline constexpr UINT IDS_PRN_SPAN_NUMBER = 1256;

// Titles of the figures.
inline constexpr UINT IDS_PRN_ULS_MOMENT_CURVES = 1840;
// ULS has moment and shear titles only, while SLS has deflections as well. The titles from 1845 on
// name no limit state.
inline constexpr UINT IDS_PRN_ULS_SHEAR_CURVES = 1841;
inline constexpr UINT IDS_PRN_SLS_DEFLECTION_CURVES = 1842;
inline constexpr UINT IDS_PRN_SLS_MOMENT_CURVES = 1843;
inline constexpr UINT IDS_PRN_SLS_SHEAR_CURVES = 1844;
inline constexpr UINT IDS_PRN_MOMENT_CURVES = 1845;
inline constexpr UINT IDS_PRN_SHEAR_CURVES = 1846;
inline constexpr UINT IDS_PRN_DEFLECTION_CURVES = 1847;

// Result tables: titles and row headings.
inline constexpr UINT IDS_PRN_SLS_DEFLECTIONS = 1255;
// Titles come in sets by limit state plus a plain one, as with 1460, 1461 and 1626 for section
// forces. Deflections have no ULS title, in line with the dialog, which offers no deflections
// under its ULS branch.
inline constexpr UINT IDS_PRN_DEFLECTIONS = 1614;
inline constexpr UINT IDS_PRN_ROW_SPAN = 1258;
inline constexpr UINT IDS_PRN_ULS_SUMMARY = 1400;
inline constexpr UINT IDS_PRN_SLS_SUMMARY = 1401;
inline constexpr UINT IDS_PRN_SUMMARY = 1622;
inline constexpr UINT IDS_PRN_SUMMARY_ROW = 1422;
inline constexpr UINT IDS_PRN_ULS_SECTION_FORCES = 1460;
inline constexpr UINT IDS_PRN_SLS_SECTION_FORCES = 1461;
inline constexpr UINT IDS_PRN_SECTION_FORCES = 1626;
inline constexpr UINT IDS_PRN_ULS_REACTIONS = 1310;
inline constexpr UINT IDS_PRN_SLS_REACTIONS = 1314;
inline constexpr UINT IDS_PRN_REACTIONS = 1634;
inline constexpr UINT IDS_PRN_REACTION_ROW = 1322;
