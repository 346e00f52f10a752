// The beam model read back from its stored form: the chain of spans and
// supports, the column pointers, the load kinds, the self-weight case, the
// printout selection and the annex object come back as they were.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/support/record_archive_util.h"
#include "tests/statics/beam_fixture.h"

using beamfix::BeamModel;

namespace {

using VersionScope = tvxtest::DataVersionScope;
using tvxtest::StoreRecordTree;

CStatBjelkTvxRec* Reload(BeamModel& m, const std::vector<BYTE>& bytes) {
  m.run = tvxtest::ReloadRecordTree<CStatBjelkTvxRec>(m.doc, bytes);
  return m.run;
}

}  // namespace

TEST(BeamArchive, TheModelComesBackWhole) {
  VersionScope version(620);
  BeamModel m;
  m.doc.SetFileVersion(620);
  m.AppendGeometry();
  m.AppendSpan(5000);
  m.AppendSpan(4000);
  CSoylOpplTvxElem* column = m.AppendColumn();
  m.Node(1)->StoreInt(BEAM_SUPPORT_COLUMN_BELOW, CKnuteOpplKBElem::colType);
  m.Node(1)->StorePtr(column, CKnuteOpplKBElem::colColumnBelow);
  CLastKBRec* loadCase = m.AppendLoadCase();
  loadCase->StoreInt(3, CLastKBRec::colCategory);
  BeamModel::AppendLoad(loadCase, BEAM_LOAD_POINT, m.Span(1), 1500, 0, 25);
  ASSERT_EQ(m.run->GetLoadCases()->CreateSelfWeightCase(), 1);
  m.run->SetNationalAnnex(TEK_ANNEX_RECOMMENDED, 0);
  // Printout choices: the figures of the combinations, no span-0 extremes,
  // and the reactions of a combination with its second span.
  CStaBjeUtsRec* contents = m.run->GetPrintoutContents();
  contents->StoreBool(1, CStaBjeUtsRec::colCombinationFigures);
  contents->GetSpanChoices()->GetRecord(0)->StoreBool(0, CFeltValgRec::colPrint);
  m.run->GetCombinations()->Append(nullptr, 0, nullptr);
  auto* choice = DynamicDowncast<CKombValgRec>(contents->GetCombinationChoices()->GetRecord(0));
  ASSERT_NE(choice, nullptr);
  choice->StoreBool(1, CKombValgRec::colReactions);
  choice->GetSpanChoices()->GetRecord(1)->StoreBool(1, CFeltValgRec::colPrint);
  const std::vector<BYTE> bytes = StoreRecordTree(*m.run, m.doc);

  CStatBjelkTvxRec* run = Reload(m, bytes);
  ASSERT_EQ(m.SpanCount(), 2);
  ASSERT_EQ(m.NodeCount(), 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m.Span(i)->GetStartNode(), m.Node(i));
    EXPECT_EQ(m.Span(i)->GetEndNode(), m.Node(i + 1));
    EXPECT_EQ(m.Node(i)->GetSpanRight(), m.Span(i));
  }
  EXPECT_FLOAT_EQ(m.Node(2)->m_x, 9000.0f);
  EXPECT_EQ(m.Node(1)->GetColumnBelow(), run->GetColumnGeometries()->GetRecord(0));
  ASSERT_EQ(run->GetLoadCases()->GetCount(), 2);
  auto* restored = DynamicDowncast<CLastKBRec>(run->GetLoadCases()->GetRecord(0));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetCategory(), 3);
  auto* point = DynamicDowncast<CPunktLastKBRec>(restored->GetLoads()->GetRecord(0));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetMember(), m.Span(1));
  EXPECT_FLOAT_EQ(point->m_value1, 25.0f);
  CEgenLastKBRec* selfWeight = run->GetLoadCases()->FindSelfWeightCase();
  ASSERT_NE(selfWeight, nullptr);
  EXPECT_EQ(selfWeight->GetLoads()->GetCount(), 2);
  CStaBjeUtsRec* restoredContents = run->GetPrintoutContents();
  EXPECT_EQ(BeamTickedSpans(restoredContents->GetSpanChoices()), (std::vector<bool>{false, true}));
  EXPECT_EQ(restoredContents->GetInt(CStaBjeUtsRec::colCombinationFigures), 1);
  auto* restoredChoice = DynamicDowncast<CKombValgRec>(restoredContents->GetCombinationChoices()->GetRecord(0));
  ASSERT_NE(restoredChoice, nullptr);
  EXPECT_EQ(restoredChoice->GetCombination(), run->GetCombinations()->GetRecord(0));
  EXPECT_EQ(restoredChoice->GetInt(CKombValgRec::colReactions), 1);
  EXPECT_EQ(BeamTickedSpans(restoredChoice->GetSpanChoices()), (std::vector<bool>{false, true}));
  EXPECT_EQ(run->GetNationalAnnex(), TEK_ANNEX_RECOMMENDED);
  EXPECT_EQ(DynamicDowncast<CTekNasjonalNorwegian>(run->GetNationalAnnexObject()), nullptr);
  // Reading registered nothing twice: one end-force record per load case.
  CTvxRecordList* endForces = *m.Span(0)->GetListSlot(TEK_LIST_END_FORCES);
  EXPECT_EQ(endForces->GetCount(), 2);
}

