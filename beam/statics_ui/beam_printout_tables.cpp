/*
 * Writes a beam run's input and its results to a print file as headings, tables and column groups.
 * A print function sets up a view object over the run's records, registers it with the file, adds
 * the printed columns with their string ids, and then has the file write what was registered. The
 * view lives on the stack, so the write has to come before it goes out of scope. The result
 * functions take either a combination or null with a kind of extreme, and share one
 * BeamFirstTables across calls so that column explanations are printed once per kind of table.
 */
#include "beam/statics_ui/beam_printout_tables.h"

#include <initializer_list>

#include "beam/statics_ui/beam_printout_ids.h"
#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/combinations.h"
#include "engine/statics/section_results.h"
#include "framework/graphics/report_writer.h"
#include "platform/core/resources.h"

namespace {

// One printed column: the layout's view column, its explanation, up to three
// heading lines and the first text of an enumeration.
struct Column {
  int view;
  UINT explanation;
  UINT heading0;
  UINT heading1;
  UINT heading2;
  // Stays 0 for a column that is not an enumeration, which is why most column lists below give
  // only five values.
  UINT enumBase = 0;
};

// Columns are added in list order. The function may be called several times for one table, as
// BeamPrintSupports does to slip in columns that depend on the model.
void AddColumns(CHvnPrintFile& file, int table, std::initializer_list<Column> columns) {
  for (const Column& c : columns)
    file.AddTableColumn(table, c.view, c.explanation, c.heading0, c.heading1, c.heading2, 0, c.enumBase, 0);
}

// The first result table of its kind explains its columns; later ones do not.
int ResultTableOptions(bool& first) {
  // The options are worked out before the flag is cleared below; the other way round, even the
  // first table would lose its explanations. The caller's flag is changed through the reference,
  // so call this once per table.
  const int options =
      first ? CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers
            : CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers | CHvnPrintFile::kNoExplanations;
  first = false;
  return options;
}

// A level of 0 or more gives a chapter heading. A negative level gives a plain line in the
// other-heading font, set off by that font's blank lines and left out of the chapters.
void WriteLine(CHvnPrintFile& file, const std::string& text, int level) {
  if (level >= 0) {
    file.WriteChapter(text.c_str(), level);
  } else {
    file.SelectTextFont(TVX_RF_OTHER_HEADING);
    file.NewLines(file.GetBlankLines(TVX_RB_BEFORE_OTHER));
    file.WriteText(text.c_str());
  }
  file.NewLines(1);
}

// Layouts of single records whose view columns are the record's columns.
class RecordColumnsInfo : public CTvxSpreadInfo {
 public:
  RecordColumnsInfo(CTvxRecord* record, std::initializer_list<int> columns) {
    SetMainSource(record);
    // View column and record column get the same number, so BeamPrintCrossSections can use the
    // record's own column constants when it adds the group columns.
    for (int c : columns) SetColumn(c, c);
  }
};

// The span summaries: one row per span, its list-124 record of the
// combination (or the extreme record of the kind); view column = record column.
class SpanForceRows : public CTvxSpreadInfo {
 public:
  SpanForceRows(CStatBjelkTvxRec& run, CKombTvxRec* combination, int kind)
      : m_pCombination(combination), m_nKind(kind) {
    SetMainSource(run.GetSpans());
    // The rows are spans, but the values come from the record that GetSubRecord finds for the row:
    // -1 stands in the place of the span's own column and c names the column of the found record.
    for (int c = CFeltKreftKBRec::colPosition; c <= CFeltKreftKBRec::colMarker; ++c) SetColumn(c, -1, c);
  }
  // Finds the force record behind one span row. A row that is no span, a span without a force list
  // and a combination without a record all give null.
  CTvxRecord* GetSubRecord(int, CTvxRecord* rowRecord) override {
    auto* span = DynamicDowncast<CStavTvxElem>(rowRecord);
    CTvxRecordList* forces = span ? span->GetList(TEK_LIST_SPAN_FORCES) : nullptr;
    if (!forces) return nullptr;
    // The kind is used directly as an index, so the list must hold the ULS extremes at 0
    // (kBeamUlsExtremes) and the SLS extremes at 1 (kBeamSlsExtremes).
    if (!m_pCombination) return forces->GetRecord(m_nKind);
    // The search goes by the combination's pointer, not its name, so two combinations with the
    // same name are kept apart.
    TvxPosition pos = forces->FindFirstByPtr(0, m_pCombination);
    return pos ? CTvxRecordList::GetAt(pos) : nullptr;
  }

