// Calculated documents of every model are saved and opened again with their
// results: the calculated load cases a combination owns are met first through
// the results that point at them, and reach their combination before its list
// is read. Everything the tree holds reads back as it was written.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "engine/concrete/reinforcement_data.h"
#include "framework/records/col_info.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_results.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

using designfix::Document;

namespace {

// Every record of the tree below `record`, in list order, with its class and
// the value of each column (a pointer by its target's class and index).
void Describe(CTvxRecord* record, std::vector<std::string>& out) {
  std::ostringstream line;
  line << record->GetRuntimeClass()->m_lpszClassName;
  for (WORD id : record->GetRecordInfo()->GetMapOrder()) {
    line << " " << id << "=";
    switch (record->GetColumnType(id)) {
      case TVX_COL_BYTE: line << int(record->GetByte(id)); break;
      case TVX_COL_BOOL:
      case TVX_COL_INT: line << record->GetInt(id); break;
      case TVX_COL_FLOAT: line << record->GetFloat(id); break;
      case TVX_COL_DOUBLE: line << record->GetDouble(id); break;
      case TVX_COL_STRING: line << record->GetString(id); break;
      case TVX_COL_PTR: {
        CTvxRecord* target = record->GetPtr(id);
        if (target) line << target->GetRuntimeClass()->m_lpszClassName << "#" << target->GetIndex();
        break;
      }
      default: break;
    }
  }
  out.push_back(line.str());
  for (CTvxRecordList* list : record->GetChildLists()) {
    if (!list) continue;
    out.push_back("list " + std::to_string(list->GetCount()));
    for (CTvxRecord* child : list->GetRecords()) Describe(child, out);
  }
}

std::vector<std::string> Describe(CTvxRecord* root) {
  std::vector<std::string> out;
  Describe(root, out);
  return out;
}

CLastGeoRec* AddCase(Document& d, float vertical) {
  auto* c =
      DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
  c->StoreString("Last", CLastTvxRec::colName);
  c->StoreFloat(vertical, CLastGeoRec::colVertical);
  return c;
}

void AddCombination(Document& d, int type, CLastGeoRec* loadCase, float factor) {
  auto* c =
      DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  c->StoreInt(type, CKombTvxRec::colType);
  auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
  row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  row->StoreFloat(factor, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(factor, CEnkKombTvxRec::colGammaMin);
  row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
}

void ChooseOptions(Document& d, bool concrete) {
  CRarovaBerRec* options = d.Root()->GetCalcOptions();
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c)
    options->m_options[c] = concrete || c <= CRarovaBerRec::colBearing ? 1 : 0;
  options->m_options[CRarovaBerRec::colColumn] = 0;
  options->m_mode = concrete ? GEO_MODE_DESIGN : GEO_MODE_STATICS_ONLY;
}

// A pad 2000 x 3000 x 600 designed for 600 kN: its STR combination owns the
// calculated ground-pressure case.
void BuildPad(Document& d) {
  CGFundProblem* pad = d.Pad();
  pad->StoreFloat(2000, CGFundProblem::colWidth);
  pad->StoreFloat(3000, CGFundProblem::colLength);
  pad->StoreFloat(1000, CGFundProblem::colColumnX);
  pad->StoreFloat(1500, CGFundProblem::colColumnZ);
  pad->StoreFloat(600, CGFundProblem::colThickness);
  // The length direction's bars on those across the width: covers that agree.
  for (auto [list, cover] : {std::pair{GEO_LIST_BOTTOM_BARS, 50.0f}, std::pair{GEO_LIST_BOTTOM_BARS_Z, 66.0f}}) {
    auto* data = DynamicDowncast<CKGenArmTvxRec>(d.Root()->GetMaterialRecord()->GetGenArmRecord(list));
    data->StoreFloat(16, CKGenArmTvxRec::colBottomDiameter);
    data->StoreFloat(cover, CKGenArmTvxRec::colBottomCover);
    data->StoreFloat(12, CKGenArmTvxRec::colTopDiameter);
    data->StoreFloat(cover - 10, CKGenArmTvxRec::colTopCover);
  }
  CLastGeoRec* load = AddCase(d, 600);
  AddCombination(d, GEO_COMBINATION_STR, load, 1.3f);
  AddCombination(d, GEO_COMBINATION_SLS, load, 0.5f);
  AddCombination(d, GEO_COMBINATION_GEO, load, 1.0f);
  ChooseOptions(d, true);
}

// The same pad with its column checked: the column's sections and their own
// geometries are saved with it.
void BuildPadWithColumn(Document& d) {
  BuildPad(d);
  d.Root()->GetCalcOptions()->m_options[CRarovaBerRec::colColumn] = 1;
}

void BuildStrip(Document& d) {
  auto* strip = DynamicDowncast<CGStripeProblem>(d.Problem());
  strip->StoreFloat(2000, CGStripeProblem::colWidth);
  strip->StoreFloat(1000, CGStripeProblem::colWallPosition);
  strip->StoreFloat(300, CGStripeProblem::colWallThickness);
  strip->StoreFloat(400, CGStripeProblem::colThickness);
  CLastGeoRec* load = AddCase(d, 200);
  AddCombination(d, GEO_COMBINATION_STR, load, 1.3f);
  AddCombination(d, GEO_COMBINATION_SLS, load, 1.0f);
  AddCombination(d, GEO_COMBINATION_GEO, load, 1.0f);
  ChooseOptions(d, true);
}

// A new wall with its sand; the calculation makes its own GEO and STR
// combinations with their calculated earth-pressure cases.
void BuildWall(Document& d) {
  auto* wall = DynamicDowncast<CGStotteProblem>(d.Problem());
  wall->StoreFloat(3000, CGStotteProblem::colHeight);
  wall->StoreFloat(2000, CGStotteProblem::colWidth);
  wall->StoreFloat(500, CGStotteProblem::colToe);
  AddCase(d, 20);
  ChooseOptions(d, false);
}

// The same wall designed: its bar layers and its capacity and crack results
// of every section are saved with it.
void BuildDesignedWall(Document& d) {
  BuildWall(d);
  CLastGeoRec* load = DynamicDowncast<CLastGeoRec>(d.List(TEK_LIST_LOAD_CASES)->GetRecord(0));
  AddCombination(d, GEO_COMBINATION_STR, load, 1.5f);
  AddCombination(d, GEO_COMBINATION_SLS, load, 1.0f);
  ChooseOptions(d, true);
}

}  // namespace

