/*
 * Gives names to the numbers by which the beam table views reach their dialog templates, child
 * controls and string resources. A view passes a template and a help text to its base constructor,
 * binds info objects to the control ids, and finds its grids again by id. Templates and strings
 * are UINT and controls are int, as the calls that take them expect. The set-up code in
 * beam_tables_input.cpp also writes several of these values as bare numbers, such as 1036, 1169
 * and 1871, so a renumbering has to cover those places too.
 */
#pragma once
// Templates, controls and texts of the beam statics tables.
#include "platform/core/types.h"

// ---- form templates
inline constexpr UINT IDD_BEAM_MATERIAL_VIEW = 200;
inline constexpr UINT IDD_BEAM_MAIN_GEOMETRY_VIEW = 201;
inline constexpr UINT IDD_BEAM_SECTION_VIEW = 202;
inline constexpr UINT IDD_BEAM_COLUMN_VIEW = 203;
inline constexpr UINT IDD_BEAM_LOAD_CASE_VIEW = 208;
inline constexpr UINT IDD_BEAM_COMBINATION_VIEW = 210;
inline constexpr UINT IDD_BEAM_DEFLECTION_VIEW = 213;
inline constexpr UINT IDD_BEAM_REACTION_VIEW = 214;
inline constexpr UINT IDD_BEAM_SPAN_FORCE_VIEW = 216;
inline constexpr UINT IDD_BEAM_SECTION_FORCE_VIEW = 217;
inline constexpr UINT IDD_BEAM_COLUMN_LIST_VIEW = 232;
inline constexpr UINT IDD_BEAM_LOAD_CASE_LIST_VIEW = 233;
inline constexpr UINT IDD_BEAM_SECTION_LIST_VIEW = 234;
// Lies outside the 200 range of the other templates, so the template numbers cannot be treated as
// one continuous block.
inline constexpr UINT IDD_BEAM_COMBINATION_LIST_VIEW = 178;

// ---- grids
inline constexpr int IDC_BEAM_SUPPORT_GRID = 2000;
inline constexpr int IDC_BEAM_SPAN_GRID = 2001;
inline constexpr int IDC_BEAM_COMBINATION_GRID = 2002;
inline constexpr int IDC_BEAM_DEFLECTION_GRID = 2003;
inline constexpr int IDC_BEAM_REACTION_GRID = 2004;
inline constexpr int IDC_BEAM_SPAN_FORCE_GRID = 2005;
inline constexpr int IDC_BEAM_SECTION_FORCE_GRID = 2006;
inline constexpr int IDC_BEAM_LOAD_GRID = 2012;

// ---- edits, boxes and buttons
inline constexpr int IDC_BEAM_DENSITY = 1004;
inline constexpr int IDC_BEAM_MODULUS = 1008;
inline constexpr int IDC_BEAM_SPAN_NUMBER = 1032;
inline constexpr int IDC_BEAM_TABLE_SPAN_LENGTH = 1036;
// Shared by the cross-section view and the column view. GetDlgItem searches one dialog at a time,
// so the two controls do not collide.
inline constexpr int IDC_BEAM_SECTION_I = 1088;
inline constexpr int IDC_BEAM_SECTION_A = 1092;
inline constexpr int IDC_BEAM_LOAD_CASE_NAME = 1108;
inline constexpr int IDC_BEAM_TABLE_TITLE = 1141;
inline constexpr int IDC_BEAM_SELF_WEIGHT = 1145;
inline constexpr int IDC_BEAM_COMBINATION_NAME = 1160;
inline constexpr int IDC_BEAM_COMBINATION_TYPE = 1164;
inline constexpr int IDC_BEAM_COLUMN_TYPE = 1698;
inline constexpr int IDC_BEAM_COLUMN_LENGTH = 1706;
inline constexpr int IDC_BEAM_COLUMN_FIXITY = 1710;
inline constexpr int IDC_BEAM_COLUMN_MODULUS = 1714;
inline constexpr int IDC_BEAM_COLUMN_HEIGHT = 1718;
inline constexpr int IDC_BEAM_COLUMN_WIDTH = 1722;
inline constexpr int IDC_BEAM_COLUMN_OUTER = 1730;
inline constexpr int IDC_BEAM_COLUMN_INNER = 1734;
inline constexpr int IDC_BEAM_SECTION_DEFAULT = 1772;
inline constexpr int IDC_BEAM_COLUMN_NAME = 1870;
// The list views pass 1870 and 1871, the numbers of these two name edits, as the prompt ids of
// their name columns.
inline constexpr int IDC_BEAM_SECTION_NAME = 1871;
inline constexpr int IDC_BEAM_GENERATE_COMBINATIONS = 1970;

