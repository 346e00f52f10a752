// Time of sectlab's calculation through its driver, headless: the N-M
// diagram of a 400 x 400 column with 4 + 4 Ø20 (C25/30, B500, no buckling
// length), and a full check (minimum, capacity, crack, detailing) of a
// 300 x 600 beam with 4 Ø20 under one moment row and one crack row.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>

#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/section_rows.h"
#include "engine/slabs/column_geometry.h"
#include "framework/records/program_document.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"

void tvx_strings_sectlab_link();

namespace {

// The program's identity while the documents live.
class BenchApp : public CTvxDocumentApp {
 public:
  BenchApp() {
    m_nModuleId = SECT_MODULE_ID;
    m_nNormId = SECT_NORM_ID;
    m_nDataVersion = SECT_DATA_VERSION;
    tvx_strings_sectlab_link();
    TvxSetDocumentApp(this);
  }
  ~BenchApp() override { TvxSetDocumentApp(nullptr); }
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;
};

class Document : public CHvnDocument {
 public:
  explicit Document(int model) {
    OnNewDocument();
    SectNewDocument(*this, model, 1);
  }
  ~Document() override {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    SetRootRecord(nullptr);
  }
  CKolmiru1TvxRec* Root() { return CKolmiru1TvxRec::FromObject(GetRootRecord()); }
};

void Choose(CKolmiru1TvxRec* root, std::initializer_list<int> checks) {
  CBetBerRec* choices = root->GetCalcChoices();
  for (int& c : choices->m_checks) c = 0;
  for (int c : checks) choices->m_checks[c] = 1;
  choices->m_mode = 1;
}

void SetLayer(CTvxRecordList* layers, int count, float edge) {
  if (layers->GetCount() == 0) layers->Append(nullptr, 0, nullptr);
  layers->GetRecord(0)->StoreFloat(20, CBTArmSTvxRec::colDiameter);
  layers->GetRecord(0)->StoreFloat(edge, CBTArmSTvxRec::colEdgeDistance);
  layers->GetRecord(0)->StoreInt(count, CBTArmSTvxRec::colCount);
}

void BM_SectlabColumnNMDiagram(benchmark::State& state) {
  BenchApp app;
  Document doc(SECT_MODEL_RECT_COLUMN);
  CKolmiru1TvxRec* root = doc.Root();
  // Stored as the form stores an edit, so that the area, notional size and
  // creep number follow the new size.
  for (int column : {CBRSoyTGTvxRec::colWidth, CBRSoyTGTvxRec::colDepth})
    root->GetGeometry()->SetFloat(400, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                                  column);
  SetLayer(root->GetSectionList(BET_LIST_PROVIDED_BOTTOM), 4, 40);
  SetLayer(root->GetSectionList(BET_LIST_PROVIDED_TOP), 4, 40);
  Choose(root, {CBetBerRec::colNMDiagram});
  for (auto _ : state) {
    if (SectRunCalculation(*root) != SECT_RESULT_NM) state.SkipWithError("no diagram");
    benchmark::DoNotOptimize(root->GetNMResults()->GetCount());
  }
}
BENCHMARK(BM_SectlabColumnNMDiagram)->Unit(benchmark::kMillisecond);

void BM_SectlabBeamFullCheck(benchmark::State& state) {
  BenchApp app;
  Document doc(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc.Root();
  SetLayer(root->GetTensionBars(0), 4, 50);
  CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
  row->StoreFloat(-150, CTKapBDSnittRec::colMoment);
  CTvxRecord* crack = CTvxRecordList::GetAt(root->GetCrackSections()->Append(nullptr, 0, nullptr));
  crack->StoreFloat(-60, CTRisBDSnittRec::colLongTerm);
  crack->StoreFloat(-40, CTRisBDSnittRec::colShortTerm);
  Choose(root, {CBetBerRec::colMinimum, CBetBerRec::colCapacity, CBetBerRec::colCrack});
  const int expected = SECT_RESULT_MINIMUM | SECT_RESULT_CAPACITY | SECT_RESULT_CRACK;
  for (auto _ : state) {
    if ((SectRunCalculation(*root) & expected) != expected) state.SkipWithError("a check gave no results");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SectlabBeamFullCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
