// The beam run record: its lists and columns, the annex object following the
// annex column, the standard's name, the clipboard format names, the column
// formats it gives child records, and the printout contents that follow the
// spans and combinations.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/records/change_view.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "tests/statics/beam_fixture.h"

using beamfix::BeamModel;

// Each id must lead to a list and that list back to the same id, so lookups in both directions
// agree for all eleven.
TEST(BeamRunRecord, OwnsTheElevenModelLists) {
  BeamModel m;
  for (int id : {TEK_LIST_CALC_REQUEST, TEK_LIST_OUTPUT_CONTENTS, TEK_LIST_MATERIALS, TEK_LIST_GEOMETRIES,
                 TEK_LIST_MEMBERS, TEK_LIST_NODES, TEK_LIST_COLUMN_SUPPORTS, TEK_LIST_LOAD_CASES, TEK_LIST_COMBINATIONS,
                 TEK_LIST_SCRATCH_LOAD_CASES, TEK_LIST_SCRATCH_COMBINATIONS}) {
    CTvxRecordList* list = m.run->GetModelList(id);
    // Fatal, because the next lines call methods on the list. The id is printed so that a failure
    // tells which list is missing.
    ASSERT_NE(list, nullptr) << id;
    EXPECT_TRUE(list->IsOwned()) << id;
    EXPECT_EQ(m.run->GetListId(list), id);
  }
  EXPECT_NE(m.run->GetSpans(), nullptr);
  EXPECT_NE(m.run->GetNodes(), nullptr);
  EXPECT_NE(m.run->GetGeometries(), nullptr);
  EXPECT_NE(m.run->GetColumnGeometries(), nullptr);
  EXPECT_NE(m.run->GetLoadCases(), nullptr);
  // FromObject works as a checked cast: it returns the run record itself and null for an object of
  // another kind, such as the span list.
  EXPECT_EQ(CStatBjelkTvxRec::FromObject(m.run), m.run);
  EXPECT_EQ(CStatBjelkTvxRec::FromObject(m.run->GetSpans()), nullptr);
}

TEST(BeamRunRecord, ColumnDefaults) {
  BeamModel m;
  EXPECT_EQ(m.run->GetIntInitialValue(CStatBjelkTvxRec::colSetting), 3);
  EXPECT_EQ(m.run->GetIntInitialValue(CStatBjelkTvxRec::colNationalAnnex), TEK_ANNEX_NORWEGIAN);
  // The mask leaves only the selector flag, so other flags on the column do not affect the test.
  EXPECT_EQ(m.run->GetColumnFlags(CStatBjelkTvxRec::colModelType) & TVX_CF_TYPE_SELECTOR, TVX_CF_TYPE_SELECTOR);
  // The texts of the model types lie in a row from 5073, so the model type itself is the offset.
  // Changing the values of the types would pick other texts.
  EXPECT_EQ(TvxLoadString(5073 + BEAM_MODEL_CONCRETE_BEAM), "Dimensjonering av betongbjelke");
}

TEST(BeamRunRecord, SettingTheModelTypeRenewsRequestPrintoutAndMaterial) {
  BeamModel m;
  m.AppendSpan(5000);
  // The choice made by the appended span marks the old printout record. If it is gone after the
  // change of type, the record has been replaced.
  ASSERT_EQ(m.run->GetPrintoutContents()->GetSpanChoices()->GetCount(), 1);
  // Three lists are renewed, each with exactly one record, while the beam is left alone: the span
  // keeps both its nodes. The new printout record therefore has no choices, although a span
  // exists.
  m.run->SetModelType(BEAM_MODEL_CONCRETE_BEAM);
  EXPECT_EQ(m.run->GetModelType(), BEAM_MODEL_CONCRETE_BEAM);
  EXPECT_EQ(m.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetCount(), 1);
  EXPECT_EQ(m.run->GetModelList(TEK_LIST_OUTPUT_CONTENTS)->GetCount(), 1);
  // A fresh printout-contents record with an empty selection.
  EXPECT_EQ(m.run->GetPrintoutContents()->GetSpanChoices()->GetCount(), 0);
  EXPECT_EQ(m.run->GetMaterials()->GetCount(), 1);
  EXPECT_EQ(m.NodeCount(), 2);
}