 private:
  // Null selects the extreme records; m_nKind is read only in that case.
  CKombTvxRec* m_pCombination;
  int m_nKind;
};

// The span deflections: one row per span, its list-145 record of the
// combination (or the envelope); view columns fg, fmax, fmin.
class SpanDeflectionRows : public CTvxSpreadInfo {
 public:
  SpanDeflectionRows(CStatBjelkTvxRec& run, CKombTvxRec* combination) : m_pCombination(combination) {
    SetMainSource(run.GetSpans());
    // The view and the record count in opposite directions: view column 1, fmax, reads colMin and
    // view column 2, fmin, reads colMax. Swapping them to match by name would exchange the two
    // printed columns.
    SetColumn(0, -1, CForskyFeltKBRec::colPermanentMin);
    SetColumn(1, -1, CForskyFeltKBRec::colMin);
    SetColumn(2, -1, CForskyFeltKBRec::colMax);
  }
  CTvxRecord* GetSubRecord(int, CTvxRecord* rowRecord) override {
    auto* span = DynamicDowncast<CStavTvxElem>(rowRecord);
    CTvxRecordList* deflections = span ? span->GetList(TEK_LIST_SPAN_DEFLECTIONS) : nullptr;
    if (!deflections) return nullptr;
    // Unlike the span forces there is no choice of kind here: without a combination, the record at
    // index 0 is taken as the envelope.
    if (!m_pCombination) return deflections->GetRecord(0);
    TvxPosition pos = deflections->FindFirstByPtr(0, m_pCombination);
    return pos ? CTvxRecordList::GetAt(pos) : nullptr;
  }

 private:
  CKombTvxRec* m_pCombination;
};

// Shape titles of the column geometries, by shape.
UINT ColumnShapeTitle(int shape) {
  switch (shape) {
    case BEAM_COLUMN_RECTANGULAR: return 1690;
    case BEAM_COLUMN_CIRCULAR: return 1691;
    case BEAM_COLUMN_WALL: return 1689;
    default: return 1692;
  }
}

// Each constant is the id of an enumeration's first text, handed on as enumBase. The texts of one
// enumeration must therefore stay together in the string table.
constexpr UINT kColumnShapeTexts = 1701;
constexpr UINT kSupportTypeTexts = 1043;
constexpr UINT kSectionKindTexts = 1900;
constexpr UINT kLoadKindTexts = 1127;
constexpr UINT kRowKindTexts = 5152;

}  // namespace

// The index counts from 0 and the printed number from 1, so index 0 prints as span 1. A negative
// level does not go through WriteLine, because the heading must also open a keep-together block.
void PrintSpanNumber(CHvnPrintFile& file, int spanIndex, int level) {
  if (level < 0) {
    // The heading of a span's table never ends a page: as a chapter heading,
    // it goes with the table's head and first row.
    file.SelectTextFont(TVX_RF_OTHER_HEADING);
    // The blank lines are written before the block is opened, so they are not part of what must
    // stay on one page with the table.
    file.NewLines(file.GetBlankLines(TVX_RB_BEFORE_OTHER));
    file.BeginKeepTogether(1, CHvnPrintFile::kChapterKeepLines);
    file.WriteText((TvxLoadString(IDS_PRN_SPAN_NUMBER) + ": " + std::to_string(spanIndex + 1)).c_str());
    file.NewLines(1);
    return;
  }
  WriteLine(file, TvxLoadString(IDS_PRN_SPAN_NUMBER) + ": " + std::to_string(spanIndex + 1), level);
}

void PrintLabelledText(CHvnPrintFile& file, UINT stringId, const std::string& text, int level) {
  WriteLine(file, TvxLoadString(stringId) + ": " + text, level);
}

// ---------------------------------------------------------------- input

namespace {
// Shared by all printouts of the program and null until BeamSetMaterialPrinter is called.
BeamMaterialPrinter g_materialPrinter = nullptr;
}  // namespace

// A later call replaces the earlier printer, and null removes it again, since BeamPrintMaterial
// tests the pointer before calling.
void BeamSetMaterialPrinter(BeamMaterialPrinter printer) { g_materialPrinter = printer; }

