/*
 * Draws figures, text and engineering symbols given in world coordinates on a GDI device context.
 * A shape maps its points to device pixels through the world/device conversions of the concrete
 * surface, records the pixel box it covers, then calls the DC. Symbol sizes such as ticks and
 * arrow heads are held in tenths of a millimetre and turned into pixels with the device
 * capabilities read on attaching. Pens, brushes and fonts made here belong to the surface:
 * selecting can push the previous object on a stack, restoring pops it, and detaching hands the DC
 * back what it held before deleting them. The client surface converts through a map object, the
 * figure surface through the placement, scroll and scale of its figure view.
 */
#include "framework/graphics/gdi/dc_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/records/country_settings.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/checked_int.h"
#include "platform/ui/window.h"

TVX_IMPLEMENT_DYNAMIC(CTvxHandleStack, CObject)
TVX_IMPLEMENT_DYNAMIC(CDCDrawing, CTvxDrawing)
TVX_IMPLEMENT_DYNAMIC(CClientDCDrawing, CDCDrawing)
TVX_IMPLEMENT_DYNAMIC(CFigureDCDrawing, CDCDrawing)

namespace {

constexpr double kPi = 3.14159265358979323846;

// A dimension's or a label's format comes from the figure, or from a print
// file that may be damaged: anything but one floating conversion is shown
// with the plain format instead of reaching printf. A value that rounds to
// zero shows as 0, not -0; the decimal sign is the regional one, as in the
// grids and report tables. A format without a conversion is a label (a
// sketch's "H" or "tg beta") and stands for the value as it is.
std::string FormatValue(const char* format, float value) {
  // The label is cut to 39 like a formatted value. A null or empty format is no label and goes on
  // to the check below.
  if (format && *format && !std::strchr(format, '%')) return TvxUtf8Left(format, 39);
  const char* f = TvxCheckFormat(format, true) == TvxFormatArg::Double ? format : "%.0f";
  std::string text = TvxFormatC(f, static_cast<double>(value));
  // With "%.2f" the value -0.001 prints as "-0.00": after the sign come just zeros and a
  // separator, so the sign goes and "0.00" stays. "-0.50" keeps its sign because of the 5. The
  // size test keeps a lone "-" from becoming an empty text.
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.,", 1) == std::string::npos && text.size() > 1)
    text.erase(0, 1);
  TvxCountrySettings().ReplaceDecimalPoint(text, true);
  return TvxUtf8Left(text, 39);
}

// The boxes are taken by value, so putting their edges in order does not change the caller's. The
// comparisons are strict: boxes spanning 0 to 10 and 10 to 20 touch but do not meet, and labels
// may stand edge to edge.
bool BoxesMeet(RECT a, RECT b) {
  auto normal = [](RECT& r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
  };
  normal(a);
  normal(b);
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A null object gives handle 0, which GivenBack later turns into the stock object.
HGDIOBJ HandleOf(const CGdiObject* object) { return object ? object->GetSafeHandle() : 0; }

// The object of a handle kept from earlier, or the DC's default of its kind
// when it has been deleted since.
CGdiObject* GivenBack(HGDIOBJ handle, int stockIndex) {
  // The stock index must be of the same kind as the handle, since the result is selected in its
  // place.
  CGdiObject* object = handle ? CGdiObject::FromHandle(handle) : nullptr;
  return object ? object : CGdiObject::GetStockObject(stockIndex);
}

}  // namespace

// A null result means either an empty stack or an entry whose object is gone, so callers test
// IsEmpty first. The owned flag is reported even when the object is null; a caller that deletes
// must check both.
CGdiObject* CTvxHandleStack::Pop(bool* owned) {
  if (owned) *owned = false;
  if (m_entries.empty()) return nullptr;
  const Entry e = m_entries.back();
  m_entries.pop_back();
  if (owned) *owned = e.owned;
  return e.handle ? CGdiObject::FromHandle(e.handle) : nullptr;
}

// ---------------------------------------------------------------------------
// Attaching

CDCDrawing::CDCDrawing() = default;

// The pen, brush, font, label font, object stacks and ownership flag are left out of the list on
// purpose of ownership: two surfaces holding them would delete them twice. The saved attributes
// are plain values and are copied. The DC is shared by plain pointer, so its owner must keep it
// alive for as long as the copy uses it.
CDCDrawing::CDCDrawing(const CDCDrawing& o)
    : CTvxDrawing(o),
      m_pDC(o.m_pDC),
      m_nHorzSize(o.m_nHorzSize),
      m_nHorzRes(o.m_nHorzRes),
      m_nVertSize(o.m_nVertSize),
      m_nVertRes(o.m_nVertRes),
      m_attributes(o.m_attributes) {
  // The copy draws on the same DC with objects of its own: what the DC holds
  // now goes back before the copy deletes them.
  if (m_pDC) {
    m_hDCPen = HandleOf(m_pDC->GetCurrentPen());
    m_hDCBrush = HandleOf(m_pDC->GetCurrentBrush());
    m_hPreviousFont = HandleOf(m_pDC->GetCurrentFont());
  }
}

CDCDrawing::~CDCDrawing() { Detach(); }

// A null DC means detach. Otherwise the surface takes the DC's capabilities and remembers the pen
// and brush it holds; with owned set, Detach deletes the DC.
void CDCDrawing::AttachDC(CDC* dc, bool owned) {
  if (!dc) {
    Detach();
    return;
  }
  // Must be worked out before m_pDC is assigned. A later attach to another DC keeps the label font
  // and the previous font remembered the first time.
  const bool first = m_pDC == nullptr && !m_pLabelFont;
  m_pDC = dc;
  m_bOwned = owned ? 1 : 0;
  // HORZSIZE and VERTSIZE are millimetres, HORZRES and VERTRES pixels. Their ratio gives the scale
  // for sizes in tenths of a millimetre.
  m_nHorzSize = dc->GetDeviceCaps(HORZSIZE);
  m_nHorzRes = dc->GetDeviceCaps(HORZRES);
  m_nVertSize = dc->GetDeviceCaps(VERTSIZE);
  m_nVertRes = dc->GetDeviceCaps(VERTRES);
  m_hDCPen = HandleOf(dc->GetCurrentPen());
  m_hDCBrush = HandleOf(dc->GetCurrentBrush());
  if (first) {
    // Comes after m_pDC is set, because the font's height depends on the DC's pixels per inch.
    CreateLabelFont(0);
    m_hPreviousFont = HandleOf(dc->SelectObject(static_cast<CGdiObject*>(m_pLabelFont.get())));
  }
}

// Replaces the scale used for symbol sizes without touching the DC. It holds until the next
// AttachDC, which reads the values from the DC again.
void CDCDrawing::SetDeviceCaps(int horzSize, int horzRes, int vertSize, int vertRes) {
  m_nHorzSize = horzSize;
  m_nHorzRes = horzRes;
  m_nVertSize = vertSize;
  m_nVertRes = vertRes;
}

// The order matters: the DC gets its former objects back, then the stacks and the current objects
// are deleted, then the label font, and the DC itself last. GDI does not delete a pen or brush
// that is still selected. A second call returns at once because m_pDC is null by then.
void CDCDrawing::Detach() {
  if (!m_pDC) return;
  // Where the DC holds an object of this surface, what it had goes back in
  // before the surface deletes its own. An object the DC holds that is not
  // ours belongs to another surface on it (a figure's copy still drawing) and
  // stays. What is given back may be gone meanwhile: the DC's default then.
  CGdiObject* dcPen = GivenBack(m_hDCPen, BLACK_PEN);
  CGdiObject* dcBrush = GivenBack(m_hDCBrush, WHITE_BRUSH);
  CGdiObject* previousFont = GivenBack(m_hPreviousFont, DEFAULT_GUI_FONT);
  CGdiObject* const heldPen = m_pDC->GetCurrentPen();
  CGdiObject* const heldBrush = m_pDC->GetCurrentBrush();
  CGdiObject* const heldFont = m_pDC->GetCurrentFont();
  if (heldPen && heldPen == static_cast<CGdiObject*>(m_pPen)) m_pDC->SelectObject(dcPen);
  if (heldBrush && heldBrush == static_cast<CGdiObject*>(m_pBrush)) m_pDC->SelectObject(dcBrush);
  if (heldFont &&
      (heldFont == static_cast<CGdiObject*>(m_pFont) || heldFont == static_cast<CGdiObject*>(m_pLabelFont.get())))
    m_pDC->SelectObject(previousFont);
  // Entries not marked as owned belong to the DC or to another surface and are just dropped. The
  // label font is held by its own smart pointer, so it is passed over here and again below for
  // m_pFont.
  auto dropStack = [this](CTvxHandleStack& stack) {
    while (!stack.IsEmpty()) {
      bool owned = false;
      CGdiObject* o = stack.Pop(&owned);
      if (o && owned && o != static_cast<CGdiObject*>(m_pLabelFont.get())) delete o;
    }
  };
  dropStack(m_penStack);
  dropStack(m_brushStack);
  dropStack(m_fontStack);
  delete m_pPen;
  delete m_pBrush;
  if (m_pFont != m_pLabelFont.get()) delete m_pFont;
  m_pPen = nullptr;
  m_pBrush = nullptr;
  m_pFont = nullptr;
  m_pLabelFont.reset();
  m_hDCPen = m_hDCBrush = m_hPreviousFont = 0;
  // Last of the deletions, since the selections above still needed the DC.
  if (m_bOwned) delete m_pDC;
  m_pDC = nullptr;
  m_bOwned = 0;
}

// Converts tenths of a millimetre to pixels, rounded to the nearest. On a device 480 mm and 1920
// pixels wide, 20 tenths (2 mm) give 20 * 1920 / 4800 = 8 pixels. An unknown width of 0 gives 0
// instead of dividing by it.
int CDCDrawing::TenthsToDeviceX(int tenths) const {
  return m_nHorzSize ? MulDiv(tenths, m_nHorzRes, m_nHorzSize * 10) : 0;
}
int CDCDrawing::TenthsToDeviceY(int tenths) const {
  return m_nVertSize ? MulDiv(tenths, m_nVertRes, m_nVertSize * 10) : 0;
}

void CDCDrawing::CreateLabelFont(int escapement) { m_pLabelFont = NewLabelFont(escapement); }

// The escapement is in tenths of a degree. The result is null when the font cannot be created, so
// callers test it before selecting and otherwise write with the font the DC has.
std::unique_ptr<CFont> CDCDrawing::NewLabelFont(int escapement) const {
  LOGFONT lf;
  const int logPixelsY = m_pDC ? m_pDC->GetDeviceCaps(LOGPIXELSY) : 96;
  // Eight points in pixels: at 96 pixels per inch, 8 * 96 / 72 rounds to 11. The minus sign asks
  // GDI for the character height rather than the cell height. Without a DC 96 is assumed.
  lf.lfHeight = -MulDiv(8, logPixelsY, 72);
  lf.lfEscapement = escapement;
  lf.lfCharSet = ANSI_CHARSET;
  // Raster fonts cannot be turned to any angle, as the labels along slanted lines need, so a
  // TrueType font is demanded.
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  std::strcpy(lf.lfFaceName, "Arial");
  auto font = std::make_unique<CFont>();
  if (!font->CreateFontIndirect(&lf)) return nullptr;
  return font;
}

// ---------------------------------------------------------------------------
// Attributes

#define TVX_ATTRIBUTE(Name, Type, stack, call)                  \
  void CDCDrawing::Set##Name(Type value, bool push) {           \
    if (!m_pDC) return;                                         \
    const Type old = static_cast<Type>(m_pDC->call(value));     \
    if (push) m_attributes.stack.Push(old);                     \
  }                                                             \
  void CDCDrawing::Restore##Name() {                            \
    Type old;                                                   \
    if (m_pDC && m_attributes.stack.Pop(old)) m_pDC->call(old); \
  }

