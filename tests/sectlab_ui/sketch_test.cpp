// The help sketches: each form's sketch marks its quantities on a symbol of
// the section, and draws the part of the focused field highlighted (wide pen
// in the highlight colour), only that part, with the pens, brushes and text
// colours it pushed all restored.
#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "framework/shell/help_pane.h"
#include "framework/shell/spread_control.h"
#include "programs/sectlab/ui/sect_bar_views.h"
#include "programs/sectlab/ui/sect_sketches.h"
#include "programs/sectlab/ui/sect_views.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/sectlab_ui/sectui_fixture.h"

namespace sectui {
namespace {

using sketchtest::SketchRecorder;

std::unique_ptr<CKolmiTegneInfo> MakeSketch(const char* name) {
  const CRuntimeClass* cls = CRuntimeClass::FromName(name);
  if (!cls) return nullptr;
  return std::unique_ptr<CKolmiTegneInfo>(DynamicDowncast<CKolmiTegneInfo>(cls->CreateObject()));
}

// The highlighted strokes of a sketch in a wide pane with that field current.
std::vector<std::string> Highlighted(CKolmiTegneInfo& sketch, int group, int field, const std::string& where) {
  sketch.SetCurrent(nullptr, 0, group, field);
  SketchRecorder r;
  sketch.DrawSketch(r, 400, 200);
  EXPECT_EQ(r.OpenPens(), 0) << where;
  EXPECT_EQ(r.OpenBrushes(), 0) << where;
  EXPECT_EQ(r.OpenTextColours(), 0) << where;
  EXPECT_EQ(r.unmatchedRestores, 0) << where;
  EXPECT_EQ(r.figuresOpen, 0) << where;
  EXPECT_FALSE(sketch.m_bHighlighting) << where;
  return r.Highlighted();
}

struct HighlightCase {
  const char* sketch;
  int group;
  int field;
  std::vector<std::string> highlighted;
};

// A wide pane puts the section at (-400, 0), the elevation at the origin.
TEST(SectSketches, TheFocusedFieldHighlightsItsPartAndNothingElse) {
  const std::vector<std::string> rbTop = {"ellipse at -375,175", "ellipse at -350,175", "ellipse at -325,175",
                                          "line 0,185 200,185"};
  const std::vector<std::string> rbBottom = {"ellipse at -375,25", "ellipse at -350,25", "ellipse at -325,25",
                                             "line 0,15 200,15"};
  const std::vector<std::string> rbStirrup = {"polyline -385,15 -315,15 -315,185 -385,185 -385,15"};
  std::vector<std::string> rbBothFaces = rbBottom;
  rbBothFaces.insert(rbBothFaces.end(), rbTop.begin(), rbTop.end());
  const HighlightCase cases[] = {
      // The top-bar grid, any of its columns, and the general data's top diameter.
      {"CKolmiTegneInfoRBArmer", 2003, 1216, rbTop},
      {"CKolmiTegneInfoRBArmer", 2003, 1228, rbTop},
      {"CKolmiTegneInfoRBArmer", 1604, 1604, rbTop},
      {"CKolmiTegneInfoRBArmer", 2002, 1224, rbBottom},
      // The stirrup diameter moves the highlight to the stirrup.
      {"CKolmiTegneInfoRBArmer", 1232, 1232, rbStirrup},
      // As,e and AS belong to both faces.
      {"CKolmiTegneInfoRBArmer", 2608, 2608, rbBothFaces},
      {"CKolmiTegneInfoRBArmer", 1292, 1292, rbBothFaces},
      // A field the sketch does not explain, and no field at all.
      {"CKolmiTegneInfoRBArmer", 1140, 1140, {}},
      {"CKolmiTegneInfoRBArmer", 0, -1, {}},
      // T-beam: "Spre OK-arm?" belongs to the top bars; the flange grid to the flange bars.
      {"CKolmiTegneInfoTBArmer",
       1908,
       1908,
       {"ellipse at -275,185", "ellipse at -250,185", "ellipse at -225,185", "line 0,185 300,185"}},
      {"CKolmiTegneInfoTBArmer",
       2069,
       1216,
       {"ellipse at -375,165", "ellipse at -335,165", "ellipse at -165,165", "ellipse at -125,165",
        "line 0,165 300,165"}},
      // Column: the right-edge grid.
      {"CKolmiTegneInfoRSArmer",
       2057,
       1224,
       {"ellipse at -225,75", "ellipse at -225,100", "ellipse at -225,125", "line 185,0 185,200"}},
      // Geometry: the dimension of the field, in the section and the elevation where both show it.
      {"CKolmiTegneInfoRBGeom", 1140, 1140, {"dim -400,-40 -300,-40 b"}},
      {"CKolmiTegneInfoRBGeom", 1136, 1136, {"dim -440,0 -440,200 h", "dim 240,0 240,200 h"}},
      {"CKolmiTegneInfoTBGeom", 1148, 1148, {"dim -200,-40 -100,-40 bfh"}},
      {"CKolmiTegneInfoVBGeom", 2000, 1158, {"dim -440,0 -440,200 y (mm)"}},
      {"CKolmiTegneInfoSSGeom", 1180, 1180, {"dim -350,100 -250,100 di"}},
      {"CKolmiTegneInfoVeggGeom", 1188, 1188, {"dim -400,-40 -300,-40 t", "dim 0,-40 100,-40 t"}},
  };
  for (const HighlightCase& c : cases) {
    const std::string where = std::string(c.sketch) + " " + std::to_string(c.group) + "/" + std::to_string(c.field);
    std::unique_ptr<CKolmiTegneInfo> sketch = MakeSketch(c.sketch);
    ASSERT_NE(sketch, nullptr) << where;
    EXPECT_EQ(Highlighted(*sketch, c.group, c.field, where), c.highlighted) << where;
  }
}

// The force marks: a result grid's column and the case form's control of
// the same quantity highlight the same mark.
TEST(SectSketches, AForceColumnAndTheCaseFieldOfItHighlightTheSameMark) {
  struct Case {
    const char* sketch;
    int group, field;
    int sameGroup, sameField;
  };
  const Case cases[] = {
      {"CKolmiTegneInfoRBKrefter", 2004, 1324, 1324, 1324},  // shear
      {"CKolmiTegneInfoRBKrefter", 2004, 1364, 2007, 1460},  // moment
      {"CKolmiTegneInfoTBKrefter", 2006, 1412, 2006, 1412},  // torsion
      {"CKolmiTegneInfoRSKrefter", 2005, 1372, 2009, 1524},  // normal force
      {"CKolmiTegneInfoRSKrefter", 2088, 1368, 1364, 1364},  // moment
      {"CKolmiTegneInfoVeggKrefter", 2008, 1504, 1372, 1372},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.sketch) + " " + std::to_string(c.field);
    std::unique_ptr<CKolmiTegneInfo> sketch = MakeSketch(c.sketch);
    ASSERT_NE(sketch, nullptr) << where;
    const auto first = Highlighted(*sketch, c.group, c.field, where);
    EXPECT_FALSE(first.empty()) << where;
    EXPECT_EQ(Highlighted(*sketch, c.sameGroup, c.sameField, where), first) << where;
  }
  // The three beam marks are three different parts; a slab has no torsion.
  auto rb = MakeSketch("CKolmiTegneInfoRBKrefter");
  const auto shear = Highlighted(*rb, 2004, 1324, "shear");
  const auto moment = Highlighted(*rb, 2004, 1368, "moment");
  const auto torsion = Highlighted(*rb, 2006, 1412, "torsion");
  EXPECT_NE(shear, moment);
  EXPECT_NE(moment, torsion);
  EXPECT_NE(shear, torsion);
  auto slab = MakeSketch("CKolmiTegneInfoDekKrefter");
  EXPECT_TRUE(Highlighted(*slab, 2006, 1412, "slab torsion").empty());
}

TEST(SectSketches, APaneWiderThanHighDrawsTheSectionLeftOfTheElevationATallOneAbove) {
  auto sketch = MakeSketch("CKolmiTegneInfoRBGeom");
  ASSERT_NE(sketch, nullptr);
  SketchRecorder wide;
  sketch->DrawSketch(wide, 300, 300);
  ASSERT_EQ(wide.figures.size(), 1u);
  EXPECT_EQ(wide.figures[0].width, 1000);
  EXPECT_EQ(wide.figures[0].height, 500);
  EXPECT_FLOAT_EQ(wide.figures[0].x0, 480);
  EXPECT_NE(wide.Find("rect -400,0 -300,200"), nullptr);
  SketchRecorder tall;
  sketch->DrawSketch(tall, 200, 300);
  ASSERT_EQ(tall.figures.size(), 1u);
  EXPECT_EQ(tall.figures[0].width, 500);
  EXPECT_EQ(tall.figures[0].height, 1000);
  EXPECT_NE(tall.Find("rect 0,400 100,600"), nullptr);
  // The elevation stays at the origin in both.
  EXPECT_NE(wide.Find("rect 0,0 200,200"), nullptr);
  EXPECT_NE(tall.Find("rect 0,0 200,200"), nullptr);
}

TEST(SectSketches, EachSectionShowsTheLabelsOfItsQuantities) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"CKolmiTegneInfoRBGeom", {"h", "h", "b"}},
      {"CKolmiTegneInfoTBGeom", {"h", "t", "bfv", "b", "bfh"}},
      {"CKolmiTegneInfoVBGeom", {"z (mm)", "y (mm)", "bw"}},
      {"CKolmiTegneInfoDekGeom", {"t", "t"}},
      {"CKolmiTegneInfoRSGeom", {"b", "h", "h"}},
      {"CKolmiTegneInfoSSGeom", {"dy", "di"}},
      {"CKolmiTegneInfoRBKrefter", {"VEd.max", "MEd", "Mt"}},
      {"CKolmiTegneInfoDekKrefter", {"VEd.max", "MEd"}},
      {"CKolmiTegneInfoSSKrefter", {"NEdG", "MEdG"}},
  };
  for (const auto& [name, labels] : cases) {
    auto sketch = MakeSketch(name);
    ASSERT_NE(sketch, nullptr) << name;
    SketchRecorder r;
    sketch->DrawSketch(r, 400, 200);
    EXPECT_EQ(r.Labels(), labels) << name;
  }
}

