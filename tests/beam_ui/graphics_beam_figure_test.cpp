// The beam figure's edits against the run record: spans added, appended and
// split, the support-type rules, support and span-end drags written on
// release, supports deleted with their spans merged, and the figure following
// changes made in the tables.
#include <gtest/gtest.h>

#include <memory>

#include "beam/statics_ui/beam_figure.h"
#include "engine/statics/beam_load_formulas.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "tests/beam_ui/graphics_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using beamgfx::BeamDocument;
using tvxtest::ScriptedMessageBox;

// A beam figure bound to a beam of the given span lengths, outside a view.
struct FigureBeam : BeamDocument {
  // The order matters: the section and spans go into the run record first, then the figure gets
  // its document, binds and rebuilds, so it starts out showing the finished beam. Without lengths
  // the beam has a section but no span, which is the empty start the first test needs.
  explicit FigureBeam(std::initializer_list<float> lengths = {}, bool scaled = false) {
    CBeamBuilder b(run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    for (float l : lengths) b.AddSpan(l);
    figure = std::make_unique<CBeamFigure>(5000.0f, 50000.0f, 500.0f, scaled);
    figure->m_pDocument = &doc;
    figure->BindData();
    figure->RebuildObjects();
  }
  // One gesture: everything between press and release is one undo action.
  template <class F>
  void Gesture(F&& f) {
    // The scope object lives until the function returns, so every record change made by f falls
    // inside it. This is what lets the tests take a whole split or drag back with a single Undo.
    CTvxUndoActionScope action(doc.GetUndoList(), IDS_TVX_ACTION_GRAPHIC_EDIT);
    f();
  }
  float FigureEnd(int i) { return figure->GetSpan(i)->End(); }
  // As a member of the derived struct, the figure is destroyed before the BeamDocument base whose
  // document it points to.
  std::unique_ptr<CBeamFigure> figure;
};

TEST(BeamFigureAdd, AClickOnAnEmptyBeamMakesTwoSupportsAndOneSpan) {
  FigureBeam beam;
  ASSERT_EQ(beam.SpanCount(), 0);
  // With no span to extend, one click has to supply both ends: the first support at 0 and the
  // second at the click, which gives the length 3000.
  beam.Gesture([&] { EXPECT_TRUE(beam.figure->AddSpanAt(3000, BEAM_SUPPORT_FREE)); });
  ASSERT_EQ(beam.NodeCount(), 2);
  ASSERT_EQ(beam.SpanCount(), 1);
  EXPECT_FLOAT_EQ(beam.Length(0), 3000);
  EXPECT_EQ(beam.Type(1), BEAM_SUPPORT_FREE);
  // The figure shows what the records hold.
  ASSERT_EQ(beam.figure->GetSpanCount(), 1);
  ASSERT_EQ(beam.figure->GetSupportCount(), 2);
  EXPECT_FLOAT_EQ(beam.figure->GetSupport(1)->m_x, 3000);
  EXPECT_TRUE(dynamic_cast<CSimpleSupportDrawObject*>(beam.figure->GetSupport(1)->Symbol()));
}

TEST(BeamFigureAdd, TooShortASpanIsRefusedWithItsMessage) {
  struct Case {
    std::initializer_list<float> lengths;
    // Both clicks lie about 0.005 past the current end of the beam, 0 for the empty one and 4000
    // for the other. A float near 4000 has steps of about 0.00024, so the tiny length survives the
    // rounding.
    float x;
  } cases[] = {{{}, 0.005f}, {{4000}, 4000.005f}};
  for (const Case& c : cases) {
    FigureBeam beam(c.lengths);
    const int spans = beam.SpanCount();
    ScriptedMessageBox box;
    box.ExpectText("Ugyldig feltlengde.");
    EXPECT_FALSE(beam.figure->AddSpanAt(c.x, BEAM_SUPPORT_FREE)) << c.x;
    EXPECT_EQ(beam.SpanCount(), spans) << c.x;
  }
}

TEST(BeamFigureAdd, AClickPastTheEndAppendsASpanUpToTheClick) {
  FigureBeam beam({4000, 5000});
  // The two spans end at 4000 + 5000 = 9000, so a click at 12000 leaves 3000 for the new span. The
  // type given with the click goes to the new last support, index 3.
  beam.Gesture([&] { EXPECT_TRUE(beam.figure->AddSpanAt(12000, BEAM_SUPPORT_COLUMN_BELOW)); });
  ASSERT_EQ(beam.SpanCount(), 3);
  EXPECT_FLOAT_EQ(beam.Length(2), 3000);
  EXPECT_EQ(beam.Type(3), BEAM_SUPPORT_COLUMN_BELOW);
  EXPECT_FLOAT_EQ(beam.figure->GetTotalLength(), 12000);
}

TEST(BeamFigureAdd, AClickInsideASpanSplitsItAndKeepsTheTotalLength) {
  FigureBeam beam({6000, 6000, 6000});
  // The click falls in the second span, 6000 to 12000, and divides it into 2500 and 3500. The new
  // support takes index 2 and the later ones move up by one.
  beam.Gesture([&] { EXPECT_TRUE(beam.figure->AddSpanAt(8500, BEAM_SUPPORT_COLUMNS)); });
  ASSERT_EQ(beam.SpanCount(), 4);
  EXPECT_FLOAT_EQ(beam.Length(0), 6000);
  EXPECT_FLOAT_EQ(beam.Length(1), 2500);  // keeps its start, ends at the click
  EXPECT_FLOAT_EQ(beam.Length(2), 3500);  // ends at the old end
  EXPECT_FLOAT_EQ(beam.Length(3), 6000);
  EXPECT_FLOAT_EQ(beam.TotalLength(), 18000);
  EXPECT_EQ(beam.Type(2), BEAM_SUPPORT_COLUMNS);
  EXPECT_FLOAT_EQ(beam.figure->GetSupport(2)->m_x, 8500);
  EXPECT_FLOAT_EQ(beam.figure->GetTotalLength(), 18000);
  // One undo step takes the split back.
  beam.doc.GetUndoList()->Undo();
  ASSERT_EQ(beam.SpanCount(), 3);
  EXPECT_FLOAT_EQ(beam.Length(1), 6000);
  EXPECT_FLOAT_EQ(beam.TotalLength(), 18000);
}

TEST(BeamFigureSupportTypes, EndTypesOnlyAtTheEndsOfTheBeam) {
  struct Case {
    const char* what;
    int support;  // -1: a click at x instead
    float x;
    int type;
    const char* message;  // null: accepted
  } cases[] = {
      {"fixed inside a span", -1, 9000, BEAM_SUPPORT_CLAMPED,
       "Kan ikke legge til nytt felt bak utkraget eller fast innspent opplegg."},
      {"cantilever inside a span", -1, 3000, BEAM_SUPPORT_CANTILEVER,
       "Kan ikke legge til nytt felt bak utkraget eller fast innspent opplegg."},
      {"fixed on an interior support", 1, 0, BEAM_SUPPORT_CLAMPED, "Kan ikke ha utkrager eller fast innspent her."},
      {"cantilever on an interior support", 2, 0, BEAM_SUPPORT_CANTILEVER,
       "Kan ikke ha utkrager eller fast innspent her."},
      {"fixed on the first support", 0, 0, BEAM_SUPPORT_CLAMPED, nullptr},
      {"cantilever on the last support", 3, 0, BEAM_SUPPORT_CANTILEVER, nullptr},
      {"column on an interior support", 1, 0, BEAM_SUPPORT_COLUMN_ABOVE, nullptr},
  };
  for (const Case& c : cases) {
    FigureBeam beam({6000, 6000, 6000});
    ScriptedMessageBox box;
    // The message is scripted before the call that raises it, and only for refused rows; accepted
    // rows run with no message expected.
    if (c.message) box.ExpectText(c.message);
    bool done = false;
    // A click asks CanAddSpan first, and AddSpanAt runs only if that agrees. A row with a support
    // index changes the type of an existing support instead and leaves x unused.
    if (c.support < 0)
      done = beam.figure->CanAddSpan(c.x, c.type) && beam.figure->AddSpanAt(c.x, c.type);
    else
      done = beam.figure->SetSupportType(beam.figure->GetSupport(c.support), c.type, true);
    EXPECT_EQ(done, c.message == nullptr) << c.what;
    // Holds for both kinds of row: a refused click adds nothing, and a type change never touches
    // the spans.
    EXPECT_EQ(beam.SpanCount(), 3) << c.what;
    if (c.support >= 0) {
      // The supports start out as BEAM_SUPPORT_FREE, so a refused change must leave that type in
      // the record. The next check makes sure the figure agrees with the record either way.
      EXPECT_EQ(beam.Type(c.support), c.message ? BEAM_SUPPORT_FREE : c.type) << c.what;
      EXPECT_EQ(beam.figure->GetSupport(c.support)->m_nType, beam.Type(c.support)) << c.what;
    }
  }
}

TEST(BeamFigureAdd, NoSpanBehindAFixedLastSupport) {
  FigureBeam beam({6000});
  // Support 1 is the last one of a single span, so it may be clamped. The click at 8000 is then
  // refused because of that support, although a free support would be a valid type for the new
  // one.
  beam.figure->SetSupportType(beam.figure->GetSupport(1), BEAM_SUPPORT_CLAMPED, true);
  ScriptedMessageBox box;
  box.ExpectText("Kan ikke legge til nytt felt bak utkraget eller fast innspent opplegg.");
  EXPECT_FALSE(beam.figure->CanAddSpan(8000, BEAM_SUPPORT_FREE));
}

TEST(BeamFigureDrag, ASupportDragChangesOnlyItsTwoSpansWhenReleased) {
  FigureBeam beam({6000, 6000, 6000});
  beam.Gesture([&] {
    // The drag moves the support between 6000 and 18000 from 12000 to 10000 and is held in the
    // figure as pending. CommitPendingDrag then writes 4000 and 8000, so the sum of the two spans
    // stays 12000.
    EXPECT_TRUE(beam.figure->DragSupport(beam.figure->GetSupport(2), 10000));
    // Nothing is written before the release.
    EXPECT_FLOAT_EQ(beam.Length(1), 6000);
    beam.figure->CommitPendingDrag();
  });
  EXPECT_FLOAT_EQ(beam.Length(0), 6000);
  EXPECT_FLOAT_EQ(beam.Length(1), 4000);
  EXPECT_FLOAT_EQ(beam.Length(2), 8000);
  EXPECT_FLOAT_EQ(beam.TotalLength(), 18000);
  EXPECT_EQ(beam.figure->GetPendingSupport(), nullptr);
  beam.doc.GetUndoList()->Undo();
  EXPECT_FLOAT_EQ(beam.Length(1), 6000);
  EXPECT_FLOAT_EQ(beam.Length(2), 6000);
}

TEST(BeamFigureDrag, ASupportCannotBeDraggedOntoOrPastItsNeighbours) {
  FigureBeam beam({6000, 6000, 6000});
  // The neighbours stand at 6000 and 18000. Their own positions are refused as well as those
  // beyond, since a support placed there would leave a span of zero length.
  for (float x : {6000.0f, 5000.0f, 18000.0f, 19000.0f}) {
    EXPECT_FALSE(beam.figure->DragSupport(beam.figure->GetSupport(2), x)) << x;
    EXPECT_FLOAT_EQ(beam.figure->GetSupport(2)->m_x, 12000) << x;
  }
}

TEST(BeamFigureDrag, ASpanEndMovesEveryLaterSupportAndIsIgnoredLeftOfTheStart) {
  FigureBeam beam({6000, 6000, 6000});
  // SetSpanEnd is not checked through a result here; the refusal shows in the unchanged end and in
  // no span being left pending for a later commit.
  beam.figure->SetSpanEnd(beam.figure->GetSpan(1), 5000, false);  // left of the start at 6000
  EXPECT_FLOAT_EQ(beam.FigureEnd(1), 12000);
  EXPECT_EQ(beam.figure->GetPendingSpan(), nullptr);
  beam.Gesture([&] {
    // Unlike a support drag, this changes the total length: the end goes from 12000 to 13500, and
    // the last support follows by the same 1500, from 18000 to 19500. The figure shows this before
    // the commit writes the record.
    beam.figure->SetSpanEnd(beam.figure->GetSpan(1), 13500, false);
    EXPECT_FLOAT_EQ(beam.figure->GetSupport(3)->m_x, 19500);
    beam.figure->CommitPendingDrag();
  });
  EXPECT_FLOAT_EQ(beam.Length(1), 7500);
  EXPECT_FLOAT_EQ(beam.Length(2), 6000);
  EXPECT_FLOAT_EQ(beam.FigureEnd(2), 19500);
}

TEST(BeamFigureDelete, AnInteriorSupportGoesAndItsSpansMerge) {
  FigureBeam beam({6000, 4000, 5000});
  // Removing the support at 6000 joins the spans on either side into 6000 + 4000 = 10000. The
  // total stays 15000.
  beam.Gesture([&] { EXPECT_TRUE(beam.figure->DeleteSupport(beam.figure->GetSupport(1))); });
  ASSERT_EQ(beam.SpanCount(), 2);
  ASSERT_EQ(beam.NodeCount(), 3);
  EXPECT_FLOAT_EQ(beam.Length(0), 10000);
  EXPECT_FLOAT_EQ(beam.Length(1), 5000);
  EXPECT_EQ(beam.figure->GetSpanCount(), 2);
  EXPECT_FLOAT_EQ(beam.figure->GetTotalLength(), 15000);
}

TEST(BeamFigureDelete, TheFirstSupportStays) {
  FigureBeam beam({6000, 4000});
  EXPECT_FALSE(beam.figure->DeleteSupport(beam.figure->GetSupport(0)));
  EXPECT_EQ(beam.SpanCount(), 2);
  // CanDelete judges the current selection, so a support is selected through its symbol before
  // each question.
  beam.figure->Select(beam.figure->GetSupport(0)->Symbol(), false, false);
  EXPECT_FALSE(beam.figure->CanDelete(0));
  beam.figure->Select(beam.figure->GetSupport(2)->Symbol(), false, false);
  EXPECT_TRUE(beam.figure->CanDelete(0));
}

TEST(BeamFigureData, ALengthTypedInTheTableMovesTheLaterSupports) {
  FigureBeam beam({6000, 6000, 6000});
  // The edit goes to the record, not the figure, and no rebuild is called here: the figure has to
  // follow by itself. The last support lands at 7000 + 6000 + 6000 = 19000.
  beam.Span(0)->SetFloat(7000, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CStavTvxElem::colLength);
  EXPECT_FLOAT_EQ(beam.FigureEnd(0), 7000);
  EXPECT_FLOAT_EQ(beam.figure->GetSupport(3)->m_x, 19000);
  // The symbol's class depends on the support type, so a type change in the record has to give the
  // support a new symbol object, not just a new value.
  beam.Node(1)->SetInt(BEAM_SUPPORT_COLUMN_BELOW, TVX_SET_FROM_CONTROL, nullptr, CKnuteOpplKBElem::colType);
  EXPECT_TRUE(dynamic_cast<CColumnUSupportDrawObject*>(beam.figure->GetSupport(1)->Symbol()));
}

TEST(BeamFigureSymbols, SymbolWidthsScaleWithTheBeamOnlyWhenAsked) {
  struct Case {
    bool scaled;
    // Expected widths for a beam of 8000 + 12000 = 20000: 200 as it stands, and twice that when
    // the figure is made with scaling.
    float width;
  } cases[] = {{false, 200}, {true, 400}};
  for (const Case& c : cases) {
    FigureBeam beam({8000, 12000}, c.scaled);
    CSupportDrawObject* symbol = beam.figure->GetSupport(1)->Symbol();
    EXPECT_FLOAT_EQ(symbol->m_width, c.width);
    EXPECT_FLOAT_EQ(symbol->m_height, 200);  // heights are never scaled
  }
}

TEST(BeamFigureSymbols, ColumnsAboveJoinTheBeamsTopEdgeBetweenTwoSpans) {
  FigureBeam beam({6000, 6000});
  beam.figure->SetSupportType(beam.figure->GetSupport(1), BEAM_SUPPORT_COLUMN_ABOVE, true);
  auto* column = dynamic_cast<CColumnSupportDrawObject*>(beam.figure->GetSupport(1)->Symbol());
  ASSERT_NE(column, nullptr);
  const std::vector<CTvxPoint> above = column->AbovePolygon();
  // Stops the test on a wrong count, because the checks below index into the polygon.
  ASSERT_EQ(above.size(), 6u);
  // With y at -150 the top edge comes to 0, and with h at 400 the other point comes to -150 + 400
  // + 150 = 400.
  EXPECT_FLOAT_EQ(above[0].y, 0);    // y + 150: the top edge
  EXPECT_FLOAT_EQ(above[2].y, 400);  // y + h + 150
}

}  // namespace