// For each line the macro makes a setter and its restore. The setter gets the old value from the
// DC call itself and keeps it when push is set; a restore with nothing pushed changes nothing.
// Each attribute has a stack of its own, so restores must be nested within one attribute but not
// between different ones.
TVX_ATTRIBUTE(MapMode, int, mapMode, SetMapMode)
TVX_ATTRIBUTE(TextAlign, UINT, textAlign, SetTextAlign)
TVX_ATTRIBUTE(TextColor, COLORREF, textColour, SetTextColor)
TVX_ATTRIBUTE(BkColor, COLORREF, bkColour, SetBkColor)
TVX_ATTRIBUTE(BkMode, int, bkMode, SetBkMode)
TVX_ATTRIBUTE(PolyFillMode, int, polyFillMode, SetPolyFillMode)
#undef TVX_ATTRIBUTE

void CDCDrawing::SetViewportOrg(int x, int y, bool push) {
  if (!m_pDC) return;
  const POINT old = m_pDC->SetViewportOrg(x, y);
  // Without push the old origin is dropped, and a later restore goes back to whatever was pushed
  // before.
  if (push) m_attributes.viewportOrg.Push(old);
}

void CDCDrawing::RestoreViewportOrg() {
  POINT old;
  if (m_pDC && m_attributes.viewportOrg.Pop(old)) m_pDC->SetViewportOrg(old.x, old.y);
}

// ---------------------------------------------------------------------------
// GDI objects