// ---- help texts of the views
inline constexpr UINT IDS_BEAM_HELP_MATERIAL = 1875;
inline constexpr UINT IDS_BEAM_HELP_MAIN_GEOMETRY = 1876;
inline constexpr UINT IDS_BEAM_HELP_SECTION_LIST = 1877;
inline constexpr UINT IDS_BEAM_HELP_SECTION = 1878;
inline constexpr UINT IDS_BEAM_HELP_COLUMN_LIST = 1879;
inline constexpr UINT IDS_BEAM_HELP_COLUMN = 1880;
inline constexpr UINT IDS_BEAM_HELP_LOAD_CASE_LIST = 1881;
inline constexpr UINT IDS_BEAM_HELP_LOAD_CASE = 1882;
inline constexpr UINT IDS_BEAM_HELP_COMBINATION_LIST = 1883;
inline constexpr UINT IDS_BEAM_HELP_COMBINATION = 1884;
inline constexpr UINT IDS_BEAM_HELP_SPAN_FORCES = 1885;
inline constexpr UINT IDS_BEAM_HELP_SECTION_FORCES = 1886;
inline constexpr UINT IDS_BEAM_HELP_DEFLECTIONS = 1887;
inline constexpr UINT IDS_BEAM_HELP_REACTIONS = 1888;

// ---- titles and button texts
inline constexpr UINT IDS_BEAM_TITLE_ULS_EXTREMES = 1310;
inline constexpr UINT IDS_BEAM_TITLE_SLS_EXTREMES = 1314;
inline constexpr UINT IDS_BEAM_CREATE_SELF_WEIGHT = 1872;
// Shown while a self-weight case exists; the text numbered one lower is shown while there is none.
inline constexpr UINT IDS_BEAM_DELETE_SELF_WEIGHT = 1873;
// Said when an X is typed into the supports grid's new-row line.
inline constexpr UINT IDS_BEAM_SUPPORT_X_FROM_SPANS = 1899;

// ---- headings of the row-number columns
inline constexpr UINT IDS_BEAM_HEAD_SUPPORT = 1029;
inline constexpr UINT IDS_BEAM_HEAD_SPAN = 1034;
inline constexpr UINT IDS_BEAM_HEAD_DEFLECTION_SPAN = 1258;
inline constexpr UINT IDS_BEAM_HEAD_REACTION_SUPPORT = 1322;
inline constexpr UINT IDS_BEAM_HEAD_FORCE_SPAN = 1422;

// ---- choice texts
inline constexpr UINT IDS_BEAM_SUPPORT_CANTILEVER = 1043;
// Support type v has the text 1043 + v, so the spring, type 2, gets 1045.
inline constexpr UINT IDS_BEAM_SUPPORT_SPRING = 1045;  // "Fjær"
inline constexpr UINT IDS_BEAM_COMBINATION_NOT_CALCULATED = 1169;
// Belongs to combination type 0, while the text just before it belongs to type -2, so type values
// and text numbers do not run in step below zero.
inline constexpr UINT IDS_BEAM_COMBINATION_ULS = 1170;
inline constexpr UINT IDS_BEAM_ROW_KIND_PERMANENT = 5152;