TEST(BeamRunRecord, TheAnnexObjectFollowsTheAnnexColumn) {
  BeamModel m;
  // A new run starts with the Norwegian annex, so its object must be of that class before anything
  // is set.
  EXPECT_NE(DynamicDowncast<CTekNasjonalNorwegian>(m.run->GetNationalAnnexObject()), nullptr);
  m.run->SetNationalAnnex(TEK_ANNEX_SWEDISH, 0);
  EXPECT_EQ(m.run->GetNationalAnnex(), TEK_ANNEX_SWEDISH);
  EXPECT_EQ(DynamicDowncast<CTekNasjonalNorwegian>(m.run->GetNationalAnnexObject()), nullptr);
  // For the Swedish annex there is still an object, only not a Norwegian one, so code that uses it
  // has something to call.
  EXPECT_NE(m.run->GetNationalAnnexObject(), nullptr);
  // A confirmed edit switches it, and so does undoing the edit.
  m.doc.GetUndoList()->BeginAction(27446);
  // The edit lies between BeginAction and EndAction, so it makes up one step that Undo can take
  // back.
  m.run->SetInt(TEK_ANNEX_NORWEGIAN, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr,
                CStatBjelkTvxRec::colNationalAnnex);
  m.doc.GetUndoList()->EndAction();
  EXPECT_NE(DynamicDowncast<CTekNasjonalNorwegian>(m.run->GetNationalAnnexObject()), nullptr);
  // Undo restores the column, and the object has to be exchanged with it. Otherwise the run would
  // name one annex and compute with another.
  m.doc.GetUndoList()->Undo();
  EXPECT_EQ(m.run->GetNationalAnnex(), TEK_ANNEX_SWEDISH);
  EXPECT_EQ(DynamicDowncast<CTekNasjonalNorwegian>(m.run->GetNationalAnnexObject()), nullptr);
}

TEST(BeamRunRecord, ALoadedDocumentGetsTheAnnexObjectOfItsColumn) {
  BeamModel m;
  // StoreInt changes the column but not the object, which leaves the two out of step. The ASSERT
  // confirms this, since the test would prove nothing if they already agreed.
  m.run->StoreInt(TEK_ANNEX_RECOMMENDED, CStatBjelkTvxRec::colNationalAnnex);
  ASSERT_NE(DynamicDowncast<CTekNasjonalNorwegian>(m.run->GetNationalAnnexObject()), nullptr);
  // OnUpdate(true) brings the object into line with the column. It is tried in both directions,
  // away from the Norwegian class and back to it.
  m.run->OnUpdate(true);
  EXPECT_EQ(DynamicDowncast<CTekNasjonalNorwegian>(m.run->GetNationalAnnexObject()), nullptr);
  m.run->StoreInt(TEK_ANNEX_NORWEGIAN, CStatBjelkTvxRec::colNationalAnnex);
  m.run->OnUpdate(true);
  EXPECT_NE(DynamicDowncast<CTekNasjonalNorwegian>(m.run->GetNationalAnnexObject()), nullptr);
}

TEST(BeamRunRecord, TheStandardNameIsTheSecondLineOfTheAnnexText) {
  BeamModel m;
  m.run->SetNationalAnnex(TEK_ANNEX_RECOMMENDED, 0);
  EXPECT_EQ(m.run->GetStandardName(), "Eurocode EN 1990 uten nasjonale tillegg");
  std::string shown;
  m.run->GetNormDisplayName(shown);
  EXPECT_EQ(shown, m.run->GetStandardName());
  // An annex value without a text gives an empty name.
  m.run->SetNationalAnnex(7, 0);
  EXPECT_EQ(m.run->GetStandardName(), "");
}