template <class T>
void CDCDrawing::Select(std::unique_ptr<T> object, bool created, bool push, T*& current, CTvxHandleStack& stack) {
  // When creation failed, the new object is freed with its smart pointer, and the DC, the current
  // object and the stack stay as they were.
  if (!m_pDC || !created) return;
  CGdiObject* old = m_pDC->SelectObject(static_cast<CGdiObject*>(object.get()));
  // The label font can be in the DC too, but it is not the current object's to delete.
  const bool mine = current && static_cast<CGdiObject*>(current) != static_cast<CGdiObject*>(m_pLabelFont.get());
  // A pushed object of ours (made by an earlier select without push) is
  // deleted when it is restored or the surface lets go; one the DC held that
  // is not ours is left to its owner. Ours not pushed goes now.
  const bool pushedMine = push && mine && old == static_cast<CGdiObject*>(current);
  // Pushing pen A and then pen B leaves the DC's own pen on the stack, not owned, with A above it,
  // owned. The first restore selects A and deletes B, the second selects the DC's pen and deletes
  // A.
  if (push) stack.Push(old, pushedMine);
  // The DC has let go of this object through the SelectObject above, so it can be deleted here.
  if (mine && !pushedMine) delete current;
  current = object.release();
}

template <class T>
int CDCDrawing::Restore(T*& current, CTvxHandleStack& stack, int stockIndex) {
  // A restore without a push is refused: the file it came from is damaged.
  if (!m_pDC || stack.IsEmpty()) return stack.GetCount();
  bool owned = false;
  // The popped object is selected before the current one is deleted, so that the DC does not hold
  // a deleted object. The count returned at the end is the number of pushes still open.
  CGdiObject* previous = stack.Pop(&owned);
  // Gone meanwhile (another surface's): the DC's default, so that the DC
  // never keeps the object deleted below.
  m_pDC->SelectObject(previous ? previous : CGdiObject::GetStockObject(stockIndex));
  if (static_cast<CGdiObject*>(current) != static_cast<CGdiObject*>(m_pLabelFont.get())) delete current;
  // Ownership comes back with the object. One that belongs to somebody else leaves current null,
  // so the next select or Detach does not delete it. The cast holds because a stack takes objects
  // of a single kind.
  current = owned && previous ? static_cast<T*>(previous) : nullptr;
  return stack.GetCount();
}

void CDCDrawing::SelectPenIndirect(const LOGPEN* pen, bool push) {
  LOGPEN lp = pen ? *pen : LOGPEN{};
  auto p = std::make_unique<CPen>();
  const bool ok = p->CreatePenIndirect(&lp);
  Select(std::move(p), ok, push, m_pPen, m_penStack);
}

void CDCDrawing::SelectPen(int style, int width, COLORREF colour, bool push) {
  LOGPEN lp;
  lp.lopnStyle = static_cast<UINT>(style);
  // GDI reads the pen width from x and ignores y.
  lp.lopnWidth = POINT{width, 0};
  lp.lopnColor = colour;
  SelectPenIndirect(&lp, push);
}

int CDCDrawing::RestorePen() { return Restore(m_pPen, m_penStack, BLACK_PEN); }

void CDCDrawing::SelectFontIndirect(const LOGFONT* font, bool push) {
  LOGFONT lf = font ? *font : LOGFONT{};
  auto f = std::make_unique<CFont>();
  const bool ok = f->CreateFontIndirect(&lf);
  Select(std::move(f), ok, push, m_pFont, m_fontStack);
}

void CDCDrawing::SelectFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                            BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                            BYTE quality, BYTE pitchAndFamily, const char* faceName, bool push) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  // A null or empty name becomes Arial. The cut at 31 leaves room for the terminating zero in the
  // LF_FACESIZE (32) characters of the field.
  const std::string face = TvxUtf8Left(faceName && *faceName ? faceName : "Arial", 31);
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  SelectFontIndirect(&lf, push);
}

int CDCDrawing::RestoreFont() { return Restore(m_pFont, m_fontStack, DEFAULT_GUI_FONT); }

void CDCDrawing::SelectSolidBrush(COLORREF colour, bool push) { SelectHatchBrush(-1, colour, push); }

void CDCDrawing::SelectHatchBrush(int hatch, COLORREF colour, bool push) {
  auto b = std::make_unique<CBrush>();
  // The hatch styles of GDI start at 0, so -1 is free to mean a solid brush; SelectSolidBrush
  // relies on it.
  const bool ok = hatch == -1 ? b->CreateSolidBrush(colour) : b->CreateHatchBrush(hatch, colour);
  Select(std::move(b), ok, push, m_pBrush, m_brushStack);
}

int CDCDrawing::RestoreBrush() { return Restore(m_pBrush, m_brushStack, WHITE_BRUSH); }

// ---------------------------------------------------------------------------
// Shapes and text

namespace {
// The box of a w x h mark centred on c, one past its right and bottom edges;
// a centre at the end of the int range (a damaged file) does not overflow.
RECT CentredBox(POINT c, int w, int h) {
  // The 2LL makes the sums 64 bits wide, so they are clamped before they can overflow. Halves are
  // cut off: for a centre at 100, widths 4 and 5 both give 98 to 103, which is five pixels, and
  // width 0 still gives one.
  return RECT{TvxClampPosition(c.x - w / 2LL), TvxClampPosition(c.y - h / 2LL), TvxClampPosition(c.x + w / 2LL + 1),
              TvxClampPosition(c.y + h / 2LL + 1)};
}
}  // namespace

// Takes two opposite corners in any order, both inclusive, and adds one because the right and
// bottom edges of a RECT lie outside it. It sets the box anew, while MoveTo and LineTo extend the
// existing one.
void CDCDrawing::Bounds(int x1, int y1, int x2, int y2) {
  SetBoundsRect(std::min(x1, x2), std::min(y1, y2), TvxClampPosition(std::max(x1, x2) + 1LL),
                TvxClampPosition(std::max(y1, y2) + 1LL));
}

void CDCDrawing::TextOut(float x, float y, const char* text) {
  if (m_pDC && text) m_pDC->TextOut(WorldToDeviceX(x), WorldToDeviceY(y), text);
}

float CDCDrawing::GetTextWidth(const char* text) {
  if (!m_pDC || !text) return 0.0f;
  const CSize size = m_pDC->GetTextExtent(std::string(text));
  // A width is the distance between two mapped points: converting the extent alone would include
  // the offset of the origin. The absolute value covers a mapping whose axis runs the other way,
  // as y does in a figure.
  return std::fabs(DeviceToWorldX(size.cx) - DeviceToWorldX(0));
}

float CDCDrawing::GetTextHeight() {
  if (!m_pDC) return 0.0f;
  // The height belongs to the selected font rather than to the characters, so one digit is enough
  // to measure it.
  const CSize size = m_pDC->GetTextExtent(std::string("0"));
  return std::fabs(DeviceToWorldY(size.cy) - DeviceToWorldY(0));
}

