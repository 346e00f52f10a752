// The rcgirder document: model kinds, saving and opening, the factories,
// switching the model kind, the section points at the support faces, the
// minimum reinforcement against EN 1992-1-1 hand values and the list of
// unmet requirements.
#include <gtest/gtest.h>

#include <cmath>

#include <gmock/gmock.h>

#include "engine/concrete/material_values.h"
#include "engine/concrete/national_annex.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_minimum.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "tests/graphics/mock_drawing.h"
#include "platform/core/resources.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;

namespace {

// These flags make a test write a column as if the user had typed the value, with validation both
// before and after the change. Tests that want the bare value in place use StoreInt, StoreFloat or
// StoreString, which take no such flags.
constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

// The index is a position in the list of strength classes, not a strength in MPa. Callers here
// pass 5, and the minimum reinforcement test first asserts that this gives fctm 2.9 before it
// compares any areas.
void SetStrengthClass(CBMatKBRec* material, int index) {
  material->SetInt(index, kTyped, nullptr, CBMatEuroRec::colStrengthClass);
}

}  // namespace

TEST(RcgModel, EveryModelKindIsSavedAndOpenedAgain) {
  struct Case {
    int kind;
    int sectionKind;
    bool concreteMaterial;
  };
  // Model kind 0 has section kind 0 and must have no concrete material, while the beam (1) and
  // slab (2) kinds must have one, so the null check runs in both directions.
  for (const Case c : {Case{0, 0, false}, Case{1, BET_GEOM_RECTANGLE, true}, Case{2, BET_GEOM_SLAB, true}}) {
    SCOPED_TRACE(c.kind);
    Girder g(c.kind);
    g.AddSection(c.sectionKind);
    g.AddSpan(6000);
    g.AddSpan(5000);
    // From here on everything is looked up again through g.run, so the checks see the opened
    // records and not the ones that were saved.
    g.Reload();
    EXPECT_EQ(g.run->GetModelType(), c.kind);
    EXPECT_EQ(g.run->GetConcreteMaterial() != nullptr, c.concreteMaterial);
    ASSERT_EQ(g.run->GetSpans()->GetCount(), 2);
    EXPECT_EQ(g.run->GetMemberSectionKind(g.Span(0)), c.sectionKind == 0 ? 0 : c.sectionKind);
    EXPECT_EQ(g.run->GetGeometries()->GetRecord(0)->GetInt(CTGeomTvxRec::colType), c.sectionKind);
    // The one quantities and schedule-settings records are there after opening.
    EXPECT_EQ(g.run->GetModelList(RCG_LIST_QUANTITIES)->GetCount(), 1);
    EXPECT_EQ(g.run->GetModelList(RCG_LIST_SCHEDULE_SETTINGS)->GetCount(), 1);
    // Whether a list holds bottom, top or flange bars is a property of the list itself, and it has
    // to be right on an opened model too, not just on a new one.
    EXPECT_EQ(g.run->GetBottomBars()->IsBottom(), true);
    EXPECT_EQ(g.run->GetTopBars()->IsBottom(), false);
    EXPECT_TRUE(g.run->GetFlangeBars()->IsFlange());
  }
}

TEST(RcgModel, EnteredReinforcementComesBackFromTheFile) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  // Append returns a list position, not a record. CTvxRecordList::GetAt turns it into the record,
  // and the downcast gives access to the typed setters.
  auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(g.run->GetBottomBars()->Append(nullptr, 0, nullptr)));
  // Three of these nine values are read back after opening: diameter 20, count 3 and bar end 6000.
  bar->SetBars(20, 3, 550, 0, 0, 6000, 0, 1, 1);
  auto* region =
      DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(g.run->GetStirrups()->Append(nullptr, 0, nullptr)));
  // The region is tied to a span record, not to a span number, so the file has to carry that link
  // as well as plain values such as the spacing of 200.
  region->SetRegion(g.Span(0), 10, 2, 25, 200, 0, 6000);
  g.run->GetRequirements()->AddRequirement(3856, 1, 2500, 402);
  g.Reload();
  auto* back = DynamicDowncast<CKLArmSKBRec>(g.run->GetBottomBars()->GetRecord(0));
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->m_diameter, 20);
  EXPECT_EQ(back->m_count, 3);
  EXPECT_FLOAT_EQ(back->m_end, 6000);
  auto* stirrups = DynamicDowncast<CKLArmBKBRec>(g.run->GetStirrups()->GetRecord(0));
  ASSERT_NE(stirrups, nullptr);
  // This compares record identity: the opened region must point at the span of the opened model,
  // so the reference has to be resolved again during loading.
  EXPECT_EQ(stirrups->GetSpan(), g.Span(0));
  EXPECT_FLOAT_EQ(stirrups->m_spacing, 200);
  ASSERT_EQ(g.run->GetRequirements()->GetCount(), 1);
  EXPECT_EQ(g.run->GetRequirements()->GetRecord(0)->GetInt(CEnkMinRec::colRequirement), 3856);
}

