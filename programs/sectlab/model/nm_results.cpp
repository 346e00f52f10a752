/*
 * Presents the stored N-M and stiffness results as tables, a diagram and a creep note. Both lists
 * print through the same six-column helper, fed by a short-lived info object attached to the root
 * record. The diagram takes two calls in order: SetupDiagram measures the points, opens the figure
 * and leaves the moment scale in m_scale, and DrawDiagram then plots with that scale. A scale of 0
 * tells DrawDiagram that there is nothing to draw.
 */
#include "programs/sectlab/model/nm_results.h"

#include <algorithm>

#include "engine/concrete/material_values.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/change_view.h"
#include "framework/records/country_settings.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/root_record.h"

TVX_IMPLEMENT_SERIAL(CBNMB1ResultList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBStiB1ResultList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CBNMB1ResultInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBStiB1ResultInfo, CTvxSpreadInfo)

namespace {

// Each list keeps only its own bit of the base's calculation state, so the state of one result
// does not show up in the other.
constexpr int kNMBit = 0x40, kStiffnessBit = 0x80;
// Start value for the minima, negated for the maxima, so that the first point replaces it.
constexpr float kNone = 1e19f;
constexpr int kFigureFlags = 52;
constexpr int kAxisFlags = 256, kScaleFlags = 110, kScaleFlagsNegative = 127;
// Axis labels "N" and "M".
constexpr UINT kForceLabel = 5104, kMomentLabel = 5105;
// "Kryp i betongens arbeidsdiagram: fi,ef = fi/2 = %s (kryptall fi = %s)." and what it does.
constexpr UINT kCreepNote = 1548, kCreepEffect = 1549;

// Explanation, symbol and unit of the six columns of each table.
constexpr UINT kNMTexts[6][3] = {{1524, 1526, 1527}, {1528, 1530, 1531}, {1532, 1534, 1535},
                                 {1536, 1538, 1539}, {1540, 1542, 1543}, {1544, 1546, 1547}};
constexpr UINT kStiffnessTexts[6][3] = {{1564, 1566, 1567}, {1568, 1570, 1571}, {1572, 1574, 1575},
                                        {1576, 1578, 1579}, {1580, 1582, 1583}, {1584, 1586, 1587}};

CKolmiru1TvxRec* RootOf(CTvxDataSource* source) {
  return CKolmiru1TvxRec::FromObject(source ? source->GetRootRecord() : nullptr);
}

void PrintSixColumns(CHvnPrintFile& file, CTvxSpreadInfo& info, UINT title, const UINT (&texts)[6][3]) {
  file.NewLines(1);
  const int table = file.AddTable(&info, title, 0, 0, 0, 0, 1);
  for (int column = 0; column < 6; ++column)
    file.AddTableColumn(table, column, texts[column][0], texts[column][1], texts[column][2], 0, 0, 0, 0);
  file.WriteTables();
}

// Without a list the info gets the root but neither main source nor columns; the PrintTable
// methods test for a row source before they print.
void AttachSix(CTvxSpreadInfo& info, CKolmiru1TvxRec* root, CTvxRecordList* list) {
  info.AttachSource(root);
  if (!list) return;
  info.SetMainSource(list);
  for (int column = 0; column < 6; ++column) info.SetColumn(column, column);
}

}  // namespace

// ---------------------------------------------------------------------------
// N-M diagram

int CBNMB1ResultList::GetCalcState() { return CTvxRecordList::GetCalcState() & kNMBit; }

// The table view of the second tree node takes the node the tree hands over.
CTvxChangeView* CBNMB1ResultList::GetChangeView(int index, bool existingOnly) {
  // Asked before the base call, which may create the view; afterwards a new view could not be told
  // from an old one.
  const bool existed = CTvxDataSource::GetChangeView(index, true) != nullptr;
  CTvxChangeView* view = CTvxRecordList::GetChangeView(index, existingOnly);
  if (view && !existed && !existingOnly && index == 1) view->SetAlphaFlags(2);
  return view;
}

void CBNMB1ResultList::PrintTable(CHvnPrintFile& file) {
  CBNMB1ResultInfo info;
  info.Attach(RootOf(this));
  if (!info.GetRowSource()) return;
  PrintSixColumns(file, info, 1520, kNMTexts);
}

int CBNMB1ResultList::SetupDiagram(CTvxDrawing& drawing) {
  float mMin = kNone, mMax = -kNone, yMin = kNone, yMax = -kNone;
  for (int i = 0; i < GetCount(); ++i) {
    CTvxRecord* point = GetRecord(i);
    for (int column : {SECT_NM_MOMENT, SECT_NM_CAPACITY}) {
      mMin = std::min(mMin, point->GetFloat(column));
      mMax = std::max(mMax, point->GetFloat(column));
    }
    yMin = std::min(yMin, -point->GetFloat(SECT_NM_FORCE));
    yMax = std::max(yMax, -point->GetFloat(SECT_NM_FORCE));
  }
  // Brings M = 0 into the range, where the force axis stands. An empty list leaves mMax at -1e19,
  // so the difference is negative and the call returns 0.
  mMin = std::min(mMin, 0.0f);
  const float dM = mMax - mMin;
  if (dM < 0.01f) {
    m_scale = 0.0f;
    return 0;
  }
  float dY = yMax - yMin;
  // Points of one axial force: the moment range sizes the figure instead, so
  // nothing is scaled by a zero force range.
  if (dY < 0.01f) dY = dM;
  // Stretches the moments to the length of the force range. With moments from -50 to 200 and a
  // force range of 2000 the scale is 8, and x0 becomes 400 + 400 = 800, which leaves room left of
  // the axis for the negative moments.
  m_scale = dY / dM;
  const float x0 = 0.2f * dY - (mMin < 0.0f ? mMin * m_scale : 0.0f);
  const int size = drawing.IsDeviceDrawing() ? 500 : 1000;
  drawing.BeginFigure(size, size, 40, 40, x0, 0.0f, 1.4f * dY, 1.2f * dY, kFigureFlags);
  return 1;
}