// Takes one of three routes: the installed printer when the material is no CGenMatKBRec, the
// material's own Print when it is of a class derived from that, and the two-column group below
// when it is exactly that class.
void BeamPrintMaterial(CHvnPrintFile& file, CStatBjelkTvxRec& run) {
  auto* material = DynamicDowncast<CGenMatKBRec>(run.GetMaterial());
  if (!material) {
    // A material of a program's own (the concrete beam's) is printed by that program.
    if (g_materialPrinter) g_materialPrinter(file, run);
    return;
  }
  // A program's own material prints itself.
  if (material->GetRuntimeClass() != RUNTIME_CLASS(CGenMatKBRec)) {
    material->Print(&file);
    return;
  }
  CGenMatKBInfo info;
  info.AttachSource(&run);
  // A chapter of its own, as "Geometri" and "Laster" are (one level down it
  // would be numbered into the chapter before it, the input figures).
  const int group = file.AddGroup(&info, 1000, 0, 0, 0, 0, 0, CHvnPrintFile::kNumberedHeading);
  file.AddGroupColumn(group, 0, 1008, 1010, 1011, 0);
  file.AddGroupColumn(group, 1, 1004, 1006, 1007, 0);
  file.WriteGroups();
}

// The columns are added in three steps so that columns 4 and 5 of the concrete model land between
// 3 and 6. The view numbers stay fixed: for other models the printed columns go straight from 3 to
// 6.
void BeamPrintSupports(CHvnPrintFile& file, CStatBjelkTvxRec& run) {
  CKnuteOpplKBInfo info;
  info.AttachSource(&run);
  const int table = file.AddTable(&info, IDS_BEAM_TREE_MAIN_GEOMETRY, 1, IDS_PRN_REACTION_ROW, 0, 0,
                                  CHvnPrintFile::kNumberedHeading | CHvnPrintFile::kRowNumbers);
  AddColumns(file, table,
             {{0, 1036, 1038, 1039, 0},
              {1, 1040, 1042, 0, 0, kSupportTypeTexts},
              {2, 1096, 1098, 0, 0},
              {3, 1100, 1102, 0, 0}});
  if (run.IsConcreteModel()) AddColumns(file, table, {{4, 1056, 1058, 1059, 0}, {5, 1060, 1062, 1063, 0}});
  AddColumns(file, table,
             {{6, 1068, 1070, 0, 0, kSectionKindTexts},
              {7, 1080, 1082, 0, 0},
              {8, 1084, 1086, 1087, 0},
              {9, 1088, 1090, 1091, 0},
              {10, 1092, 1094, 1095, 0}});
  file.WriteTables();
}

void BeamPrintCrossSections(CHvnPrintFile& file, CStatBjelkTvxRec& run) {
  CTvxRecordList* geometries = run.GetGeometries();
  // Leaving before the heading is written keeps an empty chapter out of the printout. The column,
  // load case and combination functions start with the same test.
  if (!geometries || geometries->GetCount() == 0) return;
  file.WriteChapterId(IDS_BEAM_TREE_CROSS_SECTIONS, 1);
  for (CTGeomTvxRec* geometry : TvxRecordsOf<CTGeomTvxRec>(geometries)) {
    // A geometry of another class prints itself in full, so neither the label nor the group below
    // is written for it.
    if (!DynamicDowncast<CTGeomKBRec>(geometry)) {
      geometry->Print(&file);
      continue;
    }
    PrintLabelledText(file, IDS_PRN_GENERAL_SECTION, geometry->GetString(CTGeomTvxRec::colName), -1);
    // Built anew for each geometry, because the view is bound to a single record.
    RecordColumnsInfo info(geometry, {CTGeomKBRec::colArea, CTGeomKBRec::colSecondMoment});
    const int group = file.AddGroup(&info, 0, 2, 0, 0, 0, 0, 0);
    file.AddGroupColumn(group, CTGeomKBRec::colArea, 1764, 1766, 1767, 0);
    file.AddGroupColumn(group, CTGeomKBRec::colSecondMoment, 1768, 1770, 1771, 0);
    file.WriteGroups();
  }
}