// The Swedish choice (only stored files carry it) computes with the
// recommended values; what the printout and the views name must be what was
// applied, while the stored choice stays as it was.
TEST(BeamRunRecord, TheSwedishChoiceIsNamedByTheRecommendedValuesItApplies) {
  BeamModel m;
  m.run->SetNationalAnnex(TEK_ANNEX_SWEDISH, 0);
  EXPECT_EQ(m.run->GetNationalAnnex(), TEK_ANNEX_SWEDISH);
  EXPECT_EQ(DynamicDowncast<CTekNasjonalNorwegian>(m.run->GetNationalAnnexObject()), nullptr);
  // This is the same text that TEK_ANNEX_RECOMMENDED gives in the test above, although
  // GetNationalAnnex still answers with the Swedish choice.
  EXPECT_EQ(m.run->GetStandardName(), "Eurocode EN 1990 uten nasjonale tillegg");
  std::string shown;
  m.run->GetNormDisplayName(shown);
  EXPECT_EQ(shown, "Eurocode EN 1990 uten nasjonale tillegg");
}

TEST(BeamRunRecord, AFileNewerThanTheProgramIsRefusedAndOldFilesLackTheSetting) {
  BeamModel m;
  // The data version belongs to the application object, which all tests in the process share, so
  // it is put back to 0 at the end. The checks in between are EXPECT and not ASSERT, so a failure
  // cannot skip that last line.
  TvxDocumentApp().m_nDataVersion = 620;
  DWORD flags = 0;
  m.doc.SetFileVersion(616);
  // A file older than the program's 620 is accepted, and the call also reports through flags,
  // where bit 0x2 must be set.
  EXPECT_TRUE(m.run->IsLoadableVersion(flags));
  EXPECT_NE(flags & 0x2, 0u);
  // Files store the setting column from version 617 on. For 616 it must count as absent, or
  // reading would expect a value that is not in the file.
  EXPECT_FALSE(m.run->IsColumnStored(CStatBjelkTvxRec::colSetting));
  m.doc.SetFileVersion(617);
  EXPECT_TRUE(m.run->IsColumnStored(CStatBjelkTvxRec::colSetting));
  m.doc.SetFileVersion(621);
  // Cleared so that nothing from the first call carries over. Version 621 is one above the
  // program's 620 and is refused.
  flags = 0;
  EXPECT_FALSE(m.run->IsLoadableVersion(flags));
  TvxDocumentApp().m_nDataVersion = 0;
}

