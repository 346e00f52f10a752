/*
 * Turns the visible part of the view's first figure into ticks and labels along a bar, and keeps a
 * mouse marker on top of them. OnPaint fills the background and calls DrawScale, which gets
 * positions from ComputeTicks and texts from Label, and drops crowded labels through
 * RulerLabelsThatFit. ShowPosition and HideMarker draw the marker between paints, and m_nMarker
 * remembers where it stands so that it can be erased. The two rulers are linked through m_pOther
 * because the top scale has to start beyond the left bar.
 */
#include "framework/shell/ruler.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "framework/graphics/gdi_helpers.h"
#include "framework/shell/draw_view.h"

TVX_IMPLEMENT_DYNAMIC(CTvxRuler, CWnd)
TVX_IMPLEMENT_DYNAMIC(CHorzRuler, CTvxRuler)
TVX_IMPLEMENT_DYNAMIC(CVertRuler, CTvxRuler)

namespace {

constexpr DWORD kHorzBarStyle = 0x2780;  // aligned to the top
constexpr DWORD kVertBarStyle = 0x1980;  // aligned to the left
constexpr int kColourButtonFace = 15;
constexpr int kColourWindowFrame = 6;

// The label font of every ruler: its height sets the rulers' thickness.
CFont& LabelFont() {
  static CFont font;
  // Created on first use and then shared; the handle check keeps later calls from creating it
  // again.
  if (!font.GetSafeHandle()) {
    LOGFONT lf;
    lf.lfHeight = -TvxPointsToPixels(8);
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    font.CreateFontIndirect(&lf);
  }
  return font;
}

}  // namespace

std::vector<bool> RulerLabelsThatFit(const std::vector<std::pair<int, int>>& labels, bool forward) {
  constexpr int kGap = 4;
  std::vector<bool> shown(labels.size(), false);
  bool any = false;
  int end = 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    const auto [start, length] = labels[i];
    // A skipped label leaves end alone, so the next one is still measured against the last label
    // shown. Forward labels (0,20), (20,20) and (24,20) set end to 24 after the first: the second
    // is dropped and the third fits exactly. Backwards, (100,20) sets end to 76, so a label
    // starting at 80 is dropped and one at 76 is shown.
    if (any && (forward ? start < end : start > end)) continue;
    shown[i] = true;
    any = true;
    end = forward ? start + length + kGap : start - length - kGap;
  }
  return shown;
}

void FixNegativeZero(std::string& text) {
  if (text == "-0") text = "0";
}

std::string TvxPositionText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  std::string s = text;
  // A value such as -0.3 rounds to "-0", which would look odd in a status pane.
  FixNegativeZero(s);
  return s;
}

bool CreateRulerFont(CFont& font, int height, int escapement) {
  LOGFONT lf;
  lf.lfHeight = height;
  // Angles are in tenths of a degree, so 900 gives text that runs upwards.
  lf.lfEscapement = escapement;
  lf.lfOrientation = escapement;
  lf.lfWeight = 400;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
  return font.CreateFontIndirect(&lf);
}

bool CTvxRuler::CreateRuler(CWnd* parent, CTvxDrawView* view, CTvxRuler* other) {
  m_pView = view;
  m_pOther = other;
  // The ruler created first could not know its partner yet, so the link back is made here.
  if (other) other->m_pOther = this;
  const DWORD style = WS_CHILD | WS_VISIBLE | (m_bHorizontal ? kHorzBarStyle : kVertBarStyle);
  if (!Create("TvxRuler", "", style, {0, 0, 10, 10}, parent, m_bHorizontal ? ID_TVX_HORZ_RULER : ID_TVX_VERT_RULER))
    return false;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(&LabelFont());
  TEXTMETRIC tm;
  // If the metrics cannot be read, the thickness keeps its initial 20 pixels.
  if (dc.GetTextMetrics(&tm)) SetHeightFromFont(tm);
  dc.SelectObject(old);
  return true;
}

// A font 16 pixels high with 3 of internal leading gives a bar of 16 - 3 + 2 = 15 pixels.
void CTvxRuler::SetHeightFromFont(const TEXTMETRIC& tm) { m_nThickness = tm.tmHeight - tm.tmInternalLeading + 2; }