// Five columns are common to the shapes and are added first; the dimensions that follow depend on
// the shape.
void BeamPrintColumnGeometries(CHvnPrintFile& file, CStatBjelkTvxRec& run) {
  CTvxRecordList* columns = run.GetColumnGeometries();
  if (!columns || columns->GetCount() == 0) return;
  file.WriteChapterId(IDS_BEAM_TREE_COLUMNS, 1);
  for (CSoylOpplTvxElem* column : TvxRecordsOf<CSoylOpplTvxElem>(columns)) {
    PrintLabelledText(file, ColumnShapeTitle(column->m_shape), column->m_name, -1);
    CSoylOpplTvxInfo info;
    info.SetRecord(&run, column);
    const int group = file.AddGroup(&info, 0, 2, 0, 0, 0, 0, 0);
    file.AddGroupColumn(group, CSoylOpplTvxElem::colShape, 1698, 1700, 0, kColumnShapeTexts);
    file.AddGroupColumn(group, CSoylOpplTvxElem::colLength, 1706, 1708, 1709, 0);
    file.AddGroupColumn(group, CSoylOpplTvxElem::colSecondMoment, 1726, 1728, 1729, 0);
    file.AddGroupColumn(group, CSoylOpplTvxElem::colFixity, 1710, 1712, 0, 0);
    file.AddGroupColumn(group, CSoylOpplTvxElem::colModulus, 1714, 1716, 1717, 0);
    switch (column->m_shape) {
      case BEAM_COLUMN_RECTANGULAR:
        file.AddGroupColumn(group, CSoylOpplTvxElem::colDepth, 1718, 1720, 1721, 0);
        file.AddGroupColumn(group, CSoylOpplTvxElem::colWidth, 1722, 1724, 1725, 0);
        break;
      case BEAM_COLUMN_CIRCULAR:
        file.AddGroupColumn(group, CSoylOpplTvxElem::colOuterDiameter, 1730, 1732, 1733, 0);
        file.AddGroupColumn(group, CSoylOpplTvxElem::colInnerDiameter, 1734, 1736, 1737, 0);
        break;
      // A wall has a depth but no width; it uses the same texts for the depth as the rectangular
      // column.
      case BEAM_COLUMN_WALL: file.AddGroupColumn(group, CSoylOpplTvxElem::colDepth, 1718, 1720, 1721, 0); break;
      // An unknown shape still prints the five common columns, under the default title of
      // ColumnShapeTitle.
      default: break;
    }
    file.WriteGroups();
  }
}

void BeamPrintLoadCases(CHvnPrintFile& file, CStatBjelkTvxRec& run) {
  CTvxRecordList* cases = run.GetLoadCases();
  if (!cases || cases->GetCount() == 0) return;
  file.WriteChapterId(IDS_PRN_LOAD_CASES, 1);
  for (CLastKBRec* loadCase : TvxRecordsOf<CLastKBRec>(cases)) BeamPrintLoadCase(file, run, *loadCase);
}

void BeamPrintLoadCase(CHvnPrintFile& file, CStatBjelkTvxRec& run, CLastKBRec& loadCase) {
  // The loads print by span, kind and position; the list keeps that order.
  if (CTvxRecordList* loads = loadCase.GetLoads())
    loads->SortByColumns({CEnkLastTvxRec::colMember, CEnkLastTvxRec::colType, CEnkLastTvxRec::colX1},
                         {true, true, true});
  file.WriteChapter(loadCase.GetString(CLastTvxRec::colName).c_str(), 2);
  CEnkLastKBInfo info;
  // Attached after the sort above, so the table is set up on the list in its printed order.
  info.SetRecord(&run, &loadCase);
  const int table = file.AddTable(&info, 0, 2, 0, 0, 0, 0);
  AddColumns(file, table,
             {{CEnkLastKBInfo::vcSpan, 1120, 1122, 0, 0},
              {CEnkLastKBInfo::vcKind, 1124, 1126, 0, 0, kLoadKindTexts},
              {CEnkLastKBInfo::vcX1, 1132, 1134, 1135, 0},
              {CEnkLastKBInfo::vcValue1, 1136, 1138, 1143, 0},
              {CEnkLastKBInfo::vcExtent, 1144, 1146, 1147, 0},
              {CEnkLastKBInfo::vcValue2, 1148, 1150, 1151, 0}});
  file.WriteTables();
}