TEST(BeamClipboardFormats, TheTenNamesInTheirOrder) {
  // Programs that exchange data through a named clipboard format must spell the name alike, so
  // these texts are fixed byte by byte. The escapes are the two UTF-8 bytes of one letter; the y
  // after them is no hex digit, so the escape ends there.
  const char* expected[] = {
      "HVNW RoriRuzez Materialdata",
      "HVNW RoriRuzez Hovedgeometri",
      "HVNW RoriRuzez Alle Tverrsnittsgeometrier",
      "HVNW RoriRuzez En Tverrsnittsgeometri",
      "HVNW RoriRuzez Alle S\xc3\xb8ylegeometrier",
      "HVNW RoriRuzez En S\xc3\xb8ylegeometri",
      "HVNW RoriRuzez Alle Lasttilfeller",
      "HVNW RoriRuzez Et Lasttilfelle",
      "HVNW-EU RoriRuzez Alle Kombinasjoner",
      "HVNW-EU RoriRuzez En Kombinasjon",
  };
  const auto& names = BeamClipboardFormatNames();
  // The size is settled first, because the loop runs over the names and would otherwise read past
  // the ten expected ones.
  ASSERT_EQ(names.size(), 10u);
  for (size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(names[i], expected[i]) << i;
}

TEST(BeamClipboardFormats, TheRunRecordAnswersTheAllFormatsItWasGiven) {
  BeamModel m;
  // The ids are kept outside the model, and the run record only looks them up. That is why they
  // are set back to 0 below, where later tests would otherwise find them.
  BeamSetClipboardFormatId(BEAM_CF_ALL_SECTIONS, 0xC101);
  BeamSetClipboardFormatId(BEAM_CF_ALL_COLUMNS, 0xC105);
  EXPECT_EQ(m.run->GetClipboardFormat(), 0xC101u);
  EXPECT_EQ(m.run->GetColumnClipboardFormat(), 0xC105u);
  BeamSetClipboardFormatId(BEAM_CF_ALL_SECTIONS, 0);
  BeamSetClipboardFormatId(BEAM_CF_ALL_COLUMNS, 0);
  // BEAM_CF_COUNT is one past the last format, and asking for it gives 0 instead of reading
  // outside the ids.
  EXPECT_EQ(BeamGetClipboardFormatId(BEAM_CF_COUNT), 0u);
}

TEST(BeamColumnFormats, SingleLoadsGetTheBeamFormatsAndLimits) {
  BeamModel m;
  CStavTvxElem* span = m.AppendSpan(5000);
  CEnkLastKBRec* load = BeamModel::AppendLoad(m.AppendLoadCase(), BEAM_LOAD_TRAPEZOID, span, 0, 100, 1, 2);
  // The formats are asked of the load, but the run record supplies them, so the load has to be
  // part of a load case in the model.
  EXPECT_EQ(load->GetColumnFormat(CEnkLastTvxRec::colX1), "%.0f");
  EXPECT_EQ(load->GetColumnFormat(CEnkLastTvxRec::colValue1), "%.1f");
  CTvxColInfo* x1 = load->GetColInfo(CEnkLastTvxRec::colX1);
  EXPECT_EQ(x1->GetFlags(), 26);
  EXPECT_FLOAT_EQ(x1->GetFloatUserMax(), 99000.0f);
  CTvxColInfo* q = load->GetColInfo(CEnkLastTvxRec::colValue2);
  EXPECT_EQ(q->GetFlags(), 24);
  // The range is symmetric about 0, so a load may also act in the opposite direction.
  EXPECT_FLOAT_EQ(q->GetFloatUserMin(), -9000.0f);
  EXPECT_FLOAT_EQ(q->GetFloatUserMax(), 9000.0f);
  EXPECT_EQ(load->GetIntInitialValue(CEnkLastTvxRec::colInt2), 1);
  EXPECT_EQ(load->GetIntInitialValue(CEnkLastTvxRec::colInt3), 1);
}

// The ticks of the extremes' span choices and of the first combination's.
std::pair<std::vector<bool>, std::vector<bool>> SpanTicks(CStaBjeUtsRec* contents) {
  // The cast gives null when there is no combination choice to read. The line below then passes
  // null on instead of calling a method on it.
  auto* choice = DynamicDowncast<CKombValgRec>(contents->GetCombinationChoices()->GetRecord(0));
  return {BeamTickedSpans(contents->GetSpanChoices()), BeamTickedSpans(choice ? choice->GetSpanChoices() : nullptr)};
}

TEST(BeamPrintoutContents, SpanChoicesFollowTheSpansForExtremesAndCombinations) {
  BeamModel m;
  // The same record is read after each edit, so the choices must change in place as spans come and
  // go.
  CStaBjeUtsRec* contents = m.run->GetPrintoutContents();
  m.AppendSpan(5000);
  m.run->GetCombinations()->Append(nullptr, 0, nullptr);
  // A combination choice made after the span gets one unticked choice per span.
  EXPECT_EQ(SpanTicks(contents), std::make_pair(std::vector<bool>{true}, std::vector<bool>{false}));
  // Appended: ticked for the extremes, unticked for the combination.
  m.AppendSpan(4000);
  // The rule for an appended span differs between the two lists: ticked for the extremes, unticked
  // for the combination.
  EXPECT_EQ(SpanTicks(contents), std::make_pair(std::vector<bool>{true, true}, std::vector<bool>{false, false}));
  // Inserted before an existing span: ticked in both.
  m.run->GetSpans()->InsertBeforeIndex(1, nullptr, 0, nullptr);
  // The new choice must land at index 1, the same place as its span. The combination's ticks go
  // from false, false to false, true, false.
  EXPECT_EQ(SpanTicks(contents),
            std::make_pair(std::vector<bool>{true, true, true}, std::vector<bool>{false, true, false}));
  m.run->GetSpans()->RemoveAt(0, 0, nullptr);
  // The first choice goes with the first span in both lists. What is left of false, true, false is
  // true, false, so the tick stays with the inserted span.
  EXPECT_EQ(SpanTicks(contents), std::make_pair(std::vector<bool>{true, true}, std::vector<bool>{true, false}));
}

TEST(BeamPrintoutContents, CombinationChoicesFollowTheCombinations) {
  BeamModel m;
  CStaBjeUtsRec* contents = m.run->GetPrintoutContents();
  CTvxRecordList* combinations = m.run->GetCombinations();
  TvxPosition pos = combinations->Append(nullptr, 0, nullptr);
  auto* first = static_cast<CKombTvxRec*>(CTvxRecordList::GetAt(pos));
  combinations->Append(nullptr, 0, nullptr);
  // Each combination adds one choice, in the same order, and the choice points at its combination.
  ASSERT_EQ(contents->GetCombinationChoices()->GetCount(), 2);
  EXPECT_EQ(contents->GetCombinationChoices()->GetRecord(0)->GetPtr(CKombValgRec::colCombination), first);
  EXPECT_NE(contents->FindCombinationChoice(first), nullptr);
  combinations->RemoveIndex(0, 0, nullptr);
  ASSERT_EQ(contents->GetCombinationChoices()->GetCount(), 1);
  // The pointer to the removed combination is only compared here, not followed. The choice that
  // remains must belong to the second combination.
  EXPECT_NE(contents->GetCombinationChoices()->GetRecord(0)->GetPtr(CKombValgRec::colCombination), first);
  m.run->ClearCombinations();
  EXPECT_EQ(contents->GetCombinationChoices()->GetCount(), 0);
}

// What a new printout holds: everything but the combination figures and the
// two stored columns; choices for single combinations start unticked.
TEST(BeamPrintoutContents, DefaultsOfTheOptions) {
  BeamModel m;
  CStaBjeUtsRec* contents = m.run->GetPrintoutContents();
  // The loop covers every column by number, so an option added later must start at 1 or be named
  // here as an exception.
  for (int column = 0; column < CStaBjeUtsRec::kColumnCount; ++column) {
    if (column == CStaBjeUtsRec::colStoredCombination) continue;
    const bool off = column == CStaBjeUtsRec::colCombinationFigures || column == CStaBjeUtsRec::colStored11;
    EXPECT_EQ(contents->GetInt(column), off ? 0 : 1) << "column " << column;
  }
  m.run->GetCombinations()->Append(nullptr, 0, nullptr);
  CTvxRecord* choice = contents->GetCombinationChoices()->GetRecord(0);
  // The options are taken as a run of consecutive column numbers from the first to the last, so
  // their order in CKombValgRec matters to this loop.
  for (int column = CKombValgRec::colSummary; column <= CKombValgRec::colDeflectionCurves; ++column)
    EXPECT_EQ(choice->GetInt(column), 0) << "column " << column;
  EXPECT_FALSE(contents->HasCombinationFigures(0));
  // One ticked option is enough to make the combination count as having figures.
  choice->StoreBool(1, CKombValgRec::colDeflectionCurves);
  EXPECT_TRUE(contents->HasCombinationFigures(0));
}

TEST(BeamRunRecord, TheOnlySectionKindOfTheStaticsIsGeneral) {
  BeamModel m;
  std::vector<std::pair<int, std::string>> kinds;
  m.run->FillSectionKinds(kinds);
  // Fatal, since the lines below read the first entry.
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(kinds[0].first, 0);
  EXPECT_EQ(kinds[0].second, "Generell");
}

TEST(BeamTreeImages, FollowTheChecksAndTheCalculatedState) {
  BeamModel m;
  m.AppendGeometry();
  CStavTvxElem* span = m.AppendSpan(5000);
  m.AppendSpan(4000);
  // Gets the view with the given index from the source and asks which state its image should show.
  // An index means something different for each source.
  auto image = [](CTvxDataSource* source, int index) {
    return source->GetViewCalcState(source->GetChangeView(index, false));
  };
  // Without load cases and combinations the full check fails.
  EXPECT_EQ(image(m.run, 0), 0);
  EXPECT_EQ(image(m.run, 1), 0);
  CLastKBRec* loadCase = m.AppendLoadCase();
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_UNIFORM, span, 0, 0, 10);
  TvxPosition pos = m.run->GetCombinations()->Append(nullptr, 0, nullptr);
  auto* combination = static_cast<CKombTvxRec*>(CTvxRecordList::GetAt(pos));
  // The combination needs content as well: a row that points at the load case, with a factor for
  // each of the two limits. With the load case and this row in place, the images below turn from 0
  // to 1.
  CTvxRecord* row = CTvxRecordList::GetAt(combination->GetRows()->Append(nullptr, 0, nullptr));
  row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  row->StoreFloat(1.35f, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(1.0f, CEnkKombTvxRec::colGammaMin);
  EXPECT_EQ(image(m.run, 0), 1);
  EXPECT_EQ(image(m.run, 1), 1);
  EXPECT_EQ(image(m.run->GetSpans(), 0), 1);
  EXPECT_EQ(image(m.run->GetNodes(), 0), 1);
  EXPECT_EQ(m.run->GetGeometries()->GetCalcState(), 1);
  EXPECT_EQ(m.run->GetMaterial()->GetCalcState(), 1);
  EXPECT_EQ(m.run->GetLoadCases()->GetCalcState(), 1);
  // Calculated state: statics only, then statics and deflections.
  m.doc.SetCalcState(2);
  // This view of the run shows the calculated state of the document directly, 2 here and 6 further
  // down.
  EXPECT_EQ(image(m.run, 2), 2);
  EXPECT_NE(image(m.run->GetSpans(), 1), 0);
  // Spans have one view that is filled by state 2 and another that stays at 0 until state 6, so an
  // image does not promise results that have not been calculated.
  EXPECT_EQ(image(m.run->GetSpans(), 2), 0);
  EXPECT_NE(image(m.run->GetNodes(), 1), 0);
  m.doc.SetCalcState(6);
  EXPECT_EQ(image(m.run, 2), 6);
  EXPECT_NE(image(m.run->GetSpans(), 2), 0);
  // A load off its span fails the load-case check.
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_POINT, span, 7000, 0, 10);
  // The point load stands at 7000 on a span of 5000, which is 2000 beyond its end. One such load
  // fails the whole list of load cases, and view 1 of the run goes back to 0 with it, even though
  // a calculated state has been set.
  EXPECT_EQ(m.run->GetLoadCases()->GetCalcState(), 0);
  EXPECT_EQ(image(m.run, 1), 0);
  // The tree owns the nodes it asks for; here the test stands in for it.
  for (CTvxDataSource* source : {static_cast<CTvxDataSource*>(m.run), static_cast<CTvxDataSource*>(m.run->GetSpans()),
                                 static_cast<CTvxDataSource*>(m.run->GetNodes())})
    source->ReleaseChangeViews(true);
}