TEST(RcgModel, VersionGates) {
  struct Case {
    int version;
    bool loadable;
    DWORD flags;
  };
  // The versions sit on both sides of each gate: 611/612 for the schedule settings, 612/613 for
  // the flange bars, the reinforcement sections and the flags, and 624/625 for the newest version
  // that still loads.
  for (const Case c :
       {Case{611, true, 0x18}, Case{612, true, 0x18}, Case{613, true, 0}, Case{624, true, 0}, Case{625, false, 0}}) {
    SCOPED_TRACE(c.version);
    Girder g(1);
    g.doc.SetFileVersion(c.version);
    // IsLoadableVersion reports through this argument as well as through its result. Only the bits
    // 0x18 are compared, and only for versions that load.
    DWORD flags = 0;
    EXPECT_EQ(g.run->IsLoadableVersion(flags), c.loadable);
    if (c.loadable) {
      EXPECT_EQ(flags & 0x18, c.flags);
    }
    // What is stored depends on the document's file version. At 612 the schedule settings are in
    // the file but the flange bars are not yet; the bottom bars are stored at each version tried
    // here.
    EXPECT_EQ(g.run->IsListStored(g.run->GetModelList(RCG_LIST_SCHEDULE_SETTINGS)), c.version >= 612);
    EXPECT_EQ(g.run->IsListStored(g.run->GetFlangeBars()), c.version >= 613);
    EXPECT_EQ(g.run->IsListStored(g.run->GetReinforcementSections()), c.version >= 613);
    EXPECT_TRUE(g.run->IsListStored(g.run->GetBottomBars()));
  }
}

TEST(RcgModel, AnOlderFileOpensWithTheGatedListsAtTheirInitialState) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(5000);
  // The limit is moved away from its initial 0.5 on purpose. If 0.8 came back after opening, the
  // list would have been written to a file version that has no place for it.
  g.run->GetScheduleSettings()->StoreFloat(0.8f, CBoyeListeKonvRec::colLimit);
  g.doc.SetFileVersion(611);
  std::vector<BYTE> bytes;
  {
    // The older format applies only while this object lives. The braces end it before the bytes
    // are read back, so only the storing runs under it.
    CTvxOlderFormatScope older;
    bytes = tvxtest::StoreRecordTree(*g.run, g.doc);
  }
  g.run = tvxtest::ReloadRecordTree<CBetBjelkeTvxRec>(g.doc, bytes);
  // Version 611 does not store this list, yet the opened model must have its one record, because
  // GetScheduleSettings is used right afterwards to read the limit.
  ASSERT_EQ(g.run->GetModelList(RCG_LIST_SCHEDULE_SETTINGS)->GetCount(), 1);
  EXPECT_FLOAT_EQ(g.run->GetScheduleSettings()->m_limit, 0.5f);
  EXPECT_EQ(g.run->GetSpans()->GetCount(), 1);
}

TEST(RcgModel, NewMembersAndSectionsFollowTheModelKind) {
  Girder g(1);
  // Without a default section and without members a new member is a rectangular beam.
  std::unique_ptr<CTvxRecord> member(g.run->CreateRecord(g.run->GetSpans(), -1, -1));
  EXPECT_TRUE(DynamicDowncast<CBRBjeStav>(member.get()) != nullptr);
  // CreateRecord only makes the record and does not put it into the list it is given, so the test
  // takes ownership with unique_ptr.
  std::unique_ptr<CTvxRecord> geometry(g.run->CreateRecord(g.run->GetGeometries(), -1, -1));
  EXPECT_NE(DynamicDowncast<CBRBjeTGKBRec>(geometry.get()), nullptr);
  std::vector<std::pair<int, std::string>> kinds;
  g.run->FillSectionKinds(kinds);
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[1].first, BET_GEOM_TEE);
  bool all = false;
  const UINT rect = RcgClipboardFormatId(RCG_CF_RECTANGLE_SECTION);
  // The clipboard offers the single rectangle first and the complete set of beam sections second.
  // The complete set must win regardless of the order, and the flag tells the caller that several
  // sections are coming.
  EXPECT_EQ(g.run->FindPasteFormat({rect, RcgClipboardFormatId(RCG_CF_ALL_BEAM_SECTIONS)}, all),
            RcgClipboardFormatId(RCG_CF_ALL_BEAM_SECTIONS));
  EXPECT_TRUE(all);
  // A beam model passes over the slab format and takes the rectangle. The flag is still true from
  // the call before, so the false checked below shows that the function resets it.
  EXPECT_EQ(g.run->FindPasteFormat({rect, RcgClipboardFormatId(RCG_CF_SLAB_SECTION)}, all), rect);
  EXPECT_FALSE(all);
}