TEST(FootingsSavedResults, ACalculatedDocumentOfEveryModelOpensWithItsResults) {
  const struct {
    const char* name;
    int model;
    void (*build)(Document&);
  } cases[] = {{"pad", GEO_MODEL_PAD, BuildPad},
               {"pad with column", GEO_MODEL_PAD, BuildPadWithColumn},
               {"strip", GEO_MODEL_STRIP, BuildStrip},
               {"wall", GEO_MODEL_WALL, BuildWall},
               {"designed wall", GEO_MODEL_WALL, BuildDesignedWall}};
  const auto folder = tvxtest::MakeTempDir("footings-results");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / (std::string(c.name) + ".tvxp")).string();
    std::vector<std::string> before;
    int state = 0;
    {
      Document d(c.model);
      c.build(d);
      tvxtest::ScriptedMessageBox boxes;
      ASSERT_TRUE(d.doc.HasInput());
      ASSERT_NE(d.doc.RunCalculation(), 0);
      state = d.doc.GetCalcState();
      // Designed, checked, capacity and crack results.
      if (c.build == BuildDesignedWall) {
        EXPECT_EQ(state & 0x78, 0x78) << state;
      }
      // The combinations own calculated cases, which the results point at.
      int owned = 0;
      for (CKombGeoRec* k : TvxRecordsOf<CKombGeoRec>(d.List(TEK_LIST_COMBINATIONS)))
        if (CTvxRecordList* calculated = k->GetCalculatedCases()) owned += calculated->GetCount();
      EXPECT_GT(owned, 0);
      before = Describe(d.Root());
      ASSERT_TRUE(d.doc.OnSaveDocument(path));
    }
    Document opened(c.model == GEO_MODEL_PAD ? GEO_MODEL_STRIP : GEO_MODEL_PAD);
    ASSERT_TRUE(opened.doc.OnOpenDocument(path));
    EXPECT_EQ(opened.doc.GetCalcState(), state);
    EXPECT_EQ(opened.Root()->GetModelType(), c.model);
    const std::vector<std::string> after = Describe(opened.Root());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "record line " << i;
  }
}

// The result records of a tree (stability, bearing, capacity and crack
// results), each as Describe writes it.
std::vector<std::string> Results(CTvxRecord* root) {
  std::vector<std::string> kept;
  for (const std::string& line : Describe(root))
    for (const char* kind : {"Stabil", "Grunnbr", "Kap", "Riss", "Result"})
      if (line.substr(0, line.find(' ')).find(kind) != std::string::npos) {
        kept.push_back(line);
        break;
      }
  return kept;
}

// A document opened from a file calculates with the annex it stored: its EN
// 1990 factors (the wall's own EQU, STR and GEO combinations among them) are
// those of the unsaved document, so calculating the opened document again
// gives the same results. A fresh root starts with the recommended factors,
// so the Norwegian annex (gamma_G,sup 1.2 in EQU, not 1.1) shows a root that
// does not follow its stored column.
TEST(FootingsSavedResults, AnOpenedDocumentCalculatesWithTheAnnexItStored) {
  const auto folder = tvxtest::MakeTempDir("footings-annex");
  for (int annex : {TEK_ANNEX_RECOMMENDED, TEK_ANNEX_NORWEGIAN}) {
    for (auto build : {BuildPad, BuildWall}) {
      SCOPED_TRACE(annex);
      const int model = build == BuildPad ? GEO_MODEL_PAD : GEO_MODEL_WALL;
      const std::string path = (folder / ("annex" + std::to_string(annex) + std::to_string(model) + ".tvxp")).string();
      std::vector<std::string> before;
      {
        Document d(model);
        d.Root()->SetStandard(annex, 0);
        build(d);
        tvxtest::AnyMessageBox boxes;
        ASSERT_NE(d.doc.RunCalculation(), 0);
        before = Results(d.Root());
        ASSERT_TRUE(d.doc.OnSaveDocument(path));
      }
      ASSERT_FALSE(before.empty());
      Document opened(model);
      ASSERT_TRUE(opened.doc.OnOpenDocument(path));
      tvxtest::AnyMessageBox boxes;
      ASSERT_NE(opened.doc.RunCalculation(), 0);
      const std::vector<std::string> after = Results(opened.Root());
      ASSERT_EQ(after.size(), before.size());
      for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "record line " << i;
    }
  }
}
