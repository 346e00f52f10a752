// Documents of older data versions: results stored before version 611 were
// made by another calculation and are dropped on opening (no result chapters
// until the next calculation), later ones are kept; a file from before the
// printout's per-combination choices gets one unticked choice per
// combination.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "beam/statics_ui/beam_frames.h"
#include "beam/statics_ui/beam_tree.h"
#include "engine/statics/beam_builder.h"
#include "framework/records/document.h"
#include "framework/records/record_archive.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

using FileVersionTest = ShellTest;

// A calculated beam of `spans` spans with its ultimate and characteristic
// combinations, written as a file of the data version holds it; the
// version word (the file's first four bytes, little-endian) names that
// version.
std::string WriteVersion(const std::filesystem::path& path, int version, int spans) {
  {
    CTvxPilvoApp writer;
    CTvxPilvoDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    CBeamBuilder(doc.GetBeam()).UniformBeam(spans, 5000.0f, 10.0f);
    EXPECT_NE(BeamRunCalculationRequest(doc), 0);
    doc.SetFileVersion(version);
    CTvxOlderFormatScope older;
    EXPECT_TRUE(doc.OnSaveDocument(path.string()));
  }
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  const auto word = static_cast<std::uint32_t>(version + TVX_FILE_VERSION_BASE);
  const char bytes[4] = {static_cast<char>(word & 0xFF), static_cast<char>((word >> 8) & 0xFF),
                         static_cast<char>((word >> 16) & 0xFF), static_cast<char>((word >> 24) & 0xFF)};
  file.write(bytes, 4);
  return path.string();
}

CStatBjelkeTreeControlView* TreeOf(CTvxPilvoApp& app) {
  auto* frame = DynamicDowncast<CStatBjelk3WaySplitter>(app.GetMainFrame()->MDIGetActive());
  return frame ? frame->GetBeamTree() : nullptr;
}

TEST_F(FileVersionTest, ResultsOfFilesBefore611AreDroppedAndLaterOnesKept) {
  const struct {
    int version;
    bool kept;
  } cases[] = {{610, false}, {611, true}, {SPAN_DATA_VERSION, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string path = WriteVersion(m_work / ("v" + std::to_string(c.version) + ".tvxj"), c.version, 2);
    CTvxPilvoApp& app = Start({path});
    auto* doc = DynamicDowncast<CTvxPilvoDoc>(app.GetMainFrame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // The model itself reads whole.
    EXPECT_EQ(doc->GetBeam()->GetSpans()->GetCount(), 2);
    EXPECT_EQ(doc->GetBeam()->GetCombinations()->GetCount(), 2);
    EXPECT_EQ(doc->GetCalcState() != 0, c.kept);
    CStatBjelkeTreeControlView* tree = TreeOf(app);
    ASSERT_NE(tree, nullptr);
    for (const char* chapter : {"Statikkresultater", "Ekstremverdier", "Enkeltkombinasjoner"})
      EXPECT_EQ(!tree->GetTreeCtrl().FindItemByLabel(chapter).IsEmpty(), c.kept) << chapter;
    EXPECT_EQ(doc->GetResultRoot() != nullptr, c.kept);
    EXPECT_FALSE(tree->GetTreeCtrl().FindItemByLabel("Lastkombinasjon").IsEmpty());
  }
}

TEST_F(FileVersionTest, AFileBeforeTheCombinationChoicesGetsOneUntickedChoicePerCombination) {
  const std::string path = WriteVersion(m_work / "v610.tvxj", 610, 3);
  CTvxPilvoApp& app = Start({path});
  auto* doc = DynamicDowncast<CTvxPilvoDoc>(app.GetMainFrame()->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  CStatBjelkTvxRec* run = doc->GetBeam();
  CTvxRecordList* choices = run->GetPrintoutContents()->GetCombinationChoices();
  ASSERT_EQ(choices->GetCount(), run->GetCombinations()->GetCount());
  for (int i = 0; i < choices->GetCount(); ++i) {
    auto* choice = DynamicDowncast<CKombValgRec>(choices->GetRecord(i));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCombination(), run->GetCombinations()->GetRecord(i)) << i;
    for (int column = CKombValgRec::colSummary; column <= CKombValgRec::colDeflectionCurves; ++column)
      EXPECT_EQ(choice->GetInt(column), 0) << i << " " << column;
    EXPECT_EQ(BeamTickedSpans(choice->GetSpanChoices()), std::vector<bool>(3, false)) << i;
  }
  // The extremes' span choices were in the file and stay as they were.
  EXPECT_EQ(BeamTickedSpans(run->GetPrintoutContents()->GetSpanChoices()), std::vector<bool>(3, true));
}

}  // namespace
}  // namespace shelltest