// Returns the type text, shortened when it already starts with the combination's name. For the
// name "AB" and the type "AB (C)" the result is "C"; for the name "XY" the same type comes back
// whole.
std::string BeamCombinationTypeText(CKombTvxRec& combination) {
  std::string type;
  // For a record of another class the type stays empty; the size test below then fails and the
  // empty text is returned.
  if (auto* beamCombination = DynamicDowncast<CKombKBRec>(&combination))
    beamCombination->GetTypeText(type, combination.GetType());
  // The generated quasi-permanent combination is named as its type is
  // ("Tilnærmet permanent (Bruksgrense)"): behind its name only the rest of
  // the type's text goes in brackets.
  const std::string& name = combination.m_name;
  const std::string rest = " (";
  // The size test comes first and demands at least one character behind the name and " (". With
  // the closing bracket also required, the length passed to substr cannot fall below zero, and
  // back() is not reached on an empty text.
  if (!name.empty() && type.size() > name.size() + rest.size() && type.compare(0, name.size(), name) == 0 &&
      type.compare(name.size(), rest.size(), rest) == 0 && type.back() == ')')
    return type.substr(name.size() + rest.size(), type.size() - name.size() - rest.size() - 1);
  return type;
}

std::string BeamCombinationTitle(CStatBjelkTvxRec&, CKombTvxRec& combination) {
  // Puts back the brackets that BeamCombinationTypeText removed: "AB" and "C" become "AB (C)"
  // again, not "AB (AB (C))".
  return combination.m_name + " (" + BeamCombinationTypeText(combination) + ")";
}

// Each combination gets a level 2 chapter, a view and a table of its own, and the table is written
// before the next combination is taken up.
void BeamPrintCombinations(CHvnPrintFile& file, CStatBjelkTvxRec& run) {
  CTvxRecordList* combinations = run.GetCombinations();
  if (!combinations || combinations->GetCount() == 0) return;
  file.WriteChapterId(IDS_PRN_COMBINATIONS, 1);
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(combinations)) {
    file.WriteChapter(BeamCombinationTitle(run, *combination).c_str(), 2);
    CEnkKombKBInfo info;
    info.SetCombination(&run, combination, false);
    const int table = file.AddTable(&info, 0, 2, 0, 0, 0, 0);
    AddColumns(file, table,
               {{CEnkKombKBInfo::vcLoadCase, 1192, 1194, 0, 0},
                {CEnkKombKBInfo::vcKind, 1196, 1198, 0, 0, kRowKindTexts},
                {CEnkKombKBInfo::vcGammaMax, 1200, 1202, 0, 0},
                {CEnkKombKBInfo::vcGammaMin, 1204, 1206, 0, 0},
                {CEnkKombKBInfo::vcPsi, 1208, 1210, 0, 0}});
    file.WriteTables();
  }
}

// ---------------------------------------------------------------- results

void BeamPrintDeflections(CHvnPrintFile& file, CStatBjelkTvxRec& run, CKombTvxRec* combination,
                          BeamFirstTables& first) {
  SpanDeflectionRows info(run, combination);
  // Without a combination the title is the SLS one; deflections have no ULS variant, so the
  // function takes no kind.
  const UINT title = combination ? IDS_PRN_DEFLECTIONS : IDS_PRN_SLS_DEFLECTIONS;
  const int table = file.AddTable(&info, title, 1, IDS_PRN_ROW_SPAN, 0, 0, ResultTableOptions(first.deflections));
  AddColumns(file, table, {{0, 1260, 1262, 1263, 0}, {1, 1264, 1266, 1267, 0}, {2, 1268, 1270, 1273, 0}});
  file.WriteTables();
}

void BeamPrintSpanForces(CHvnPrintFile& file, CStatBjelkTvxRec& run, CKombTvxRec* combination, int kind,
                         BeamFirstTables& first) {
  SpanForceRows info(run, combination, kind);
  // The kind counts only when there is no combination. Values other than kBeamUlsExtremes fall
  // through to the SLS title.
  const UINT title = combination                ? IDS_PRN_SUMMARY
                     : kind == kBeamUlsExtremes ? IDS_PRN_ULS_SUMMARY
                                                : IDS_PRN_SLS_SUMMARY;
  const int table = file.AddTable(&info, title, 1, IDS_PRN_SUMMARY_ROW, 0, 0, ResultTableOptions(first.spanForces));
  AddColumns(file, table,
             {{CFeltKreftKBRec::colPosition, 1424, 1426, 1427, 0},
              {CFeltKreftKBRec::colSpanMoment, 1428, 1430, 1431, 0},
              {CFeltKreftKBRec::colStartShear, 1432, 1434, 1435, 0},
              {CFeltKreftKBRec::colStartMoment, 1436, 1438, 1439, 0},
              {CFeltKreftKBRec::colEndShear, 1440, 1442, 1443, 0},
              {CFeltKreftKBRec::colEndMoment, 1444, 1446, 1447, 0},
              {CFeltKreftKBRec::colMarker, 1448, 1450, 0, 0}});
  file.WriteTables();
}

