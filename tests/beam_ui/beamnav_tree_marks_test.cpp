// The results mark of the record tree: no item carries it before a
// calculation, even where the input is complete; a calculation marks the
// items with results; an edit that takes the results away takes the marks.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <functional>

#include "platform/ui/image_list.h"
#include "tests/beam_ui/beam_fixture.h"

namespace beamtest {
namespace {

class TreeMarks : public BeamUiTest {
 protected:
  // The labels of the items whose shown picture differs from their kind's
  // normal picture (the item with the caret shows its selected picture and
  // is left out).
  std::vector<std::string> Marked() const {
    CTreeCtrlEx& tree = Tree()->GetTreeCtrl();
    const CImageList* images = tree.GetImageList();
    std::vector<std::string> labels;
    if (!images) return labels;
    const auto picture = [images](int index) {
      const QIcon* icon = images->GetIcon(index);
      return icon ? icon->pixmap(images->GetImageWidth(), images->GetImageHeight()).toImage() : QImage();
    };
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
      for (; item; item = tree.GetNextSiblingItem(item)) {
        int image = 0, selected = 0;
        if (item != tree.GetSelectedItem() && tree.GetItemImage(item, image, selected) &&
            picture(image) != picture(selected - 1))
          labels.push_back(CTreeItemRef(item, &tree).GetLabel());
        walk(tree.GetChildItem(item));
      }
    };
    walk(tree.GetRootItem());
    return labels;
  }
  static bool Has(const std::vector<std::string>& labels, const std::string& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
  }
};

TEST_F(TreeMarks, TheMarkShowsOnlyWhileResultsExist) {
  NewDocument();
  EXPECT_EQ(Marked(), std::vector<std::string>{}) << "a new document has no results";
  // Complete input is no result either.
  BuildBeam(2);
  EXPECT_EQ(Marked(), std::vector<std::string>{}) << "complete input, not calculated";

  ASSERT_TRUE(Calculate());
  const std::vector<std::string> calculated = Marked();
  for (const char* label : {"Materialdata", "Lasttilfelle", "Statikkresultater", "Snittkrefter", "Forskyvning"})
    EXPECT_TRUE(Has(calculated, label)) << label;

  // A new span length: the results are gone, and so are the marks.
  ASSERT_TRUE(EditSpanLength(0, 7000.0f));
  EXPECT_EQ(Marked(), std::vector<std::string>{}) << "input changed after the calculation";

  // Calculated again, the marks come back.
  ASSERT_TRUE(Calculate());
  EXPECT_TRUE(Has(Marked(), "Materialdata"));
}

}  // namespace
}  // namespace beamtest
