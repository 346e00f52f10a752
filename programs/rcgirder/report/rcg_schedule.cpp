// The bending schedule of the entered reinforcement: the ".qzv" exchange
// file that a bar-bending program reads. Its lines are fixed formats (the
// receiving program parses them), every value a whole number of mm
// truncated towards zero, every line ending in CR LF as a text-mode file
// writes it on the platform the format comes from.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/concrete/geometry.h"
#include "engine/concrete/reinforcement_data.h"
#include "framework/records/country_settings.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/checked_int.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_root.h"

namespace {

enum : UINT {
  IDS_SCHEDULE_BAD_LENGTH = 27617,
  IDS_SCHEDULE_BAD_COUNT = 27618,
};

// What can be made of one line: no leg longer than the longest span the forms
// take (100 m; the bars the program lays run over supports and are longer
// than one stock length), no more pieces than the densest stirrups of such a
// span (100 m at 50 mm, four legs: 4,002); a value beyond, or one below 0,
// comes only from a damaged or hand-made document.
constexpr int kLongestLegMm = 100000;
constexpr int kMostPieces = 5000;

// The first value of the schedule being written that cannot be built: the
// bar mark it stands at, the value and whether it is a count.
struct ScheduleFault {
  bool found = false;
  int mark = 0;
  int value = 0;
  bool count = false;
};
ScheduleFault g_fault;

void CheckBuildable(int mark, int value, bool count) {
  if (g_fault.found || (value >= 0 && value <= (count ? kMostPieces : kLongestLegMm))) return;
  g_fault = {true, mark, value, count};
}

// The mark of the bar line last written, for the shape line after it.
int g_lastMark = 0;

// A line of a format with "\n" at its end: the values, then CR LF.
void Line(std::string& out, const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::string text(buffer);
  if (!text.empty() && text.back() == '\n') text.pop_back(), text += "\r\n";
  out += text;
}

// Whole millimetres; a cover or height from a file (3e9, 1e30, NaN) gives a defined number.
int Mm(float value) { return TvxCheckedInt(value); }

void BarLine(std::string& out, int mark, float diameter, int code, int count, const std::string& grade) {
  g_lastMark = mark;
  CheckBuildable(mark, count, true);
  Line(out, "BAR1 = %i; %i; %i; ; %i; ; NS-%s; ; ;_\n", mark, Mm(diameter), code, count, grade.c_str());
}

// The shape lines: code "00", "11", "21" or "51" with its legs; a suffix
// ("-HL", "-HR", "-HLR") selects the format with end hooks.
void ShapeLine(std::string& out, const char* code, const char* suffix, std::initializer_list<int> legs) {
  std::string line = std::string("NS-") + code + suffix;
  for (int leg : legs) {
    CheckBuildable(g_lastMark, leg, false);
    line += "; " + std::to_string(leg);
  }
  for (size_t i = legs.size(); i < 6; ++i) line += "; ";
  // Every format ends its six value fields with ";".
  line += ";\n";
  Line(out, "%s", line.c_str());
}

CKGenArmTvxRec* GeneralOf(CTvxRecord* record) {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(BeamGetRunRecord(record));
  return run ? DynamicDowncast<CKGenArmTvxRec>(run->GetGeneralReinforcement()) : nullptr;
}

// The span holding absolute position x (the last one beyond the beam).
CStavTvxElem* SpanAt(CStatBjelkTvxRec* run, float x) {
  CStavTvxElem* found = nullptr;
  float s = 0;
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(run ? run->GetSpans() : nullptr)) {
    found = span;
    s += span->GetFloat(CStavTvxElem::colLength);
    if (x <= s) break;
  }
  return found;
}

// The top-face level at x, with the height the bottom-face level.
float LevelAt(CStatBjelkTvxRec* run, float x, bool withHeight) {
  CStavTvxElem* span = SpanAt(run, x);
  if (!span) return 0.0f;
  return RcgTopOffset(span) + (withHeight ? RcgSectionHeight(span->FindSegmentAt(0, true)) : 0.0f);
}