TEST(RcgModel, SwitchingTheModelKindConvertsMembersAndSections) {
  Girder g(1);
  // The section is added before the spans so that the spans are created for it; the assertion
  // after them confirms that they are T-beam members.
  auto* tee = g.AddSection<CBTBjeTGKBRec>(BET_GEOM_TEE);
  ASSERT_NE(tee, nullptr);
  g.AddSpan(6000);
  g.AddSpan(5000);
  ASSERT_NE(DynamicDowncast<CBTBjeStav>(g.Span(0)), nullptr);

  // A C++ object cannot change its class, so switching the kind has to put new records in place of
  // the old ones. The checks therefore fetch spans and sections again and do not touch the tee
  // pointer any more.
  g.run->SetModelType(2);
  for (int i = 0; i < 2; ++i) EXPECT_NE(DynamicDowncast<CBDekStav>(g.Span(i)), nullptr);
  EXPECT_NE(DynamicDowncast<CBDekkTGKBRec>(g.run->GetGeometries()->GetRecord(0)), nullptr);
  auto* general = DynamicDowncast<CKGenArmTvxRec>(g.run->GetGeneralReinforcement());
  ASSERT_NE(general, nullptr);
  EXPECT_TRUE(general->IsSlab());

  // Going back to beams does not bring the T-section back. The slab becomes a rectangle, so
  // switching from 1 to 2 and back to 1 loses the original shape.
  g.run->SetModelType(1);
  EXPECT_NE(DynamicDowncast<CBRBjeStav>(g.Span(0)), nullptr);
  EXPECT_EQ(g.run->GetGeometries()->GetRecord(0)->GetInt(CTGeomTvxRec::colType), BET_GEOM_RECTANGLE);
  EXPECT_FALSE(DynamicDowncast<CKGenArmTvxRec>(g.run->GetGeneralReinforcement())->IsSlab());

  // The statics kind changes the members, not the cross-sections.
  g.run->SetModelType(0);
  EXPECT_EQ(g.Span(0)->GetInt(CStavTvxElem::colKind), 0);
  EXPECT_EQ(g.run->GetGeometries()->GetRecord(0)->GetInt(CTGeomTvxRec::colType), BET_GEOM_RECTANGLE);
}

TEST(RcgModel, ANewSectionHasTheMaterialValuesOfItsShape) {
  // The creep coefficient depends on the notional size 2 Ac / u of the shape:
  // a new section must not keep values worked out before its shape was known.
  Girder g(1);
  auto* geometry = g.AddSection<CBetTGTvxRec>(BET_GEOM_RECTANGLE);
  // Material values belong to a pair of section and material, so they are found on the section
  // with the material as the key.
  CTvxRecord* values = geometry->FindMaterialValues(g.run->GetConcreteMaterial());
  ASSERT_NE(values, nullptr);
  // The number is copied before the reload because it is compared with the value in the opened
  // model. A coefficient worked out before the shape was known would show up as a difference if
  // opening works it out from the finished shape.
  const float phi = values->GetFloat(CBMatSniRec::colCreep);
  g.Reload();
  auto* back = DynamicDowncast<CBetTGTvxRec>(g.run->GetGeometries()->GetRecord(0));
  EXPECT_FLOAT_EQ(back->FindMaterialValues(g.run->GetConcreteMaterial())->GetFloat(CBMatSniRec::colCreep), phi);
  // Without this check two zeros would count as a match, and a coefficient that was never worked
  // out would pass.
  EXPECT_GT(phi, 0.0f);
}

TEST(RcgModel, TheDefaultFlagIsExclusive) {
  Girder g(1);
  CTGeomTvxRec* a = g.AddSection(BET_GEOM_RECTANGLE);
  CTGeomTvxRec* b = g.AddSection(BET_GEOM_TEE);
  a->SetInt(1, kTyped, nullptr, CTGeomTvxRec::colDefault);
  // Setting the flag on the second section has to clear it on the first, which is a side effect on
  // another record. The value is therefore written with validation and not stored directly.
  b->SetInt(1, kTyped, nullptr, CTGeomTvxRec::colDefault);
  EXPECT_TRUE(b->IsDefault());
  EXPECT_FALSE(a->IsDefault());
  // Clearing the default does not hand it back to the section that had it earlier, so a model may
  // have no default section at all.
  b->SetInt(0, kTyped, nullptr, CTGeomTvxRec::colDefault);
  EXPECT_FALSE(a->IsDefault());
}