// Through the program: the form hands its sketch to the help pane, and
// focusing a field there highlights that field's part.
using SketchView = SectUiTest;

CTegneInfo* PaneSketch(CTvxKolm1App& app) {
  auto* pane = DynamicDowncast<CHelpDockingWnd>(app.GetKolmiFrame()->GetHelpBar());
  return pane ? pane->GetHelpObject() : nullptr;
}

TEST_F(SketchView, FocusingTheTopBarGridHighlightsTheTopBarsInTheSketch) {
  CTvxKolm1App& app = Start();
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  // The bar lists come into the tree with their first layer.
  doc.GetRoot()->GetTensionBars(0)->Append(nullptr, 0, nullptr);
  QApplication::processEvents();
  ASSERT_TRUE(Command(ID_SECT_SHOW_BARS));
  QApplication::processEvents();
  auto* view = DynamicDowncast<CBArmB1View>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(view, nullptr);
  auto* sketch = DynamicDowncast<CKolmiTegneInfoRBArmer>(PaneSketch(app));
  ASSERT_NE(sketch, nullptr);
  CWnd* top = view->GetDlgItem(2003);
  ASSERT_NE(top, nullptr);
  top->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(sketch->m_nGroupId, 2003);
  SketchRecorder r;
  sketch->DrawSketch(r, 400, 200);
  EXPECT_EQ(r.Highlighted(), (std::vector<std::string>{"ellipse at -375,175", "ellipse at -350,175",
                                                       "ellipse at -325,175", "line 0,185 200,185"}));
  // The stirrup's diameter moves the highlight to the stirrup.
  CWnd* stirrup = view->GetDlgItem(1232);
  ASSERT_NE(stirrup, nullptr);
  stirrup->SetFocus();
  QApplication::processEvents();
  SketchRecorder s;
  sketch->DrawSketch(s, 400, 200);
  EXPECT_EQ(s.Highlighted(), (std::vector<std::string>{"polyline -385,15 -315,15 -315,185 -385,185 -385,15"}));
}