void BeamPrintSectionForces(CHvnPrintFile& file, CStatBjelkTvxRec& run, CKombTvxRec* combination, int kind,
                            CTvxRecordList* spanChoices, BeamFirstTables& first) {
  const std::vector<bool> ticked = BeamTickedSpans(spanChoices);
  const int spanCount = run.GetSpans() ? run.GetSpans()->GetCount() : 0;
  // The chapter heading waits for the first ticked span, so a printout with no span ticked gets no
  // empty chapter.
  bool chapterWritten = false;
  // The loop stops at the shorter of the two lists: with 3 spans and 5 ticks only the indexes 0 to
  // 2 are looked at, so neither list is read past its end.
  for (int span = 0; span < spanCount && span < static_cast<int>(ticked.size()); ++span) {
    if (!ticked[span]) continue;
    if (!chapterWritten) {
      // The section forces of one combination form a level 1 chapter, those of the extremes a
      // level 0 chapter.
      if (combination)
        file.WriteChapterId(IDS_PRN_SECTION_FORCES, 1);
      else
        file.WriteChapterId(kind == kBeamUlsExtremes ? IDS_PRN_ULS_SECTION_FORCES : IDS_PRN_SLS_SECTION_FORCES, 0);
      file.NewLines(1);
      chapterWritten = true;
    }
    // Must come directly before the table, since it opens the block that keeps the heading on the
    // same page as the table's first row.
    PrintSpanNumber(file, span, -1);
    CTKombKBSnittInfo info;
    // With a combination the kind is passed as -1, so the view is never given both choices at
    // once.
    info.Setup(&run, span, combination, combination ? -1 : kind);
    // ResultTableOptions is not used because these tables have neither a numbered heading nor row
    // numbers. The flag is cleared inside the loop, so only the first ticked span of the first
    // call explains its columns.
    const int options = first.sections ? 0 : CHvnPrintFile::kNoExplanations;
    first.sections = false;
    const int table = file.AddTable(&info, 0, 2, 0, 1, 1, options);
    AddColumns(file, table,
               {{0, 1490, 0, 1492, 1493},
                {1, 1494, 1495, 1496, 1497},
                {2, 1498, 1499, 1500, 1501},
                {3, 1502, 1503, 1504, 1505},
                {4, 1506, 1507, 1508, 1509},
                {5, 1510, 1511, 1512, 1513},
                {6, 1514, 1515, 1516, 1517},
                {7, 1518, 1519, 1520, 1521},
                {8, 1522, 1523, 1524, 1525}});
    // Written once per span, while this span's view still exists and before the next span's
    // heading.
    file.WriteTables();
  }
}

void BeamPrintReactions(CHvnPrintFile& file, CStatBjelkTvxRec& run, CKombTvxRec* combination, int kind,
                        BeamFirstTables& first) {
  CTOpplKKreftKBInfo info;
  info.Setup(&run, combination, combination ? -1 : kind);
  const UINT title = combination                ? IDS_PRN_REACTIONS
                     : kind == kBeamUlsExtremes ? IDS_PRN_ULS_REACTIONS
                                                : IDS_PRN_SLS_REACTIONS;
  const int table = file.AddTable(&info, title, 1, IDS_PRN_REACTION_ROW, 1, 1, ResultTableOptions(first.reactions));
  for (int i = 0; i < 12; ++i) {
    // Each column owns four string ids in a row: the explanation and three heading lines. Column 0
    // uses 1332 to 1335 and column 11 uses 1376 to 1379, so a text inserted in that range would
    // shift all the columns behind it.
    const UINT base = 1332 + 4 * i;
    file.AddTableColumn(table, i, base, base + 1, base + 2, base + 3, 0, 0, 0);
  }
  file.WriteTables();
}