float WebWidthAt(CStatBjelkTvxRec* run, float x) {
  CStavTvxElem* span = SpanAt(run, x);
  auto* geometry = span ? DynamicDowncast<CBetTGTvxRec>(span->FindSegmentAt(0, true)) : nullptr;
  return geometry ? geometry->GetWebWidth() : 0.0f;
}

}  // namespace

int CKLArmSKBRec::WriteBendingSchedule(std::string& out, CBoyeListeKonvRec& settings, int steelCode, int& mark) {
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(BeamGetRunRecord(this));
  CKGenArmTvxRec* general = GeneralOf(this);
  if (!run || !general) return 0;
  const bool slab = run->GetModelType() == BEAM_MODEL_CONCRETE_SLAB;
  const bool bottom = IsBottom() && !IsFlange();
  const int n = slab ? RcgBarsAcrossWidth(settings.m_slabWidth, m_spacing) : m_count;
  // A bent end runs to the opposite face, less that face's cover.
  const float cover = bottom ? general->m_topCover : general->m_bottomCover;
  const int legStart = Mm(std::fabs(m_level - LevelAt(run, m_start, !bottom)) + m_diameter / 2 - cover);
  const int legEnd = Mm(std::fabs(m_level - LevelAt(run, m_end, !bottom)) + m_diameter / 2 - cover);
  const int length = Mm(m_length);
  const float limit = settings.m_limit;
  const bool bentStart = m_startFactor > 0.01f, bentEnd = m_endFactor > 0.01f;

  if (m_startFactor > limit || m_endFactor > limit) {
    const bool atStart = m_endFactor < m_startFactor;
    const int shape = settings.m_hairpinShape;
    int count = 0, width = 0;
    if (shape == 1 || shape == 3) {
      const float position = atStart ? m_start : m_end;
      const float across = slab ? settings.m_slabWidth : 0.0f;
      const int top = run->GetTopBars() ? run->GetTopBars()->CountHairpinEnds(position, limit, across, atStart) : 0;
      const int bottoms =
          run->GetBottomBars() ? run->GetBottomBars()->CountHairpinEnds(position, limit, across, atStart) : 0;
      // The top bar meeting this end writes the hairpins of both.
      if (bottom && top != 0) return 1;
      count = std::max(top, bottoms);
      width = atStart ? legStart : legEnd;
    } else {
      count = RcgHorizontalHairpins(n);
      width = Mm(slab ? m_spacing : WebWidthAt(run, atStart ? m_start : m_end) - 2 * general->m_sideCover);
    }
    BarLine(out, mark, m_diameter, steelCode, count, settings.m_hairpinSteel);
    ShapeLine(out, "21", shape >= 2 ? "-HLR" : "", {length, width, length});
  } else {
    BarLine(out, mark, m_diameter, steelCode, n, settings.m_mainSteel);
    const int shape = settings.m_mainShape;
    if (!bentStart && !bentEnd)
      ShapeLine(out, "00", "", {length});
    else if (shape == 1)
      ShapeLine(out, "00", bentStart && bentEnd ? "-HLR" : bentStart ? "-HL" : "-HR", {length});
    else if (bentStart && bentEnd)
      ShapeLine(out, "21", shape == 2 ? "-HLR" : "", {legStart, length, legEnd});
    else
      // Hooks at one end carry "-HR" whichever end it is (as the reader expects).
      ShapeLine(out, "11", shape == 2 ? "-HR" : "", {bentStart ? legStart : legEnd, length});
  }
  ++mark;
  return 1;
}

int CKLArmSKBListe::WriteBendingSchedule(std::string& out, CBoyeListeKonvRec& settings, int steelCode, int& mark) {
  int ok = 1;
  for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(this))
    if (!bar->WriteBendingSchedule(out, settings, steelCode, mark)) ok = 0;
  return ok;
}