void CDCDrawing::DrawText(const char* text, float x1, float y1, float x2, float y2, UINT format) {
  if (!m_pDC || !text) return;
  const POINT a = Device(x1, y1), b = Device(x2, y2);
  Bounds(a.x, a.y, b.x, b.y);
  // The rectangle is read back from the bounds just set, which have their edges in order. With the
  // y axis running upwards, the caller's first corner may be the lower one on the device.
  RECT r = GetLastRect();
  m_pDC->DrawText(text, &r, format);
}

void CDCDrawing::MoveTo(float x, float y) {
  if (!m_pDC) return;
  const POINT p = Device(x, y);
  // The point is merged, so the box of a figure drawn in strokes grows with each of them.
  MergeBoundsPoint(p.x, p.y);
  m_pDC->MoveTo(p.x, p.y);
}

void CDCDrawing::LineTo(float x, float y) {
  if (!m_pDC) return;
  const POINT p = Device(x, y);
  MergeBoundsPoint(p.x, p.y);
  m_pDC->LineTo(p.x, p.y);
}

void CDCDrawing::Rectangle(float x1, float y1, float x2, float y2) {
  if (!m_pDC) return;
  const POINT a = Device(x1, y1), b = Device(x2, y2);
  Bounds(a.x, a.y, b.x, b.y);
  m_pDC->Rectangle(a.x, a.y, b.x, b.y);
}

void CDCDrawing::RoundRect(float x1, float y1, float x2, float y2, float w, float h) {
  if (!m_pDC) return;
  const POINT a = Device(x1, y1), b = Device(x2, y2);
  Bounds(a.x, a.y, b.x, b.y);
  // The corner's ellipse is a size, not a place: measured from the world's
  // origin, not at it (the device's y axis also runs the other way).
  const int cornerW = std::abs(WorldToDeviceX(w) - WorldToDeviceX(0));
  const int cornerH = std::abs(WorldToDeviceY(h) - WorldToDeviceY(0));
  m_pDC->RoundRect(a.x, a.y, b.x, b.y, cornerW, cornerH);
}

void CDCDrawing::Ellipse(float x1, float y1, float x2, float y2) {
  if (!m_pDC) return;
  const POINT a = Device(x1, y1), b = Device(x2, y2);
  Bounds(a.x, a.y, b.x, b.y);
  m_pDC->Ellipse(a.x, a.y, b.x, b.y);
}

// The centre is a world point but width and height are tenths of a millimetre, so the mark keeps
// its size on the device whatever the figure's scale.
void CDCDrawing::EllipseAt(float x, float y, int width, int height) {
  if (!m_pDC) return;
  const POINT c = Device(x, y);
  const int w = TenthsToDeviceX(width), h = TenthsToDeviceY(height);
  const RECT box = CentredBox(c, w, h);
  // Bounds adds one to the right and bottom edges itself, so the one already in the box is taken
  // off first.
  Bounds(box.left, box.top, box.right - 1, box.bottom - 1);
  m_pDC->Ellipse(box.left, box.top, box.right, box.bottom);
}

#define TVX_ARC_SHAPE(Name)                                                                               \
  void CDCDrawing::Name(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) { \
    if (!m_pDC) return;                                                                                   \
    const POINT a = Device(x1, y1), b = Device(x2, y2), c = Device(x3, y3), d = Device(x4, y4);           \
    Bounds(a.x, a.y, b.x, b.y);                                                                           \
    m_pDC->Name(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);                                                  \
  }
// The first two points are corners of the ellipse's box; the other two give the directions in
// which the arc starts and ends. The bounds cover the whole ellipse, not just the part drawn.
TVX_ARC_SHAPE(Arc)
TVX_ARC_SHAPE(Chord)
TVX_ARC_SHAPE(Pie)
TVX_ARC_SHAPE(ArcTo)
#undef TVX_ARC_SHAPE

namespace {
// Maps the points and collects their box, with all edges inclusive. For null points or a count
// below 1 the result is empty and the box is left unset, so callers must test for an empty result
// before reading it.
std::vector<POINT> ToDevice(CDCDrawing& d, const CTvxPoint* points, int count, RECT& box) {
  std::vector<POINT> out;
  if (!points || count <= 0) return out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(POINT{d.WorldToDeviceX(points[i].x), d.WorldToDeviceY(points[i].y)});
  box = RECT{out[0].x, out[0].y, out[0].x, out[0].y};
  for (const POINT& p : out) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return out;
}
}  // namespace

void CDCDrawing::Polyline(const CTvxPoint* points, int count) {
  if (!m_pDC) return;
  RECT box;
  const auto p = ToDevice(*this, points, count, box);
  if (p.empty()) return;
  Bounds(box.left, box.top, box.right, box.bottom);
  m_pDC->Polyline(p.data(), count);
}

void CDCDrawing::Polygon(const CTvxPoint* points, int count) {
  if (!m_pDC) return;
  RECT box;
  const auto p = ToDevice(*this, points, count, box);
  if (p.empty()) return;
  Bounds(box.left, box.top, box.right, box.bottom);
  m_pDC->Polygon(p.data(), count);
}

void CDCDrawing::PolyPolygon(const CTvxPoint* points, const int* counts, int polygonCount) {
  if (!m_pDC || !counts || polygonCount <= 0) return;
  int total = 0;
  // The polygons lie one after another in points, which must hold the sum of the counts: counts of
  // 4 and 3 read seven points.
  for (int i = 0; i < polygonCount; ++i) total += std::max(0, counts[i]);
  RECT box;
  const auto p = ToDevice(*this, points, total, box);
  if (p.empty()) return;
  Bounds(box.left, box.top, box.right, box.bottom);
  m_pDC->PolyPolygon(p.data(), counts, polygonCount);
}

void CDCDrawing::BeginPath() {
  if (m_pDC) m_pDC->BeginPath();
}
void CDCDrawing::EndPath() {
  if (m_pDC) m_pDC->EndPath();
}
// The layer's paths are made of straight pieces and arcs it already flattens.
void CDCDrawing::FlattenPath() {}
void CDCDrawing::FillPath() {
  if (m_pDC) m_pDC->FillPath();
}
void CDCDrawing::StrokePath() {
  if (m_pDC) m_pDC->StrokePath();
}
void CDCDrawing::StrokeAndFillPath() {
  if (m_pDC) m_pDC->StrokeAndFillPath();
}

void CDCDrawing::SetArcDirection(int direction) {
  if (m_pDC) m_pDC->SetArcDirection(direction);
  // Stored even without a DC, so the surface knows the direction in either case.
  StoreArcDirection(direction);
}

// ---------------------------------------------------------------------------
// Engineering symbols