TEST(RcgModel, SectionPointsLieOnTheSupportFaces) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  for (float length : {6000.0f, 5000.0f, 4000.0f}) g.AddSpan(length);
  // Three spans have four supports. With a width of 400 each, a support face lies 200 from the
  // support axis.
  for (int i = 0; i < 4; ++i) g.Node(i)->StoreFloat(400, CKnuteOpplKBElem::colWidth);
  // The first support is made different from the others so that the start of span 0 follows its
  // own rule, while the other span ends use the face of the support.
  g.Node(0)->StoreInt(BEAM_SUPPORT_CANTILEVER, CKnuteOpplKBElem::colType);
  const float side = g.run->GetGeneralReinforcement()->GetFloat(CKGenArmTvxRec::colSideCover);
  // Positions are measured from the start of their own span. The last point is the length less
  // half a support, as in 6000 - 200 = 5800, and the first is at 200. At the cantilever end the
  // first point lies 25 beyond the side cover instead.
  const float expected[3][2] = {{side + 25, 5800}, {200, 4800}, {200, 3800}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CStavTvxElem* span = g.Span(i);
    span->PlaceSections(0);
    const std::vector<CTvxTverrElem*> sections = TvxRecordsOf<CTvxTverrElem>(span->GetSections());
    ASSERT_GE(sections.size(), 3u);
    EXPECT_NEAR(sections.front()->GetX(), expected[i][0], 0.01);
    EXPECT_NEAR(sections.back()->GetX(), expected[i][1], 0.01);
    // Strictly rising positions also rule out two section points at the same place.
    for (size_t k = 1; k < sections.size(); ++k) EXPECT_LT(sections[k - 1]->GetX(), sections[k]->GetX());
    // Each section point answers the section engine through its statics object.
    auto* statics = DynamicDowncast<CStatikkBetTverrKB>(sections.front()->GetStatikkObject());
    ASSERT_NE(statics, nullptr);
    // Only the first point of span 0 counts as a member end; in the other spans the first point is
    // at the face of an inner support.
    EXPECT_EQ(statics->IsAtMemberEnd(), i == 0);
    EXPECT_NE(statics->GetResult(RCG_LIST_STRESS), nullptr);
    EXPECT_EQ(sections.front()->GetList(TEK_LIST_SECTION_EXTREMES)->GetCount(), 4);
    EXPECT_NE(DynamicDowncast<CBTMinArmBjelkeKBRec>(sections.front()->GetList(BET_LIST_MINIMUM)->GetRecord(0)),
              nullptr);
  }
}