void CBNMB1ResultList::DrawDiagram(CTvxDrawing& drawing, const SectFigureColours& colours) {
  if (m_scale == 0.0f || GetCount() == 0) return;
  float xMin = kNone, xMax = -kNone, yMin = kNone, yMax = -kNone, mMin = kNone, mMax = -kNone;
  // A curve of one moment column: a new branch where the force rises again.
  auto curve = [&](int style, int column) {
    drawing.SelectPen(style, 0, colours(SECT_COLOUR_CURVE), true);
    float previous = 0.0f;
    for (int i = 0; i < GetCount(); ++i) {
      CTvxRecord* point = GetRecord(i);
      const float m = point->GetFloat(column), x = m_scale * m, y = -point->GetFloat(SECT_NM_FORCE);
      // Points are joined while y falls or stays level. For y of 300, 100, 250, 50 the third point
      // starts a new branch, so no line runs back from 100 to 250.
      if (i == 0 || y > previous)
        drawing.MoveTo(x, y);
      else
        drawing.LineTo(x, y);
      previous = y;
      xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, y), yMax = std::max(yMax, y);
      mMin = std::min(mMin, m), mMax = std::max(mMax, m);
    }
    drawing.RestorePen();
  };
  curve(PS_DOT, SECT_NM_CAPACITY);
  curve(PS_SOLID, SECT_NM_MOMENT);
  if (xMin >= 0.0f) xMin = 0.0f;
  if (mMin >= 0.0f) mMin = 0.0f;
  const float margin = 0.1f * std::max(xMax - xMin, yMax - yMin);

  drawing.SelectPen(PS_SOLID, 0, colours(SECT_COLOUR_AXIS), true);
  drawing.SetTextColor(colours(SECT_COLOUR_AXIS_TEXT), true);
  drawing.ArrowLineText(xMin, yMin, xMax + margin, yMin, TvxLoadString(kMomentLabel).c_str(), kAxisFlags);
  drawing.ArrowLineText(0.0f, yMin, 0.0f, yMax + margin, TvxLoadString(kForceLabel).c_str(), kAxisFlags);
  drawing.ScaleLine(0.0f, yMin, 0.0f, yMax, yMin, yMax, nullptr, kScaleFlags);
  // Placed by scaled positions but given the unscaled moments as its values; only a minimum below
  // -1 takes the flags for negative values.
  drawing.ScaleLine(xMin, yMin, xMax, yMin, mMin, mMax, nullptr, mMin < -1.0f ? kScaleFlagsNegative : kScaleFlags);
  drawing.RestorePen();
  drawing.RestoreTextColor();
}

void CBNMB1ResultList::PrintCreepNote(CHvnPrintFile& file) {
  CKolmiru1TvxRec* root = RootOf(this);
  CBMatSniRec* values = root ? BetFindMaterialValues(root->GetGeometry(), root->GetMaterial()) : nullptr;
  const float phi = values ? values->GetFloat(CBMatSniRec::colCreep) : 0.0f;
  // Written this way round so that a value that is not a number also ends here, along with 0 and
  // missing material values.
  if (!(phi > 0.0f)) return;
  std::string phiEf, phiText;
  TvxCountrySettings().FormatFloat(phi / 2.0f, phiEf, "%.2f", false, 2);
  TvxCountrySettings().FormatFloat(phi, phiText, "%.2f", false, 2);
  std::string note = TvxLoadString(kCreepNote);
  // Each pass replaces the first placeholder left, so the order matters: a creep of 2 puts its
  // half, 1, in the first and 2 in the second. A text with fewer placeholders drops the rest.
  for (const std::string* value : {&phiEf, &phiText})
    if (const size_t at = note.find("%s"); at != std::string::npos) note.replace(at, 2, *value);
  file.NewLines(1);
  file.WriteText(note.c_str());
  file.NewLines(1);
  file.WriteTextId(kCreepEffect);
}

// ---------------------------------------------------------------------------
// Stiffness

int CBStiB1ResultList::GetCalcState() { return CTvxRecordList::GetCalcState() & kStiffnessBit; }

void CBStiB1ResultList::PrintTable(CHvnPrintFile& file) {
  CBStiB1ResultInfo info;
  info.Attach(RootOf(this));
  if (!info.GetRowSource()) return;
  PrintSixColumns(file, info, 1560, kStiffnessTexts);
}

// ---------------------------------------------------------------------------
// Grids

void CBNMB1ResultInfo::Attach(CKolmiru1TvxRec* root) { AttachSix(*this, root, root ? root->GetNMResults() : nullptr); }

// Without a root the list is null too, a case AttachSix handles.
void CBStiB1ResultInfo::Attach(CKolmiru1TvxRec* root) {
  AttachSix(*this, root, root ? root->GetStiffnessResults() : nullptr);
}