void CDCDrawing::ColouredLine(float x1, float y1, float x2, float y2, COLORREF colour, int width) {
  if (!m_pDC) return;
  int w = 1;
  // The width is in tenths of a millimetre and is measured across the line: a vertical line is
  // thick along x, any other is scaled by y. A width of -1 means one pixel.
  if (width != -1) w = x1 == x2 ? TenthsToDeviceX(width) : TenthsToDeviceY(width);
  CPen pen(PS_SOLID, w, colour);
  CPen* old = m_pDC->SelectObject(&pen);
  MoveTo(x1, y1);
  LineTo(x2, y2);
  // The pen is a local object and must leave the DC before it is destroyed. It is selected
  // directly, so the surface's own pen and stack are not involved.
  if (old) m_pDC->SelectObject(old);
}

// Gives the line's direction in world coordinates as tenths of a degree, the unit of a font's
// escapement. Horizontal and vertical lines give 0 and 900 whichever way they run, so their text
// is not upside down. Others keep their direction: (0,0) to (1,1) gives 450, and (0,0) to (1,-1)
// gives -450, which becomes 3150.
int CDCDrawing::LineAngle(float x1, float y1, float x2, float y2) {
  if (y1 == y2) return 0;
  if (x1 == x2) return 900;
  int a = TvxRound(std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1)) * 180.0 / kPi * 10.0);
  if (a < 0) a += 3600;
  return a;
}

// Cuts a piece of the given length, in tenths of a millimetre, out of the line: at its end for
// where 1, in the middle for 2, else at its start. A line of 400 pixels measuring 1000 tenths has
// ratio 0.4, so a length of 20 gives pixels 392 to 400, 196 to 204 or 0 to 8. A length beyond the
// line's own extends past it, which the callers' short helper lines rely on.
void CDCDrawing::GetDeviceSubSegment(const CTvxLine& line, int length, int where, POINT& a, POINT& b) {
  a = Device(line.Start().x, line.Start().y);
  b = Device(line.End().x, line.End().y);
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // A line of no length has no direction, and without a resolution there is no scale: a and b then
  // stay the mapped ends of the line.
  if (d == 0 || !m_nHorzRes || !m_nVertRes) return;
  // Each axis is converted by itself, since pixels need not be square.
  const double mx = m_nHorzSize * dx * 10.0 / m_nHorzRes, my = m_nVertSize * dy * 10.0 / m_nVertRes;
  const double m = std::sqrt(mx * mx + my * my);
  if (m == 0) return;
  const double ratio = d / m;
  double from, to;  // device distances from a
  if (where == 1) {
    from = (m - length) * ratio;
    to = d;
  } else if (where == 2) {
    from = (m - length) / 2 * ratio;
    to = d - (m - length) / 2 * ratio;
  } else {
    from = 0;
    to = d - (m - length) * ratio;
  }
  // Kept because a is overwritten first and b is still measured from the old start.
  const POINT start = a;
  a = POINT{TvxRound(start.x + dx * from / d), TvxRound(start.y + dy * from / d)};
  b = POINT{TvxRound(start.x + dx * to / d), TvxRound(start.y + dy * to / d)};
}

// The helper line runs 100 world units to either side of the point and serves for its direction;
// the length drawn comes from m_nTickSize, centred on the point.
void CDCDrawing::TickEnds(const CTvxLine& line, const CTvxPoint& point, POINT& a, POINT& b) {
  const CTvxLineEquation perpendicular = line.GetPerpendicular(point);
  const CTvxLine cross(CTvxLine::OffsetAlong(perpendicular, point, -100),
                       CTvxLine::OffsetAlong(perpendicular, point, 100));
  GetDeviceSubSegment(cross, m_nTickSize, 2, a, b);
}

// Whether the text stays level depends on the tick as it falls on the device, after rounding to
// pixels. Beside a slanted tick the text follows the line's angle.
std::unique_ptr<CFont> CDCDrawing::TickLabelFont(const CTvxLine& line, POINT a, POINT b) const {
  const bool straight = a.x == b.x || a.y == b.y;
  return NewLabelFont(straight ? 0 : LineAngle(line.Start().x, line.Start().y, line.End().x, line.End().y));
}

// Below a vertical tick, centred; left of a horizontal one; else after its
// second end; each centred on the tick across the line.
CTvxTickLabel CDCDrawing::LayoutTickLabel(const CTvxLine& line, POINT a, POINT b, float value, const char* format) {
  CTvxTickLabel label;
  label.text = FormatValue(format, value);
  const auto font = TickLabelFont(line, a, b);
  // The extent is that of the selected font. DrawTick makes its font by the same rule, so the box
  // measured here fits the text it writes.
  CFont* old = font ? m_pDC->SelectObject(font.get()) : nullptr;
  const CSize size = m_pDC->GetTextExtent(label.text);
  if (old) m_pDC->SelectObject(old);
  // A tick of a figure scaled from a damaged file may sit at the edge of the
  // int range: the label's box stops there instead of overflowing.
  auto add = [](LONG v, long long d) {
    return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(v) + d, INT_MIN, INT_MAX));
  };
  if (a.x == b.x) {
    // Device y grows downwards, so the larger y is the lower end.
    label.at = a.y > b.y ? a : b;
    label.align = TA_CENTER | TA_TOP;
    // The second half is the width minus the first, so an odd width is not cut short: 15 gives 7
    // to the left and 8 to the right.
    label.box = RECT{add(label.at.x, -(size.cx / 2)), label.at.y, add(label.at.x, size.cx - size.cx / 2),
                     add(label.at.y, size.cy)};
  } else if (a.y == b.y) {
    const POINT left = a.x < b.x ? a : b;
    label.at = POINT{left.x, add(left.y, -(size.cy / 2))};
    label.align = TA_RIGHT | TA_TOP;
    label.box = RECT{add(label.at.x, -size.cx), label.at.y, label.at.x, add(label.at.y, size.cy)};
  } else {
    label.at = POINT{b.x, add(b.y, -(size.cy / 2))};
    label.align = TA_LEFT | TA_TOP;
    label.box = RECT{label.at.x, label.at.y, add(label.at.x, size.cx), add(label.at.y, size.cy)};
  }
  return label;
}

void CDCDrawing::TickLabelOut(const CTvxTickLabel& label) {
  const UINT oldAlign = m_pDC->SetTextAlign(label.align);
  // The opaque background clears what lies under the label, such as a line crossing it.
  const int oldMode = m_pDC->SetBkMode(OPAQUE);
  m_pDC->TextOut(label.at.x, label.at.y, label.text);
  m_pDC->SetTextAlign(oldAlign);
  m_pDC->SetBkMode(oldMode);
}