TEST(RcgModel, MinimumReinforcementOfABeamAndASlabByEN9211And9311) {
  // C30/37 (fctm 2.9 MPa), fyk 500 MPa, d = 0.9 h:
  // As,min = max(0.26 fctm/fyk b d, 0.0013 b d), As,max = 0.04 Ac.
  struct Case {
    int model;
    int kind;
    float asMin;
    float asMax;
  };
  // Beam 300 x 600: max(0.26 * 2.9 / 500 * 300 * 540, 0.0013 * 300 * 540) = 244.3; 0.04 * 180000 = 7200.
  // Slab 1000 x 200: max(0.26 * 2.9 / 500 * 1000 * 180, 0.0013 * 1000 * 180) = 271.4; 0.04 * 200000 = 8000.
  for (const Case c : {Case{1, BET_GEOM_RECTANGLE, 244.30f, 7200}, Case{2, BET_GEOM_SLAB, 271.44f, 8000}}) {
    SCOPED_TRACE(c.kind);
    Girder g(c.model);
    // CBetTGTvxRec is the common base of the concrete sections, so one pointer type serves both
    // the beam and the slab case.
    auto* geometry = g.AddSection<CBetTGTvxRec>(c.kind);
    ASSERT_NE(geometry, nullptr);
    if (c.kind == BET_GEOM_RECTANGLE) {
      geometry->SetFloat(300, kTyped, nullptr, CBRBjeTGTvxRec::colWidth);
      geometry->SetFloat(600, kTyped, nullptr, CBRBjeTGTvxRec::colHeight);
    } else {
      // Only the thickness is entered for the slab. The expected areas count on a width of 1000,
      // which gives Ac = 200000.
      geometry->SetFloat(200, kTyped, nullptr, CBDekkTGTvxRec::colThickness);
    }
    CBMatKBRec* material = g.run->GetConcreteMaterial();
    SetStrengthClass(material, 5);
    // The hand values rest on fctm 2.9, so a wrong strength class stops the test here and does not
    // show up later as a puzzling area.
    ASSERT_NEAR(material->GetFloat(CBMatEuroRec::colFctm), 2.9f, 0.01f);
    // The dimensions and the strength class must be set before this call, since the areas are
    // worked out from them. In both cases the fctm term governs: 0.26 * 2.9 / 500 = 0.001508 is
    // more than 0.0013.
    geometry->ComputeMinimumReinforcement(material);
    CTvxRecord* minimum = geometry->GetMinimumValues();
    ASSERT_NE(minimum, nullptr);
    EXPECT_TRUE(c.kind == BET_GEOM_SLAB ? DynamicDowncast<CMinArDekKBRec>(minimum) != nullptr
                                        : DynamicDowncast<CMinArBjeKBRec>(minimum) != nullptr);
    EXPECT_NEAR(minimum->GetFloat(0), c.asMin, 0.5f);
    // As,min is column 0 in both record kinds, but As,max is column 2 for a beam and column 1 for
    // a slab. Reading by number needs this branch.
    if (c.kind == BET_GEOM_RECTANGLE) {
      EXPECT_NEAR(minimum->GetFloat(2), c.asMax, 1.0f);
    } else {
      EXPECT_NEAR(minimum->GetFloat(1), c.asMax, 1.0f);
    }
  }
}

TEST(RcgModel, TheStirrupMinimumTakesTheSmallerEnteredDiameter) {
  Girder g(1);
  auto* geometry = g.AddSection<CBRBjeTGKBRec>(BET_GEOM_RECTANGLE);
  CTvxRecord* general = g.run->GetGeneralReinforcement();
  auto* stirrups = DynamicDowncast<CMinArBoyKBRec>(geometry->GetList(BET_LIST_BEAM_MIN_STIRRUPS)->GetRecord(0));
  ASSERT_NE(stirrups, nullptr);
  stirrups->SetDefaultCompressionBar();
  // No bars are entered yet, so the diameter comes from the general reinforcement, whose columns 0
  // and 1 hold the two candidates.
  EXPECT_FLOAT_EQ(stirrups->GetFloat(7), std::min(general->GetFloat(0), general->GetFloat(1)));
  g.AddSpan(5000);
  auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(g.run->GetTopBars()->Append(nullptr, 0, nullptr)));
  bar->StoreFloat(8, CKLArmSKBRec::colDiameter);
  // The default is asked for again after the bar is entered. The 8 of the top bar now takes the
  // place of the general diameters in column 7.
  stirrups->SetDefaultCompressionBar();
  EXPECT_FLOAT_EQ(stirrups->GetFloat(7), 8);
}

TEST(RcgModel, TheMinimumLayoutNeverAnswersForASpanThatIsGone) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(5000);
  g.AddSpan(4000);
  // The T-section comes after the spans, so both spans start out with the rectangle and the second
  // can be moved to another section later.
  auto* tee = g.AddSection<CBTBjeTGKBRec>(BET_GEOM_TEE);
  CMinArBjeKBInfo info;
  info.AttachSource(g.run);
  CTvxRecord* first = info.GetSubRecord(0, g.Span(0));
  ASSERT_NE(first, nullptr);
  // A rectangle shows no flange spacings.
  EXPECT_EQ(info.GetSubRecord(4, g.Span(0)), nullptr);
  // The second span gets the T-beam: the cache must not answer with the first span's record.
  g.run->GetSpans()->SetSpanGeometry(1, tee);
  // The same info object is asked again without being attached anew, so its cache still holds the
  // rectangle's record from the first span when this call is made.
  CTvxRecord* second = info.GetSubRecord(0, g.Span(1));
  EXPECT_NE(second, first);
  EXPECT_NE(DynamicDowncast<CMinArTBjeKBRec>(second), nullptr);
  // For a T-beam the flange spacings are shown from the same record as the main values, where the
  // rectangle gave null for part 4.
  EXPECT_EQ(info.GetSubRecord(4, g.Span(1)), second);
}

