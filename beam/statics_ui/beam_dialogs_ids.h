#pragma once
// Template and control ids of the beam dialogs: the calculation choice, the
// combination generator, the section type and division, and the property
// dialogs of a load, a span and a support.
#include "framework/records/action_names.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/types.h"

// The calculation choice.
inline constexpr UINT IDD_BEAM_CALCULATION = 220;
inline constexpr UINT IDC_BEAM_CALC_STATICS = 1664;
inline constexpr UINT IDC_BEAM_CALC_DEFLECTIONS = 1668;
inline constexpr UINT IDC_BEAM_CALC_STATICS_MARK = 2158;
inline constexpr UINT IDC_BEAM_CALC_DEFLECTIONS_MARK = 2159;

// The EN 1990 combination generator.
inline constexpr UINT IDD_BEAM_GENERATE_COMBINATIONS = 180;
inline constexpr UINT IDC_BEAM_GEN_RELIABILITY = 2568;
inline constexpr UINT IDC_BEAM_GEN_RELIABILITY_SPIN = 2569;
inline constexpr UINT IDC_BEAM_GEN_ULS = 1971;
inline constexpr UINT IDC_BEAM_GEN_SLS = 1972;
inline constexpr UINT IDC_BEAM_GEN_CASES = IDC_TVX_OBJECT_GRID;

// The section division of the spans.
inline constexpr UINT IDD_BEAM_SECTION_DIVISION = 212;
inline constexpr UINT IDC_BEAM_DIVISION_ALL = 1220;
inline constexpr UINT IDC_BEAM_DIVISION_EVERY_OTHER = 1224;
inline constexpr UINT IDC_BEAM_DIVISION_EXTRA = 1230;

// The type of a new cross-section.
inline constexpr UINT IDD_BEAM_SECTION_TYPE = 227;
inline constexpr UINT IDC_BEAM_SECTION_SLAB = 2048;
inline constexpr UINT IDC_BEAM_SECTION_RECTANGLE = 2049;
inline constexpr UINT IDC_BEAM_SECTION_T_BEAM = 2050;
inline constexpr UINT IDC_BEAM_SECTION_POLYGON = 2051;
inline constexpr UINT IDC_BEAM_SECTION_GENERAL = 2052;

// The properties of a single load.
inline constexpr UINT IDD_BEAM_LOAD_PROPERTIES = 228;
inline constexpr UINT IDC_BEAM_LOAD_SPAN = 1120;
inline constexpr UINT IDC_BEAM_LOAD_TYPE = 1124;
inline constexpr UINT IDC_BEAM_LOAD_DISTANCE = 1132;
inline constexpr UINT IDC_BEAM_LOAD_INTENSITY1 = 1136;
inline constexpr UINT IDC_BEAM_LOAD_EXTENT = 1144;
inline constexpr UINT IDC_BEAM_LOAD_INTENSITY2 = 1148;

// The properties of a span.
inline constexpr UINT IDD_BEAM_SPAN_PROPERTIES = 229;
inline constexpr UINT IDC_BEAM_SPAN_LENGTH = 1036;
inline constexpr UINT IDC_BEAM_SPAN_AXIS = 1084;
inline constexpr UINT IDC_BEAM_SPAN_SECTION = 1694;

// The properties of a support.
inline constexpr UINT IDD_BEAM_SUPPORT_PROPERTIES = 230;
inline constexpr UINT IDC_BEAM_SUPPORT_TYPE = 1040;
inline constexpr UINT IDC_BEAM_SUPPORT_WIDTH = 1056;
inline constexpr UINT IDC_BEAM_SUPPORT_ECCENTRICITY = 1060;
inline constexpr UINT IDC_BEAM_SUPPORT_COLUMN_BELOW = 1096;
inline constexpr UINT IDC_BEAM_SUPPORT_COLUMN_ABOVE = 1100;

// Why a calculation cannot start: the first input chapter that is empty.
inline constexpr UINT IDS_BEAM_NO_SPANS = 4290;
inline constexpr UINT IDS_BEAM_NO_SECTIONS = 4291;
inline constexpr UINT IDS_BEAM_NO_LOAD_CASES = 4292;
inline constexpr UINT IDS_BEAM_NO_COMBINATIONS = 4293;
// The undo action of the property dialogs.
// The generator's undo action, named as its command: "Generer kombinasjoner".
inline constexpr UINT IDS_BEAM_ACTION_GENERATE = 1970;
