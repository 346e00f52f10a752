#pragma once
// The rulers of a draw frame: bars along the top and the left of the draw
// view that show the first figure's units at the current zoom and scroll
// position, with a red marker that follows the mouse.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/window.h"

class CTvxDrawView;

inline constexpr UINT ID_TVX_HORZ_RULER = 59644;
inline constexpr UINT ID_TVX_VERT_RULER = 59643;

// "-0" as the position texts print it becomes "0".
void FixNegativeZero(std::string& text);
// A cursor position as the status panes show it: whole units ("%.0f"), "0" for "-0".
std::string TvxPositionText(float value);
// An Arial font of the height and escapement: ANSI, TrueType only, variable pitch.
bool CreateRulerFont(CFont& font, int height, int escapement);

// Which ruler labels are drawn, given each label's start and length along
// the ruler in tick order: every one that does not run into the last one
// drawn (4 pixels apart). Forward labels run towards larger positions (the
// top ruler), the others towards smaller ones (the side ruler, upwards).
std::vector<bool> RulerLabelsThatFit(const std::vector<std::pair<int, int>>& labels, bool forward);

class CTvxRuler : public CWnd {
  TVX_DECLARE_DYNAMIC(CTvxRuler)
 public:
  static constexpr int kScaleOffset = 3;

  struct Tick {
    int pos;      // pixels along the ruler
    float value;  // figure units
    bool major;
  };

  explicit CTvxRuler(bool horizontal) : m_bHorizontal(horizontal) {}

  bool CreateRuler(CWnd* parent, CTvxDrawView* view, CTvxRuler* other);
  virtual void SetHeightFromFont(const TEXTMETRIC& metrics);
  virtual void ShowPosition(UINT flags, int x, int y);
  virtual void OnScrollX(int dx);
  virtual void OnScrollY(int dy);
  virtual void DrawScale(CDC& dc);
  virtual void DrawMarker(CDC& dc, int position, bool force, int rop);

  // The ticks that the scale draws, in drawing order (major, then minor).
  std::vector<Tick> ComputeTicks() const;
  // The label of a major tick in the view's format.
  std::string Label(float value) const;
  void HideMarker();
  int GetThickness() const { return m_nThickness; }
  bool IsHorizontal() const { return m_bHorizontal; }

  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;

  CTvxDrawView* m_pView = nullptr;
  CTvxRuler* m_pOther = nullptr;
  int m_nMarker = -1;
  bool m_bNegate = false;
  int m_nThickness = 20;

 private:
  // The shift of the scale: the offset, and along the top the width of the left ruler.
  int ScaleShift() const;
  bool m_bHorizontal;
};

class CHorzRuler : public CTvxRuler {
  TVX_DECLARE_DYNAMIC(CHorzRuler)
 public:
  CHorzRuler() : CTvxRuler(true) {}
};

class CVertRuler : public CTvxRuler {
  TVX_DECLARE_DYNAMIC(CVertRuler)
 public:
  CVertRuler() : CTvxRuler(false) {}
};