TEST(RcgModel, UnmetRequirementsAreListed) {
  Girder g(1);
  CMinMangelKBListe* list = g.run->GetRequirements();
  // The state is 1 while the list has no entries and drops to 0 with the first one, so the view
  // can tell a met design from one with unmet requirements.
  EXPECT_EQ(list->GetViewCalcState(nullptr), 1);
  // The arguments are the requirement number, the span, the position in the span and the value, in
  // the order in which the columns are read back below.
  EXPECT_EQ(list->AddRequirement(3856, 2, 1200, 402), 1);
  EXPECT_EQ(list->GetViewCalcState(nullptr), 0);
  CTvxRecord* entry = list->GetRecord(0);
  EXPECT_EQ(entry->GetInt(CEnkMinRec::colSpan), 2);
  EXPECT_FLOAT_EQ(entry->GetFloat(CEnkMinRec::colPosition), 1200);
  EXPECT_FLOAT_EQ(entry->GetFloat(CEnkMinRec::colValue), 402);
  CMinMangelKBInfo info;
  info.AttachSource(g.run);
  EXPECT_EQ(info.GetRowCount(), 1);
}

TEST(RcgModel, SpanPrintChoicesAndErrorTexts) {
  CDimFeltValgRec choice;
  // The record stands alone on the stack and belongs to no list, so its initial values have to be
  // set through its record info before the columns are read.
  choice.GetRecordInfo()->SetInitialValues(&choice);
  EXPECT_EQ(choice.GetInt(CDimFeltValgRec::colRequired), 1);
  EXPECT_EQ(choice.GetInt(CDimFeltValgRec::colSummary), 1);
  EXPECT_EQ(choice.GetInt(CDimFeltValgRec::colMoment), 0);
  const RcgErrorInfo info{3, 1234.4f, 402.6f, 35.2f, 0, 30};
  // Numbers are rounded to the nearest whole number and not cut off: 402.6 becomes 403 while
  // 1234.4 becomes 1234. A zero is written as 0 and not left blank.
  EXPECT_EQ(info.Texts(), (std::vector<std::string>{"3", "1234", "403", "35", "0", "30"}));
}

TEST(RcgModel, StandardNameAndWarningFollowTheAnnex) {
  Girder g(1);
  struct Case {
    int annex;
    const char* name;
    bool warning;
    const char* cover;  // the printed cover's name of the standard
  };
  for (const Case c :
       {Case{TEK_ANNEX_RECOMMENDED, "EN", true, "Eurocode EN 1990 og EN 1992 uten nasjonale tillegg"},
        Case{TEK_ANNEX_NORWEGIAN, "NS", false, "Norsk Standard NS-EN 1992 og NS-EN1990 med nasjonale tillegg NA:2008"},
        Case{TEK_ANNEX_SWEDISH, "SS-EN", false,
             "Svensk Standard SS-EN 1990 og SS-EN 1992 med svenske nasjonale tillegg NA:2007"}}) {
    g.run->StoreInt(c.annex, CStatBjelkTvxRec::colNationalAnnex);
    EXPECT_EQ(g.run->GetStandardName(), c.name);
    std::string cover;
    g.run->GetNormDisplayName(cover);
    EXPECT_EQ(cover, c.cover);
    // The title starts with some text so that an empty one in the Norwegian and Swedish cases can
    // only come from the call clearing it.
    std::string title = "x";
    g.run->GetExtraTitle(title);
    EXPECT_EQ(title.empty(), !c.warning);
  }
}

TEST(RcgModel, AWrittenAnnexColumnRecreatesTheAnnexObject) {
  Girder g(1);
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  ASSERT_NE(material, nullptr);
  // A pasted row writes the column with the after-change flag and nothing else.
  const int other = DynamicDowncast<CBetNasjonalNorwegian>(material->GetNationalAnnex()) ? 0 : 1;
  material->SetInt(other, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CLIPBOARD, nullptr, CBMatEuroRec::colAnnex);
  // The annex object is fetched again after the write, because the one seen before belongs to the
  // old column value.
  EXPECT_EQ(DynamicDowncast<CBetNasjonalNorwegian>(material->GetNationalAnnex()) != nullptr, other == 1);
}

