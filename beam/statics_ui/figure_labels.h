#pragma once
// The labels a beam figure has placed while it draws. A beam of many short
// spans has no room for every value side by side: a label that would run
// into one placed before it is left out, as a draughtsman leaves out a
// repeated value, so that the labels shown can be read. A surface that
// cannot measure text (width 0) shows every label.
#include <string>
#include <vector>

#include "framework/graphics/drawing.h"
#include "platform/ui/dc.h"

// A label's box in world units, left < right and bottom < top.
struct BeamLabelBox {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Overlaps(const BeamLabelBox& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

class CBeamFigureLabels {
 public:
  void Clear() { m_placed.clear(); }

  // The box of a text at (x, y) with the text alignment given (TA_LEFT,
  // TA_CENTER or TA_RIGHT with TA_TOP or TA_BOTTOM), half a space wider on
  // each side so that two labels never touch; empty where the surface
  // cannot measure text. The world's y grows upward.
  static BeamLabelBox BoxOf(CTvxDrawing* drawing, float x, float y, const std::string& text, unsigned align) {
    const float width = drawing->GetTextWidth(text.c_str());
    const float pad = drawing->GetTextWidth(" ") / 2;
    const float height = drawing->GetTextHeight();
    if (!(width > 0) || !(height > 0)) return {x, y, x, y};
    BeamLabelBox box;
    if ((align & TA_CENTER) == TA_CENTER)
      box.left = x - width / 2;
    else if (align & TA_RIGHT)
      box.left = x - width;
    else
      box.left = x;
    box.right = box.left + width + pad;
    box.left -= pad;
    box.bottom = (align & TA_BOTTOM) ? y : y - height;
    box.top = box.bottom + height;
    return box;
  }

  // Whether the box is clear of every label placed so far; it is then
  // placed. An empty box is always clear.
  bool Place(const BeamLabelBox& box) {
    if (!(box.right > box.left)) return true;
    for (const BeamLabelBox& placed : m_placed)
      if (box.Overlaps(placed)) return false;
    m_placed.push_back(box);
    return true;
  }
  bool Place(CTvxDrawing* drawing, float x, float y, const std::string& text, unsigned align) {
    return Place(BoxOf(drawing, x, y, text, align));
  }

 private:
  std::vector<BeamLabelBox> m_placed;
};