int CTvxRuler::ScaleShift() const {
  int shift = kScaleOffset;
  // A hidden left ruler takes no room. With a visible one 20 pixels thick the top scale is shifted
  // by 23, otherwise by 3.
  if (m_bHorizontal && m_pOther && m_pOther->IsWindow() && m_pOther->IsWindowVisible()) shift += m_pOther->m_nThickness;
  return shift;
}

std::vector<CTvxRuler::Tick> CTvxRuler::ComputeTicks() const {
  std::vector<Tick> ticks;
  CTvxFigure* figure = m_pView ? m_pView->GetFirstFigure() : nullptr;
  if (!figure || m_pView->GetClientWidth() <= 0 || m_pView->GetClientHeight() <= 0) return ticks;
  const CTvxRect r = figure->WorldToFigureRect(m_pView->m_visible);
  // Along the top from the left edge; along the side from the top edge down.
  const float from = m_bHorizontal ? r.first.x : std::min(r.first.y, r.second.y);
  const float to = m_bHorizontal ? r.second.x : std::max(r.first.y, r.second.y);
  const float span = std::fabs(to - from);
  // Written as a negation so that a NaN span is turned away together with zero; the division below
  // needs a positive span.
  if (!(span > 0)) return ticks;
  const double perUnit = (m_bHorizontal ? m_pView->GetClientWidth() : m_pView->GetClientHeight()) / span;
  const int shift = ScaleShift();
  constexpr int kMaxTicks = 2000;
  for (int major = 1; major >= 0; --major) {
    const float s = major ? m_pView->m_fRulerMajor : m_pView->m_fRulerMinor;
    // A step that is zero, negative or NaN leaves out this row of ticks only.
    if (!(s > 0)) continue;
    // The extra tenth of a step absorbs the rounding that builds up in v += s. For a range of 0 to
    // 10 and a step of 2.5, end is 10.25, so the tick at 10 is kept.
    const float end = std::floor(to / s) * s + 0.1f * s;
    int n = 0;
    // The count bounds each row on its own. It also ends the loop when s is too small to change a
    // large float v.
    for (float v = std::ceil(from / s) * s; v <= end && n < kMaxTicks; v += s, ++n) {
      // Figure y grows upwards while pixels grow downwards, so the side ruler measures from the
      // top value. With 0 to 10 over 100 pixels, the value 8 lies at (10 - 8) * 10 = 20, plus the
      // shift of 3 gives 23.
      const double along = m_bHorizontal ? (v - from) * perUnit : (to - v) * perUnit;
      ticks.push_back({static_cast<int>(std::floor(along + 0.5)) + shift, v, major != 0});
    }
  }
  return ticks;
}

std::string CTvxRuler::Label(float value) const {
  if (!m_pView || m_pView->m_rulerFormat.empty()) return {};
  char text[64];
  // The view's format must consume exactly one double. Negating zero can print "-0", which is
  // corrected below.
  std::snprintf(text, sizeof text, m_pView->m_rulerFormat.c_str(), static_cast<double>(m_bNegate ? -value : value));
  std::string label = text;
  FixNegativeZero(label);
  return label;
}