void CDCDrawing::DrawTick(const CTvxLine& line, const CTvxPoint& point, bool withLabel, float value, const char* format,
                          std::vector<RECT>* keepClear) {
  if (!m_pDC) return;
  POINT a, b;
  TickEnds(line, point, a, b);
  // The tick comes before the test of the label, so a label left out still has its tick. These
  // calls go straight to the DC and do not extend the bounds.
  m_pDC->MoveTo(a.x, a.y);
  m_pDC->LineTo(b.x, b.y);
  if (!withLabel) return;
  const CTvxTickLabel label = LayoutTickLabel(line, a, b, value, format);
  // Without a list the label is written whatever it covers. With one, the first label to claim a
  // place keeps it, and its box is added for those that follow.
  if (keepClear) {
    for (const RECT& box : *keepClear)
      if (BoxesMeet(box, label.box)) return;
    keepClear->push_back(label.box);
  }
  const auto font = TickLabelFont(line, a, b);
  CFont* old = font ? m_pDC->SelectObject(font.get()) : nullptr;
  TickLabelOut(label);
  if (old) m_pDC->SelectObject(old);
}

void CDCDrawing::DimensionLine(float x1, float y1, float x2, float y2, float value, const char* format, int flags) {
  if (!m_pDC) return;
  const int tick = m_nTickSize;
  // TickEnds reads the size from the member, so it is doubled there for the ticks and strokes of
  // this call and put back before the label.
  if (flags & 0x80) m_nTickSize *= 2;
  MoveTo(x1, y1);
  LineTo(x2, y2);
  const CTvxLine line(x1, y1, x2, y2);
  const CTvxLineEquation along = line.GetSlope();
  for (const CTvxPoint& end : {line.Start(), line.End()}) {
    DrawTick(line, end, false, 0, nullptr);
    const CTvxLineEquation perpendicular = line.GetPerpendicular(end);
    const CTvxPoint t1 = CTvxLine::OffsetAlong(perpendicular, end, -100);
    const CTvxPoint t2 = CTvxLine::OffsetAlong(perpendicular, end, 100);
    // The ends are shifted along the line in opposite directions, 75 units each, so the stroke
    // leans but its middle stays on the dimension's end point.
    const CTvxLine stroke(CTvxLine::OffsetAlong(along, t1, 75), CTvxLine::OffsetAlong(along, t2, -75));
    POINT a, b;
    GetDeviceSubSegment(stroke, m_nTickSize, 2, a, b);
    m_pDC->MoveTo(a.x, a.y);
    m_pDC->LineTo(b.x, b.y);
  }
  m_nTickSize = tick;
  if (!(flags & 1)) return;
  const auto label = NewLabelFont(LineAngle(x1, y1, x2, y2));
  CFont* old = label ? m_pDC->SelectObject(label.get()) : nullptr;
  const UINT oldAlign = m_pDC->GetTextAlign();
  const int oldMode = m_pDC->SetBkMode(TRANSPARENT);
  // With TA_TOP the anchor is the top of the text, which then hangs below the line; with TA_BOTTOM
  // the text stands on it.
  UINT align = flags & 0x10 ? TA_TOP : TA_BOTTOM;
  CTvxPoint at((x1 + x2) / 2, (y1 + y2) / 2);
  // Flag 4 puts the text at the start and wins over 8, which puts it at the end; without either it
  // is centred. Aligned left at the start and right at the end, the text runs inwards along the
  // line.
  if (flags & 4) {
    at = line.Start();
    align |= TA_LEFT;
  } else if (flags & 8) {
    at = line.End();
    align |= TA_RIGHT;
  } else {
    align |= TA_CENTER;
  }
  m_pDC->SetTextAlign(align);
  const POINT p = Device(at.x, at.y);
  m_pDC->TextOut(p.x, p.y, FormatValue(format, value));
  m_pDC->SetTextAlign(oldAlign);
  m_pDC->SetBkMode(oldMode);
  if (old) m_pDC->SelectObject(old);
}

void CDCDrawing::DrawArrowHead(const CTvxLine& line, int flags, POINT& base) {
  POINT b, tip;
  // The head takes up the last m_nArrowSize tenths of a millimetre of the line, so tip is the
  // line's end. The base goes back to the caller, who may set a second head there.
  GetDeviceSubSegment(line, m_nArrowSize, 1, b, tip);
  base = b;
  // The base goes back to world coordinates because the perpendicular is worked out there. The
  // cross piece is again m_nArrowSize long, so the head is as wide as it is long.
  const CTvxPoint worldBase(DeviceToWorldX(b.x), DeviceToWorldY(b.y));
  const CTvxLineEquation perpendicular = line.GetPerpendicular(worldBase);
  const CTvxLine cross(CTvxLine::OffsetAlong(perpendicular, worldBase, -100),
                       CTvxLine::OffsetAlong(perpendicular, worldBase, 100));
  POINT c1, c2;
  GetDeviceSubSegment(cross, m_nArrowSize, 2, c1, c2);
  if (flags & 0x8000) {
    const CTvxPoint dot = CTvxLine(line.End(), worldBase).PointAtDistance(50, true);
    EllipseAt(dot.x, dot.y, m_nArrowSize, m_nArrowSize);
    return;
  }
  // A filled head is a closed path: flag 2 also strokes its outline with the pen, otherwise just
  // the brush is used. Without flag 1 the head is two open strokes from the tip.
  if (flags & 1) {
    m_pDC->BeginPath();
    m_pDC->MoveTo(c1.x, c1.y);
    m_pDC->LineTo(tip.x, tip.y);
    m_pDC->LineTo(c2.x, c2.y);
    m_pDC->LineTo(c1.x, c1.y);
    m_pDC->EndPath();
    if (flags & 2)
      m_pDC->StrokeAndFillPath();
    else
      m_pDC->FillPath();
    return;
  }
  m_pDC->MoveTo(tip.x, tip.y);
  m_pDC->LineTo(c1.x, c1.y);
  m_pDC->MoveTo(tip.x, tip.y);
  m_pDC->LineTo(c2.x, c2.y);
}

void CDCDrawing::ArrowLine(float x1, float y1, float x2, float y2, int flags) {
  if (!m_pDC) return;
  const int size = m_nArrowSize;
  // Doubled in the member because DrawArrowHead reads it there, and put back at the end.
  if (flags & 0x1000) m_nArrowSize *= 2;
  if (!(flags & 0x800)) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
  }
  if (!(flags & 0x4000)) {
    POINT base;
    DrawArrowHead(CTvxLine(x1, y1, x2, y2), flags, base);
    // The second head's line ends at the base of the first, so its tip touches that base and both
    // point the same way.
    if (flags & 0x2000) DrawArrowHead(CTvxLine(x1, y1, DeviceToWorldX(base.x), DeviceToWorldY(base.y)), flags, base);
  }
  m_nArrowSize = size;
}

