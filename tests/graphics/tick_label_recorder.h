#pragma once
// A client surface that writes down the tick labels its scales write (text
// and box), drawing them as usual, so that tests can ask which values an
// axis shows and whether two labels overprint each other.
#include <string>
#include <vector>

#include "framework/graphics/gdi/dc_drawing.h"

namespace ticktest {

class TickLabelRecorder : public CClientDCDrawing {
 public:
  TickLabelRecorder() = default;
  explicit TickLabelRecorder(CWnd* view) : CClientDCDrawing(view) {}
  std::vector<CTvxTickLabel> labels;

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const CTvxTickLabel& l : labels) out.push_back(l.text);
    return out;
  }
  // The texts of the first two labels whose boxes overlap, or empty.
  std::string FirstOverlap() const {
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j)
        if (Meet(labels[i].box, labels[j].box)) return labels[i].text + " / " + labels[j].text;
    return {};
  }

 protected:
  void TickLabelOut(const CTvxTickLabel& label) override {
    labels.push_back(label);
    CClientDCDrawing::TickLabelOut(label);
  }

 private:
  static bool Meet(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
};

}  // namespace ticktest