int CKLArmBKBRec::WriteBendingSchedule(std::string& out, CBoyeListeKonvRec& settings, int steelCode, int& mark) {
  CStavTvxElem* span = GetSpan();
  CKGenArmTvxRec* general = GeneralOf(this);
  auto* geometry = span ? DynamicDowncast<CBetTGTvxRec>(span->FindSegmentAt(0, true)) : nullptr;
  if (!general || !geometry || !(m_spacing > 0)) return 0;
  // The outer dimensions of the stirrup the section drawing shows, at the
  // region's own cover; the hook is limited by the inner ones.
  const RcgStirrupSize outer = RcgStirrupOuterSize(geometry->GetWebWidth(), geometry->GetSectionHeight(), m_cover);
  const float height = outer.height, width = outer.width;
  const float inner = std::min(width, height) - 2 * m_diameter;
  const int hook = Mm(std::min(std::max(20 * m_diameter, 300.0f), inner));
  const int k = TvxCheckedInt((m_end - m_start) / m_spacing + 1.5f);
  struct Piece {
    float factor;
    int count;
  };
  std::vector<Piece> pieces;
  switch (m_legs) {
    case 4: pieces = {{0.666667f, 2 * k}}; break;
    case 6: pieces = {{0.4f, 2 * k}, {0.6f, k}}; break;
    case 8: pieces = {{0.2857143f, 2 * k}, {0.42857146f, 2 * k}}; break;
    default: pieces = {{1.0f, k}}; break;
  }
  const int shape = settings.m_stirrupShape;
  const int h = Mm(height);
  for (const Piece& piece : pieces) {
    const int w = Mm(width * piece.factor);
    BarLine(out, mark++, m_diameter, steelCode, piece.count, settings.m_stirrupSteel);
    if (shape == 0 || shape == 3)
      ShapeLine(out, "51", shape == 3 ? "-HLR" : "", {w, h, hook, hook});
    else
      ShapeLine(out, "21", shape >= 4 ? "-HLR" : "", {h, w, h});
    if (shape == 1 || shape == 4) {
      // The closing piece of a double stirrup.
      BarLine(out, mark++, m_diameter, steelCode, piece.count, settings.m_stirrupSteel);
      ShapeLine(out, "21", "", {hook, w, hook});
    }
  }
  return 1;
}

int CKLArmBKBListe::WriteBendingSchedule(std::string& out, CBoyeListeKonvRec& settings, int steelCode, int& mark) {
  int ok = 1;
  for (CKLArmBKBRec* region : TvxRecordsOf<CKLArmBKBRec>(this))
    if (!region->WriteBendingSchedule(out, settings, steelCode, mark)) ok = 0;
  return ok;
}

int CBetBjelkeTvxRec::WriteBendingSchedule(std::string& out, const CTime& now) {
  CBoyeListeKonvRec* settings = EnsureScheduleSettings();
  if (!settings) return 0;
  CBMatKBRec* material = GetConcreteMaterial();
  // The bar-type code from the bond class.
  const int bond = material ? material->GetInt(CBMatTvxRec::colBondClass) : 0;
  const int code = bond == 0 ? 1 : bond == 1 ? 2 : bond == 2 ? 0 : bond;
  const CTvxCountrySettings& country = TvxCountrySettings();
  std::string date, time;
  country.FormatDate(now, date, country.GetShortDatePicture());
  country.FormatTime(now, time);
  g_fault = {};
  g_lastMark = 0;
  Line(out, "[QZV-START]\n");
  Line(out, "DATE = %s %s\n", date.c_str(), time.c_str());
  Line(out, "PROG = %s\n", TvxLoadString(IDS_TVX_IDENT_NAME).c_str());
  Line(out, "VER = %i\n", 1);
  Line(out, "[BARS]\n");
  int mark = 1;
  int ok = 1;
  for (CKLArmSKBListe* bars : {m_pBottomBars, m_pTopBars, m_pFlangeBars})
    if (bars && !bars->WriteBendingSchedule(out, *settings, code, mark)) ok = 0;
  if (m_pStirrups && !m_pStirrups->WriteBendingSchedule(out, *settings, code, mark)) ok = 0;
  Line(out, "[QZV-END]\n");
  return ok;
}

std::string RcgScheduleFault() {
  if (!g_fault.found) return {};
  return TvxFormatC(TvxLoadString(g_fault.count ? IDS_SCHEDULE_BAD_COUNT : IDS_SCHEDULE_BAD_LENGTH).c_str(),
                    g_fault.mark, g_fault.value);
}