void CDCDrawing::ArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) {
  ArrowLine(x1, y1, x2, y2, flags);
  if (!m_pDC || !text) return;
  const int angle = LineAngle(x1, y1, x2, y2);
  UINT align = 0;
  int escapement = angle;
  // The arrow's end is the starting position. It stays for text beyond the tip and for flag 0x40,
  // and is replaced for text at the start or in the middle.
  POINT at = Device(x2, y2);
  int shiftX = 0, shiftY = 0;
  // Text beyond the tip: 0x200 continues along the line, 0x400 turns it a quarter across the line,
  // and with neither it is level.
  if (flags & 0x100) {
    if (flags & 0x200) {
      align = TA_BASELINE | TA_LEFT;
    } else if (flags & 0x400) {
      escapement = angle + 900;
      // An angle of 3150 turned by 900 is 4050 and becomes 450. Exactly 3600 stays, being the same
      // direction as 0.
      if (escapement > 3600) escapement -= 3600;
      align = TA_BOTTOM | TA_CENTER;
    } else {
      escapement = 0;
      align = TA_BOTTOM | TA_LEFT;
    }
  } else {
    if (flags & 0x20) {
      at = Device(x1, y1);
      align = TA_LEFT;
    } else if (flags & 0x40) {
      align = TA_RIGHT;
    } else {
      at = Device((x1 + x2) / 2, (y1 + y2) / 2);
      align = TA_CENTER;
    }
    align |= flags & 0x80 ? TA_TOP : TA_BOTTOM;
  }
  const auto label = NewLabelFont(escapement);
  CFont* old = label ? m_pDC->SelectObject(label.get()) : nullptr;
  // Level text beyond the tip is anchored at its bottom left corner. Beside a horizontal line it
  // moves down by half its height, beside a vertical one left by half its width, so that it is
  // centred on the line. This needs the label font already selected for the extent.
  if ((flags & 0x100) && !(flags & 0x600)) {
    const CSize size = m_pDC->GetTextExtent(text);
    if (y1 == y2) shiftY = size.cy / 2;
    if (x1 == x2) shiftX = -size.cx / 2;
  }
  const UINT oldAlign = m_pDC->SetTextAlign(align);
  const int oldMode = m_pDC->SetBkMode(TRANSPARENT);
  m_pDC->TextOut(at.x + shiftX, at.y + shiftY, text);
  m_pDC->SetTextAlign(oldAlign);
  m_pDC->SetBkMode(oldMode);
  if (old) m_pDC->SelectObject(old);
}

void CDCDrawing::ScaleLine(float x1, float y1, float x2, float y2, float from, float to, const char* format,
                           int flags) {
  // A reversed scale draws nothing. With equal ends the end ticks are still drawn, while the steps
  // in between are skipped because they need a range above 0.
  if (!m_pDC || from > to) return;
  const CTvxLine line(x1, y1, x2, y2);
  const double range = static_cast<double>(to) - from;
  const double length = line.Length();
  // Turns a value into a point by its share of the range: on a scale from 0 to 50 that is 200
  // long, the value 20 lies at 20 * 200 / 50 = 80 from the start.
  auto at = [&](double v) {
    return line.PointAtDistance(static_cast<float>(range > 0 ? (v - from) * length / range : 0), true);
  };
  // The end labels are placed first: a decade label that would overprint one
  // (or an earlier decade label) is left out and keeps its tick.
  std::vector<RECT> placed;
  auto reserve = [&](const CTvxPoint& point, float value) {
    POINT a, b;
    TickEnds(line, point, a, b);
    placed.push_back(LayoutTickLabel(line, a, b, value, format).box);
  };
  // An end label is reserved just when both its tick flag and its label flag are set, the same
  // condition under which it is drawn below.
  if ((flags & 0x11) == 0x11) reserve(line.Start(), from);
  if ((flags & 0x22) == 0x22) reserve(line.End(), to);
  // No list is passed here or for the end tick: their own boxes are already reserved and would
  // suppress them.
  if (flags & 1) DrawTick(line, line.Start(), (flags & 0x10) != 0, from, format);
  if ((flags & 4) && range > 0) {
    // The step is the power of ten within the range, at least 1: a range of 350 gives 100, a range
    // of 0.5 gives 1.
    const double step = std::pow(10.0, std::max(std::floor(std::log10(range)), 0.0));
    // Starts at the first multiple of the step not below from: 30 to 380 gives 100, 200 and 300.
    // The small allowance keeps a last value that rounding has pushed just past the end.
    for (double v = std::ceil(from / step) * step; v <= to + step * 1e-9; v += step)
      DrawTick(line, at(v), (flags & 0x40) != 0, static_cast<float>(v), format, &placed);
  }
  if ((flags & 8) && range > 0) {
    // The finer division uses a tenth of the range, so a range of 350 steps by 10, with ticks of
    // half size. It comes after the decades, so their labels take precedence and a value falling
    // on a labelled decade is not labelled twice.
    const double step = std::pow(10.0, std::max(std::floor(std::log10(range * 0.1)), 0.0));
    const int tick = m_nTickSize;
    m_nTickSize /= 2;
    // Usual scales need about a hundred steps at the most; the counter bounds the loop whatever
    // the values are.
    int guard = 0;
    for (double v = std::ceil(from / step) * step; v <= to + step * 1e-9 && guard < 100000; v += step, ++guard)
      DrawTick(line, at(v), (flags & 0x80) != 0, static_cast<float>(v), format, &placed);
    m_nTickSize = tick;
  }
  if (flags & 2) DrawTick(line, line.End(), (flags & 0x20) != 0, to, format);
}

void CDCDrawing::BreakMark(float x1, float y1, float x2, float y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const float w = x2 - x1, h = y2 - y1;
  // The outline is closed by repeating the first point. In a box from (0,0) to (10,20) it runs
  // (0,20), (10,20), (10,9), (8,13), (8,16), (5,16), (10,6), (10,0) and back. The fractions need
  // the corners in order, hence the swaps above.
  const CTvxPoint p[] = {{x1, y2},
                         {x2, y2},
                         {x2, y2 - 0.55f * h},
                         {x1 + 0.8f * w, y2 - 0.35f * h},
                         {x1 + 0.8f * w, y2 - 0.2f * h},
                         {x1 + 0.5f * w, y2 - 0.2f * h},
                         {x2, y2 - 0.7f * h},
                         {x2, y1},
                         {x1, y2}};
  MoveTo(p[0].x, p[0].y);
  for (size_t i = 1; i < std::size(p); ++i) LineTo(p[i].x, p[i].y);
}

void CDCDrawing::DrawDottedFrame(const RECT& box) {
  CPen pen(PS_DOT, 1, 0);
  CPen* oldPen = m_pDC->SelectObject(&pen);
  // The hollow brush keeps Rectangle from painting over the mark inside the frame, which is drawn
  // first.
  CGdiObject* oldBrush = m_pDC->SelectStockObject(HOLLOW_BRUSH);
  m_pDC->Rectangle(box.left - 2, box.top - 2, box.right + 2, box.bottom + 2);
  if (oldBrush) m_pDC->SelectObject(oldBrush);
  if (oldPen) m_pDC->SelectObject(oldPen);
}