void CTvxRuler::DrawScale(CDC& dc) {
  const std::vector<Tick> ticks = ComputeTicks();
  if (ticks.empty()) return;
  CPen pen(PS_SOLID, 1, 0);
  CPen* oldPen = dc.SelectObject(&pen);
  CFont font;
  CreateRulerFont(font, -TvxPointsToPixels(8), m_bHorizontal ? 0 : 900);
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.SetTextColor(0);
  dc.SetBkMode(TRANSPARENT);
  // The labels of the major ticks, each starting 2 pixels past its tick.
  std::vector<std::pair<int, int>> places;
  std::vector<std::string> labels;
  for (const Tick& t : ticks) {
    if (!t.major) continue;
    std::string label = Label(t.value);
    if (label.empty()) continue;
    places.emplace_back(m_bHorizontal ? t.pos + 2 : t.pos - 2, dc.GetTextExtent(label).cx);
    labels.push_back(std::move(label));
  }
  // Major ticks come in rising value order, so positions grow along the top and shrink along the
  // side, which is the direction the flag tells.
  const std::vector<bool> shown = RulerLabelsThatFit(places, m_bHorizontal);
  // A tick under a drawn label would cut through its text.
  const auto underLabel = [&](int pos) {
    for (size_t i = 0; i < labels.size(); ++i) {
      if (!shown[i]) continue;
      const auto [start, length] = places[i];
      if (m_bHorizontal ? pos >= start && pos <= start + length : pos <= start && pos >= start - length) return true;
    }
    return false;
  };
  for (const Tick& t : ticks) {
    // A label's own tick lies 2 pixels outside its range and stays. With a tick at 53 and a label
    // 18 long, 55 to 73 is covered, so a minor tick at 60 is left out.
    if (underLabel(t.pos)) continue;
    const int from = t.major ? 0 : m_nThickness / 2;
    if (m_bHorizontal) {
      dc.MoveTo(t.pos, from);
      dc.LineTo(t.pos, m_nThickness);
    } else {
      dc.MoveTo(from, t.pos);
      dc.LineTo(m_nThickness, t.pos);
    }
  }
  for (size_t i = 0; i < labels.size(); ++i) {
    if (!shown[i]) continue;
    if (m_bHorizontal)
      dc.TextOut(places[i].first, 0, labels[i]);
    else
      dc.TextOut(0, places[i].first, labels[i]);
  }
  // The old objects go back before the local font and pen are destroyed, since a GDI object must
  // not be deleted while it is selected.
  dc.SelectObject(oldFont);
  dc.SelectObject(oldPen);
}

void CTvxRuler::DrawMarker(CDC& dc, int position, bool force, int rop) {
  if (position == m_nMarker && !force) return;
  const int shift = ScaleShift();
  CPen pen(PS_DOT, 1, RGB(255, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  const int oldRop = dc.SetROP2(rop);
  auto line = [&](int p) {
    if (m_bHorizontal) {
      dc.MoveTo(p + shift, 0);
      dc.LineTo(p + shift, m_nThickness);
    } else {
      dc.MoveTo(0, p + shift);
      dc.LineTo(m_nThickness, p + shift);
    }
  };
  // With R2_XORPEN a second line over the first restores the pixels, so drawing at the old place
  // erases the marker. Moving from 40 to 45 redraws 40 and then draws 45. This works only while
  // m_nMarker matches what is on the screen; -1 means no marker.
  if (m_nMarker != -1) line(m_nMarker);
  if (position != -1) line(position);
  m_nMarker = position;
  dc.SetROP2(oldRop);
  dc.SelectObject(old);
}

void CTvxRuler::ShowPosition(UINT, int x, int y) {
  if (!IsWindow()) return;
  CClientDC dc(this);
  DrawMarker(dc, m_bHorizontal ? x : y, false, R2_XORPEN);
}

void CTvxRuler::HideMarker() {
  if (!IsWindow() || m_nMarker == -1) return;
  CClientDC dc(this);
  DrawMarker(dc, -1, true, R2_XORPEN);
}

// Every tick position depends on the visible range, so scrolling redraws the whole bar.
void CTvxRuler::OnScrollX(int) { Invalidate(); }
void CTvxRuler::OnScrollY(int) { Invalidate(); }

void CTvxRuler::OnPaint() {
  CPaintDC dc(this);
  const CRect client = GetClientRect();
  dc.FillSolidRect({0, 0, client.Width(), client.Height()}, TvxGetSysColor(kColourButtonFace));
  if (m_bHorizontal && m_pOther && m_pOther->IsWindow()) {
    // The corner where the two rulers meet.
    CPen frame(PS_SOLID, 1, TvxGetSysColor(kColourWindowFrame));
    CPen* old = dc.SelectObject(&frame);
    dc.MoveTo(m_pOther->m_nThickness, 0);
    dc.LineTo(m_pOther->m_nThickness, m_nThickness);
    dc.SelectObject(old);
  }
  DrawScale(dc);
  m_nMarker = -1;  // the repaint has cleared it
}

void CTvxRuler::OnSize(UINT, int, int) { Invalidate(); }

void CTvxRuler::OnLButtonDblClk(UINT, CPoint) {
  // Posted, not sent, so this handler returns before the command runs.
  if (m_pView) m_pView->PostMessage(WM_COMMAND, ID_TVX_GRAPHIC_OPTIONS, 0);
}