TEST(RcgModel, ASectionOfAnotherKindTakesWhatTheKindsShare) {
  Girder g(1);
  auto* rectangle = g.AddSection<CBRBjeTGKBRec>(BET_GEOM_RECTANGLE);
  rectangle->StoreString("B1", CTGeomTvxRec::colName);
  rectangle->SetFloat(250, kTyped, nullptr, CBRBjeTGTvxRec::colWidth);
  rectangle->SetFloat(700, kTyped, nullptr, CBRBjeTGTvxRec::colHeight);
  // A rectangle made a T-beam keeps its width and height as web and height.
  auto* tee = DynamicDowncast<CBTBjeTGKBRec>(rectangle->ChangeTypeColumn(BET_GEOM_TEE, CTGeomTvxRec::colType));
  ASSERT_NE(tee, nullptr);
  EXPECT_EQ(tee->GetString(CTGeomTvxRec::colName), "B1");
  EXPECT_FLOAT_EQ(tee->GetFloat(CBTBjeTGTvxRec::colWeb), 250);
  EXPECT_FLOAT_EQ(tee->GetFloat(CBTBjeTGTvxRec::colHeight), 700);
  // The web alone over the full height gives 250 * 700 = 175000, and flanges can only add to that.
  EXPECT_GE(tee->GetArea(), 250.0f * 700.0f);

  // A slab made a rectangle takes only the name and the shared columns 0-9.
  Girder s(2);
  auto* slab = s.AddSection<CBDekkTGKBRec>(BET_GEOM_SLAB);
  slab->StoreString("D1", CTGeomTvxRec::colName);
  slab->SetFloat(250, kTyped, nullptr, CBDekkTGTvxRec::colThickness);
  // This goes through the model switch and not through ChangeTypeColumn, so the second way of
  // converting a section is covered too.
  s.run->SetModelType(1);
  auto* beam = DynamicDowncast<CBRBjeTGKBRec>(s.run->GetGeometries()->GetRecord(0));
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->GetString(CTGeomTvxRec::colName), "D1");
  // 250 was the thickness of the slab and must not turn up as the width of the beam.
  EXPECT_NE(beam->GetFloat(CBRBjeTGTvxRec::colWidth), 250.0f);
}

TEST(RcgModel, ConcreteEnvelopesOfTheQuasiPermanentAndFrequentCombinations) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  CBeamBuilder builder(g.run);
  builder.UniformBeam(2, 5000, 10);
  CLastTvxRec* loadCase = DynamicDowncast<CLastTvxRec>(g.run->GetLoadCases()->GetRecord(0));
  // Equal upper and lower factors leave the load no range to vary in, so the envelope is a plain
  // multiple of the load case. Both combinations must be in place before the statics are
  // calculated.
  CBeamBuilder::AddRow(builder.AddCombination(TEK_COMB_QUASI_PERMANENT, "QP"), loadCase,
                       {.gammaMax = 0.5f, .gammaMin = 0.5f});
  CBeamBuilder::AddRow(builder.AddCombination(TEK_COMB_FREQUENT, "F"), loadCase, {.gammaMax = 0.8f, .gammaMin = 0.8f});
  ASSERT_TRUE(g.run->HasQuasiPermanentCombination());
  ASSERT_NE(g.CalculateStatics() & 2, 0);
  auto* section = static_cast<CTvxTverrElem*>(g.Span(0)->GetSections()->GetRecord(2));
  // The extremes of one section point are kept per kind of limit state: the ultimate one by its
  // constant, the quasi-permanent as 2 and the frequent as 3.
  CTExtrBDSnittRec* uls = section->FindExtremeRecord(TEK_EXTREME_ULS);
  CTExtrBDSnittRec* quasi = section->FindExtremeRecord(2);
  CTExtrBDSnittRec* frequent = section->FindExtremeRecord(3);
  ASSERT_NE(quasi, nullptr);
  ASSERT_NE(frequent, nullptr);
  // The moments scale with the combination factors of the one load case.
  const float m = uls->GetFloat(5);
  // A moment near zero would make both comparisons below pass without proving anything. The
  // tolerance is one per cent of it: with m = -20 the quasi-permanent moment must be -10 within
  // 0.2.
  ASSERT_LT(m, -1.0f);
  EXPECT_NEAR(quasi->GetFloat(5), 0.5f * m, 0.01f * std::fabs(m));
  EXPECT_NEAR(frequent->GetFloat(5), 0.8f * m, 0.01f * std::fabs(m));
}