void CDCDrawing::NumberCircle(float x, float y, COLORREF colour, COLORREF textColour, int size, int number, int flags) {
  if (!m_pDC) return;
  // Sizes are tenths of a millimetre, so the default mark is 2 mm across.
  if (size == -1) size = 20;
  const POINT c = Device(x, y);
  const int w = TenthsToDeviceX(size), h = TenthsToDeviceY(size);
  const RECT box = CentredBox(c, w, h);
  CPen pen(PS_SOLID, 1, colour);
  CBrush brush(colour);
  // Flag 4 draws the outline and flag 8 the filling in the given colour; otherwise the DC's own
  // pen or brush is used. A null old object means there is nothing to put back.
  CPen* oldPen = flags & 4 ? m_pDC->SelectObject(&pen) : nullptr;
  CBrush* oldBrush = flags & 8 ? m_pDC->SelectObject(&brush) : nullptr;
  Bounds(box.left, box.top, box.right - 1, box.bottom - 1);
  m_pDC->Ellipse(box.left, box.top, box.right, box.bottom);
  if (oldBrush) m_pDC->SelectObject(oldBrush);
  if (oldPen) m_pDC->SelectObject(oldPen);
  if (flags & 2) DrawDottedFrame(box);
  if (!(flags & 1)) return;
  const std::string text = std::to_string(number);
  // With this flag the number gets the label font and the given colour, and the DC's text settings
  // are put back afterwards. Otherwise it is written with whatever the DC has set.
  if (flags & 0x10) {
    const auto label = NewLabelFont(0);
    CFont* old = label ? m_pDC->SelectObject(label.get()) : nullptr;
    const UINT oldAlign = m_pDC->SetTextAlign(TA_BOTTOM | TA_LEFT);
    const COLORREF oldColour = m_pDC->SetTextColor(textColour);
    const int oldMode = m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->TextOut(box.right, box.top, text);
    m_pDC->SetBkMode(oldMode);
    m_pDC->SetTextColor(oldColour);
    m_pDC->SetTextAlign(oldAlign);
    if (old) m_pDC->SelectObject(old);
  } else {
    m_pDC->TextOut(box.right, box.top, text);
  }
}

// ---------------------------------------------------------------------------
// Client mapping

CClientDCDrawing::CClientDCDrawing() = default;

// The DC is made here and handed over as owned, so Detach deletes it. The world is set to the size
// of the client area, one unit to a pixel, until BeginFigure sets another.
CClientDCDrawing::CClientDCDrawing(CWnd* view) {
  auto* dc = new CClientDC(view);
  AttachDC(dc, true);
  const CRect client = view ? view->GetClientRect() : CRect{};
  m_map.SetArea(client.Width(), client.Height(), false);
  m_map.SetWorld(0, 0, static_cast<float>(client.Width()), static_cast<float>(client.Height()));
}

// The base copy does not go through AttachDC, so the map brings its device capabilities along by
// being copied.
CClientDCDrawing::CClientDCDrawing(const CClientDCDrawing& other) : CDCDrawing(other), m_map(other.m_map) {}

// The map keeps capabilities of its own and must get them along with the base. A null DC has just
// been detached by the base and leaves the map as it is.
void CClientDCDrawing::AttachDC(CDC* dc, bool owned) {
  CDCDrawing::AttachDC(dc, owned);
  if (dc)
    m_map.SetDeviceCaps(dc->GetDeviceCaps(HORZSIZE), dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTSIZE),
                        dc->GetDeviceCaps(VERTRES));
}

int CClientDCDrawing::GetWorldOrigin(CTvxPoint& origin) {
  origin = m_map.GetWorldOffset();
  return 1;
}

// The unnamed arguments are ignored here; the margins and the world rectangle go to the map.
void CClientDCDrawing::BeginFigure(int, int, int marginX, int marginY, float x0, float y0, float worldWidth,
                                   float worldHeight, int) {
  m_map.BeginFigure(marginX, marginY, x0, y0, worldWidth, worldHeight);
}

// ---------------------------------------------------------------------------
// Figure mapping

// A device point is held within the checked limit, as the client mapping holds
// it: a figure of a far-off world point (a span of 1e30) is still drawn, and the
// drawing code that goes on with the point (a label's width added, an edge moved
// by one) cannot overflow.
int CFigureDCDrawing::WorldToDeviceX(float x) {
  if (!m_pFigure || !m_pFigure->worldWidth || !m_pFigure->unitsPerPixelX) return 0;
  const CTvxFigureView& f = *m_pFigure;
  // With origin 0, world width 100, placement width 200 at 50, scroll 10 and 2 units per pixel, x
  // = 25 gives (50 + 50 - 10) / 2 = 45. A missing figure or a zero divisor has already given 0
  // above.
  return TvxCheckedInt(
      ((x + f.originX) * f.placementWidth / f.worldWidth + f.placementX - f.scrollX) / f.unitsPerPixelX,
      TvxIntRounding::Round);
}

int CFigureDCDrawing::WorldToDeviceY(float y) {
  if (!m_pFigure || !m_pFigure->worldHeight || !m_pFigure->unitsPerPixelY) return 0;
  const CTvxFigureView& f = *m_pFigure;
  // The position is subtracted from the scroll, because world y runs upwards and device y
  // downwards. Scaled as in x, with the scroll at 300, y = 25 gives (300 - 100) / 2 = 100.
  return TvxCheckedInt(
      (f.scrollY - ((y + f.originY) * f.placementHeight / f.worldHeight + f.placementY)) / f.unitsPerPixelY,
      TvxIntRounding::Round);
}

float CFigureDCDrawing::DeviceToWorldX(int x) {
  if (!m_pFigure || !m_pFigure->placementWidth) return 0;
  const CTvxFigureView& f = *m_pFigure;
  // Undoes WorldToDeviceX step by step: pixel 45 in its example gives (90 + 10 - 50) * 100 / 200 =
  // 25. The placement width is the divisor here, so it is the one tested. Since device points are
  // whole pixels, a point taken there and back may be off by the rounding.
  return (x * f.unitsPerPixelX + f.scrollX - f.placementX) * f.worldWidth / f.placementWidth - f.originX;
}

float CFigureDCDrawing::DeviceToWorldY(int y) {
  if (!m_pFigure || !m_pFigure->placementHeight) return 0;
  const CTvxFigureView& f = *m_pFigure;
  // The inverse of WorldToDeviceY, with the same turn of the axis: pixel 100 in its example gives
  // (300 - 200 - 50) * 100 / 200 = 25. A change to either formula must be made in both.
  return (f.scrollY - y * f.unitsPerPixelY - f.placementY) * f.worldHeight / f.placementHeight - f.originY;
}