// Spans point at nodes that point at the next spans: a writer that wrote each
// target in full where it is first met nested once per link, past the
// reader's depth limit at 1,200 spans. Such a beam writes and reads back whole
// (the records' test writes a chain of 30,000 links; building a beam of 30,000
// spans through the model takes minutes).
TEST(BeamArchive, ALongChainOfSpansWritesAndReadsBack) {
  constexpr int kSpans = 1200;
  VersionScope version(620);
  BeamModel m;
  m.doc.SetFileVersion(620);
  m.AppendGeometry();
  for (int i = 0; i < kSpans; ++i) m.AppendSpan(1000.0f + static_cast<float>(i % 7));
  Reload(m, StoreRecordTree(*m.run, m.doc));
  ASSERT_EQ(m.SpanCount(), kSpans);
  ASSERT_EQ(m.NodeCount(), kSpans + 1);
  int broken = 0;
  for (int i = 0; i < kSpans; ++i) {
    CStavTvxElem* span = m.Span(i);
    if (span->GetStartNode() != m.Node(i) || span->GetEndNode() != m.Node(i + 1) || m.Node(i)->GetSpanRight() != span ||
        span->GetLength() != 1000.0f + static_cast<float>(i % 7))
      ++broken;
  }
  EXPECT_EQ(broken, 0);
}

// A support type that is none of the seven is refused as the file is read and
// by the input check; a span at such a node still has a defined support code
// (the type counts as a free end) rather than 256 times a huge number.
TEST(BeamArchive, ASupportTypeOutsideTheTypesIsRefused) {
  for (int type : {7, -1, 1000000, INT_MAX, INT_MIN}) {
    VersionScope version(620);
    BeamModel m;
    m.doc.SetFileVersion(620);
    m.AppendGeometry();
    m.AppendSpan(5000);
    m.Node(1)->StoreInt(type, CKnuteOpplKBElem::colType);
    EXPECT_EQ(m.Node(1)->CheckInput(), 27365) << type;
    EXPECT_EQ(m.Span(0)->GetSupportCode(), BEAM_SUPPORT_FREE) << type;
    std::vector<BYTE> bytes = StoreRecordTree(*m.run, m.doc);
    auto back = std::make_unique<CStatBjelkTvxRec>();
    back->SetDocument(&m.doc);
    try {
      CTvxDocumentModeScope opening(TVX_MODE_OPENING);
      CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
      CArchive ar(&file, CArchive::load);
      ar.m_pDocument = &m.doc;
      back->Serialize(ar);
      ADD_FAILURE() << type << " was read";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << type;
    }
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    back.reset();
  }
}
