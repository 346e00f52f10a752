// Writes the example document of footings through the document's own save,
// with its calculation options chosen, beside its readable JSON form (the
// document dump calculates it as the program does):
//   tvx_examples <folder> footings
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/concrete/reinforcement_data.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_document.h"
#include "tools/examples/footings_pad.h"
#include "platform/core/file_size_signal.h"
#include "tools/examples/example_json.h"
#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();
void tvx_strings_footings_link();
bool BuildWallExample(CTvxHemsyDoc& doc);

namespace {

// The boxes of the run go to standard error, answered OK.
class PrintingBoxes : public ITvxMessageBoxService {
 public:
  // Installs itself and keeps the service it replaced, which the destructor puts back; scopes of
  // this kind must therefore end in the reverse order of their start.
  PrintingBoxes() : m_previous(TvxSetMessageBoxService(this)) {}
  ~PrintingBoxes() override { TvxSetMessageBoxService(m_previous); }
  PrintingBoxes(const PrintingBoxes&) = delete;
  PrintingBoxes& operator=(const PrintingBoxes&) = delete;
  int ShowMessageBox(const std::string& text, UINT type, UINT) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    return TvxDefaultMessageBoxAnswer(type);
  }

 private:
  ITvxMessageBoxService* m_previous;
};

// Appends a case to the problem's own list and returns the record, so that combination rows can
// point at it. The load n is in kN for the pad and in kN/m for the strip.
CLastGeoRec* AddCase(CRarovaProblem* p, const char* name, float n) {
  auto* c =
      DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(p->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
  c->StoreString(name, CLastTvxRec::colName);
  c->StoreFloat(n, CLastGeoRec::colVertical);
  return c;
}

struct Row {
  CLastGeoRec* loadCase;
  float gamma, psi;
  // A row listed with three values keeps 0; the strip's imposed rows give 1 as their fourth.
  int kind = 0;  // 0 permanent, 1 variable
};

void AddCombination(CRarovaProblem* p, int type, const char* name, std::initializer_list<Row> rows) {
  auto* c = DynamicDowncast<CKombGeoRec>(
      CTvxRecordList::GetAt(p->GetList(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
  c->StoreInt(type, CKombTvxRec::colType);
  c->StoreString(name, CKombTvxRec::colName);
  for (const Row& r : rows) {
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
    // The row refers to the load case record itself, so the cases must be added before the
    // combinations that use them.
    row->StorePtr(r.loadCase, CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(r.gamma, CEnkKombTvxRec::colGammaMax);
    // The same factor goes in as largest and smallest, so a load keeps it whether it acts
    // favourably or not.
    row->StoreFloat(r.gamma, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(r.psi, CEnkKombTvxRec::colPsi);
    if (r.kind != 0) row->StoreInt(r.kind, CEnkKombTvxRec::colKind);
  }
}

// A pad 2000 x 3000 x 600 at 1.0 m depth under a centric column 400 x 400:
// 800 kN permanent and 300 kN imposed load; the bars laid in are checked.
bool BuildPad(CTvxHemsyDoc& doc) {
  CTvxRarovaKjor* root = doc.GetRoot();
  auto* pad = DynamicDowncast<CGFundProblem>(doc.GetProblem());
  if (!root || !pad) return false;
  // Geometry and bars come first; this also fails when the document holds another kind of problem.
  if (!GeoBuildExamplePad(doc)) return false;
  CLastGeoRec* g = AddCase(pad, "Egenlast", 800);
  CLastGeoRec* q = AddCase(pad, "Nyttelast", 300);
  // With these factors the two cases give 1.2 x 800 + 1.5 x 300 = 1410 kN.
  AddCombination(pad, GEO_COMBINATION_STR, "Brudd", {{g, 1.2f, 1.0f}, {q, 1.5f, 1.0f}});
  // Quasi-permanent: psi 0.3 leaves 0.3 x 300 = 90 kN of the imposed load beside the full 800 kN.
  AddCombination(pad, GEO_COMBINATION_SLS, "Tilnærmet permanent", {{g, 1.0f, 1.0f}, {q, 1.0f, 0.3f}});
  AddCombination(pad, GEO_COMBINATION_GEO, "Grunnbrudd", {{g, 1.0f, 1.0f}, {q, 1.3f, 1.0f}});
  CRarovaBerRec* options = root->GetCalcOptions();
  if (!options) return false;
  // Switches on the whole run of options from stability to punching, which relies on their column
  // numbers being consecutive. Exceptions must be cleared after this loop, or it would set them
  // again.
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 1;
  options->m_options[CRarovaBerRec::colColumn] = 0;
  options->m_mode = GEO_MODE_CHECK;
  return true;
}

// A strip 1600 wide and 400 thick at 1.0 m depth under a centred wall 300
// thick, on undrained clay (cu 50 kN/m2, 19 kN/m3): 150 kN/m permanent, 60
// kN/m imposed load with 10 kNm/m; the bottom bars are designed.
bool BuildStrip(CTvxHemsyDoc& doc) {
  CTvxRarovaKjor* root = doc.GetRoot();
  auto* strip = DynamicDowncast<CGStripeProblem>(doc.GetProblem());
  if (!root || !strip) return false;
  // Lengths are in mm: the wall position 800 is half the width 1600, which centres the wall.
  const std::pair<int, float> geometry[] = {{CGStripeProblem::colWidth, 1600},
                                            {CGStripeProblem::colWallPosition, 800},
                                            {CGStripeProblem::colWallThickness, 300},
                                            {CGStripeProblem::colDepth, 1000},
                                            {CGStripeProblem::colThickness, 400}};
  for (const auto& [column, value] : geometry) strip->StoreFloat(value, column);
  CGJordUnderRec* soil = strip->GetSubsoil();
  if (!soil) return false;
  // Another kind puts a record of its class in the list.
  soil->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  // The change of kind replaces the record, so the pointer fetched before it must not be used any
  // more. The kind is then tested before the undrained values are stored.
  soil = strip->GetSubsoil();
  if (!soil || soil->GetKind() != SOIL_UNDRAINED_D3) return false;
  soil->StoreFloat(19, CGJordUnderRec::colWeight);
  soil->StoreFloat(50, CGJordUnderRec::colUndrained);
  // Only diameter and cover are given here, and no bar layers are appended as for the pad, because
  // the strip's bars are to be designed.
  auto* data = DynamicDowncast<CKGenArmTvxRec>(root->GetMaterialRecord()->GetGenArmRecord(1041));
  if (!data) return false;
  data->StoreFloat(12, CKGenArmTvxRec::colBottomDiameter);
  data->StoreFloat(50, CKGenArmTvxRec::colBottomCover);
  CLastGeoRec* g = AddCase(strip, "Egenlast", 150);
  CLastGeoRec* q = AddCase(strip, "Nyttelast", 60);
  // The moment belongs to the imposed case alone, so it follows that case's factors: 1.5 x 10 = 15
  // kNm/m in the STR combination.
  q->StoreFloat(10, CLastGeoRec::colMoment);
  // Vertically this gives 1.2 x 150 + 1.5 x 60 = 270 kN/m; the quasi-permanent row below gives 150
  // + 0.3 x 60 = 168 kN/m.
  AddCombination(strip, GEO_COMBINATION_STR, "Brudd", {{g, 1.2f, 1.0f}, {q, 1.5f, 1.0f, 1}});
  AddCombination(strip, GEO_COMBINATION_SLS, "Tilnærmet permanent", {{g, 1.0f, 1.0f}, {q, 1.0f, 0.3f, 1}});
  AddCombination(strip, GEO_COMBINATION_GEO, "Grunnbrudd", {{g, 1.0f, 1.0f}, {q, 1.3f, 1.0f, 1}});
  CRarovaBerRec* options = root->GetCalcOptions();
  if (!options) return false;
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 1;
  options->m_options[CRarovaBerRec::colColumn] = 0;
  // A continuous wall has no column that could punch through the strip, so this check is cleared
  // along with the column's.
  options->m_options[CRarovaBerRec::colPunching] = 0;
  options->m_mode = GEO_MODE_DESIGN;
  return true;
}

// The model and the build function must match: each builder casts the document's problem to its
// own class and returns false for another.
struct Example {
  const char* file;
  int model;
  const char* title;
  bool (*build)(CTvxHemsyDoc&);
};

// Saves one example and its JSON; 0 when both are written.
int WriteExample(const std::string& folder, const Example& e) {
  const std::string path = folder + "/" + e.file;
  int status = 0;
  {
    PrintingBoxes boxes;
    CTvxHemsyDoc doc;
    // Model, standard and title are set ahead of OnNewDocument, so that the problem the builder
    // expects is there when it runs.
    doc.m_newModel = e.model;
    doc.m_newStandard = GEO_STANDARD_NS;
    doc.m_title = e.title;
    // The builder is skipped when the new document fails, and a failure in either leaves nothing
    // saved and no JSON written.
    if (!doc.OnNewDocument() || !e.build(doc)) status = 1;
    if (status == 0 && !doc.OnSaveDocument(path)) status = 1;
  }
  if (status == 0 && !WriteExampleJson(path)) status = 1;
  return status;
}

}  // namespace

int WriteFootingsExamples(int argc, char** argv) {
  TvxIgnoreFileSizeSignal();
  // Exactly the program name and the folder are expected, which is what main passes on. A wrong
  // call returns 2, a failed example 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder of the examples>\n", argv[0]);
    return 2;
  }
  tvx_strings_shared_link();
  tvx_strings_footings_link();
  CTvxHemsyDocumentApp app;
  app.m_strUserId = "tql";
  // The app is a local object, so the previous one is put back before returning; otherwise the
  // global setting would point at a destroyed object.
  CTvxDocumentApp* previous = TvxSetDocumentApp(&app);
  const Example examples[] = {
      {"footings-fundament.tvxp", GEO_MODEL_PAD, "Eksempel: fundament 2000 x 3000 x 600 under søyle 400 x 400",
       BuildPad},
      {"footings-stripefundament.tvxp", GEO_MODEL_STRIP, "Eksempel: stripefundament 1600 x 400 under vegg 300",
       BuildStrip},
      {"footings-stottemur.tvxp", GEO_MODEL_WALL, "Eksempel: støttemur 3000 på såle 2000 x 500", BuildWallExample}};
  int status = 0;
  // A failed example does not stop the others: the loop goes on, and the status stays 1 once one
  // has failed.
  for (const Example& e : examples) status |= WriteExample(argv[1], e);
  TvxSetDocumentApp(previous);
  return status;
}