TEST_F(SketchView, EachFormShowsTheSketchOfItsModel) {
  CTvxKolm1App& app = Start();
  const struct {
    int model;
    UINT command;
    const char* sketch;  // null: the plain base, which draws nothing
  } cases[] = {
      {SECT_MODEL_RECT_BEAM, ID_SECT_SHOW_GEOMETRY, "CKolmiTegneInfoRBGeom"},
      {SECT_MODEL_TEE_BEAM, ID_SECT_SHOW_BARS, "CKolmiTegneInfoTBArmer"},
      {SECT_MODEL_POLYGON_BEAM, ID_SECT_SHOW_BARS, "CKolmiTegneInfoVBArmer"},
      {SECT_MODEL_SLAB, ID_SECT_SHOW_GEOMETRY, "CKolmiTegneInfoDekGeom"},
      {SECT_MODEL_RECT_COLUMN, ID_SECT_SHOW_GEOMETRY, "CKolmiTegneInfoRSGeom"},
      {SECT_MODEL_CIRCLE_COLUMN, ID_SECT_SHOW_BARS, "CKolmiTegneInfoSSArmer"},
      {SECT_MODEL_DOUBLE_WALL, ID_SECT_SHOW_BARS, "CKolmiTegneInfoDVeggArmer"},
      {SECT_MODEL_SINGLE_WALL, ID_SECT_SHOW_BARS, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    doc.GetRoot()->GetTensionBars(0)->Append(nullptr, 0, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(Command(c.command));
    QApplication::processEvents();
    CTegneInfo* sketch = PaneSketch(app);
    ASSERT_NE(sketch, nullptr);
    if (c.sketch)
      EXPECT_STREQ(sketch->GetRuntimeClass()->m_lpszClassName, c.sketch);
    else
      EXPECT_EQ(DynamicDowncast<CKolmiTegneInfo>(sketch), nullptr);
    doc.SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

}  // namespace
}  // namespace sectui