TEST(RcgModel, TheStressStrainDiagramScalesToTheCreepStrains) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  SetStrengthClass(material, 5);
  // The strain and stress tables read below are filled by this call, so it has to come after the
  // strength class is set.
  ASSERT_TRUE(material->ComputeDiagramTables());
  // Point 0 is the origin; the last the ultimate strain of the curve.
  EXPECT_EQ(material->m_eps[0], 0.0f);
  // The ultimate strain has its own column for each curve, so the chosen curve decides which one
  // the last table point is compared with.
  const bool curve1 = material->GetInt(CBMatEuroRec::colCurve) == 1;
  const float epsCu =
      material->GetFloat(curve1 ? static_cast<int>(CBMatEuroRec::colEpsCu1) : static_cast<int>(CBMatTvxRec::colEpsCu2));
  // The column is in per mille and the table is a plain ratio: -3.5 in the column is -0.0035 in
  // the table.
  EXPECT_NEAR(material->m_eps[20], epsCu / 1000, 1e-6f);
  // The characteristic curve reaches beyond the design curve; creep stretches the strains.
  float sigMean = 0, sigDesign = 0;
  for (int i = 0; i < CBMatKBRec::kDiagramPoints; ++i) {
    // Compression is negative in these tables, so the smallest value is the highest compressive
    // stress, and a strain stretched by creep is a smaller number than the one without creep.
    sigMean = std::min(sigMean, material->m_sigMean[i]);
    sigDesign = std::min(sigDesign, material->m_sigDesign[i]);
    EXPECT_LE(material->m_epsCreep[i], material->m_eps[i] + 1e-9f);
  }
  EXPECT_LT(sigMean, sigDesign);

  ::testing::NiceMock<MockDrawing> drawing;
  // The expectations must be set before DrawDiagram runs. Once Polyline has expectations, a call
  // with a different point count fails the test even on a nice mock.
  EXPECT_CALL(drawing, Polyline(::testing::_, CBMatKBRec::kDiagramPoints)).Times(4);
  EXPECT_CALL(drawing, Polyline(::testing::_, 3)).Times(2);
  using ::testing::_;
  // gmock tries the newest matching expectation first, so this general one has to come before the
  // one for MPa. In the other order it would swallow those two labels, and their count would fail.
  EXPECT_CALL(drawing, ArrowLineText(_, _, _, _, _, _)).Times(::testing::AnyNumber());
  EXPECT_CALL(drawing,
              ArrowLineText(::testing::_, ::testing::_, ::testing::_, ::testing::_, ::testing::StrEq("MPa"), 256))
      .Times(2);
  material->DrawDiagram(drawing, 4, nullptr);
  float epsMax = 0;
  for (int i = 0; i < CBMatKBRec::kDiagramPoints; ++i) epsMax = std::max(epsMax, -1000 * material->m_epsCreep[i]);
  // The scale is mean strength over the largest creep strain in per mille. An fcm of 38 with a
  // largest strain of 10 would give 3.8.
  EXPECT_NEAR(material->GetDiagramScale(), material->GetFloat(CBMatEuroRec::colFcm) / epsMax, 1e-3f);
}

// A cross-section that spans use goes only when the user agrees to delete
// those spans with it; Cancel keeps both, an unused one goes without a word.
TEST(RcgModel, DeletingAUsedCrossSectionAsksFirst) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  g.AddSpan(5000);
  CTvxRecordList* geometries = g.run->GetGeometries();
  // This section is added after both spans, so no span uses it and it can be deleted without a
  // question.
  CTGeomTvxRec* spare = g.AddSection(BET_GEOM_TEE);
  ASSERT_EQ(geometries->GetCount(), 2);
  // The question names the spans that would go with it.
  const std::string question = TvxLoadString(IDS_BEAM_SECTION_IN_USE) + "\n\nFelt: 1, 2";
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(question, IDCANCEL);
    // The position and the index passed here both name the same record. A refused deletion returns
    // false, and neither the sections nor the spans may have changed.
    EXPECT_FALSE(geometries->RemoveRecordAt(geometries->FindIndex(0), 0, 0, nullptr));
    EXPECT_EQ(geometries->GetCount(), 2);
    EXPECT_EQ(g.run->GetSpans()->GetCount(), 2);
    // Nothing pending means the question was really asked; a deletion that failed silently would
    // leave the scripted answer unused.
    EXPECT_EQ(boxes.Pending(), 0u);
  }
  {
    // No text is scripted here, because deleting the unused section must not bring up a message
    // box.
    tvxtest::ScriptedMessageBox none;
    const int index = geometries->IndexOf(spare);
    EXPECT_TRUE(geometries->RemoveRecordAt(geometries->FindIndex(index), index, 0, nullptr));
    EXPECT_EQ(geometries->GetCount(), 1);
  }
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(question, IDYES);
  EXPECT_TRUE(geometries->RemoveRecordAt(geometries->FindIndex(0), 0, 0, nullptr));
  EXPECT_EQ(geometries->GetCount(), 0);
  // Agreeing removes the section together with both spans that used it, so no span is left
  // pointing at a deleted section.
  EXPECT_EQ(g.run->GetSpans()->GetCount(), 0);
}
