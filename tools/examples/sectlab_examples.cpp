// Writes the example documents of sectlab through the document's own save,
// each beside its readable JSON form:
//   tvx_examples <folder> sectlab
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/section_rows.h"
#include "engine/concrete/stirrup.h"
#include "engine/slabs/column_results.h"
#include "framework/records/program_document.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"
#include "framework/records/undo.h"
#include "programs/sectlab/model/sect_ids.h"
#include "platform/core/file_size_signal.h"
#include "tools/examples/example_json.h"
#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();
void tvx_strings_sectlab_link();
void tvx_strings_sectlab_ui_link();

namespace {

struct Example {
  const char* file;
  int model;
  const char* content;
  std::function<void(CKolmiru1TvxRec&)> build;
};

CTvxRecord* AppendTo(CTvxRecordList* list) {
  return list ? CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)) : nullptr;
}

// A layer of `count` bars of `diameter` at `edge` mm from the face.
void AddLayer(CBTArmStrekk* face, int count, float diameter, float edge) {
  CTvxRecord* layer = AppendTo(face);
  if (!layer) return;
  layer->StoreFloat(diameter, CBTArmSTvxRec::colDiameter);
  layer->StoreFloat(edge, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreInt(count, CBTArmSTvxRec::colCount);
}

// The calculation checks the entered bars instead of designing new ones.
void CheckEnteredBars(CKolmiru1TvxRec& root) {
  if (CBetBerRec* choices = root.GetCalcChoices()) choices->StoreInt(1, CBetBerRec::colMode);
}

// The new document's 300 x 600 beam of a simply supported 6 m span under
// 40 kN/m (design values): 4 ø20 at the bottom, 2 ø12 hanger bars at the top
// and ø10 stirrups at 150 mm whose outside lies at the 40 mm cover, so that
// the bars' cover is 40 + 10 = 50 mm. The section is checked for the moment
// in two sections, each row with the forces of its own section. At mid-span
// the moment 40 x 6² / 8 = 180 kNm (sagging) and no shear. At the support no
// moment, the shear 40 x 6 / 2 = 120 kN with it and as the largest shear (the
// struts), and 120 - 40 x 0.55 = 98 kN at d = 0.55 m from it (the stirrups);
// the shifted moment of that shear tells the bottom bars' force at the
// support. Both rows limit the design moment to the span's 180 kNm.
// Its crack case is the quasi-permanent moment at mid-span: 90 kNm from the
// permanent load and 10 kNm from psi2 times the imposed one.
void Beam(CKolmiru1TvxRec& root) {
  CheckEnteredBars(root);
  AddLayer(root.GetTensionBars(0), 4, 20, 50);
  AddLayer(root.GetTensionBars(1), 2, 12, 50);
  if (CBTArmBTvxRec* stirrup = root.GetStirrups() ? root.GetStirrups()->GetStirrup() : nullptr) {
    stirrup->StoreFloat(10, CBTArmBTvxRec::colDiameter);
    stirrup->StoreFloat(40, CBTArmBTvxRec::colCover);
    stirrup->StoreFloat(150, CBTArmBTvxRec::colSpacing);
  }
  if (CTvxRecord* row = AppendTo(root.GetCapacitySections())) {
    row->StoreFloat(-180, CTKapBDSnittRec::colMoment);
    row->StoreFloat(-180, CTKapBDSnittRec::colLimit);
  }
  if (CTvxRecord* row = AppendTo(root.GetCapacitySections())) {
    row->StoreFloat(-180, CTKapBDSnittRec::colLimit);
    row->StoreFloat(120, CTKapBDSnittRec::colShiftShear);
    row->StoreFloat(120, CTKapBDSnittRec::colStrutShear);
    row->StoreFloat(98, CTKapBDSnittRec::colShear);
  }
  if (CTvxRecord* row = AppendTo(root.GetCrackSections())) {
    row->StoreFloat(-90, CTRisBDSnittRec::colLongTerm);
    row->StoreFloat(-10, CTRisBDSnittRec::colShortTerm);
  }
}

// The new document's rectangular column with 3 ø20 in each face, under a
// permanent 400 kN with 20 kNm and a variable 200 kN with 15 kNm, both in
// compression (a positive normal force is tension). Its crack case is the
// quasi-permanent combination: the permanent load and psi2 = 0.3 of the
// variable one (60 kN, 4.5 kNm).
void Column(CKolmiru1TvxRec& root) {
  CheckEnteredBars(root);
  AddLayer(root.GetTensionBars(0), 3, 20, 50);
  AddLayer(root.GetTensionBars(1), 3, 20, 50);
  if (CTvxRecord* row = AppendTo(root.GetCapacitySections())) {
    row->StoreFloat(20, CTKapSSnittRec::colMG);
    row->StoreFloat(-400, CTKapSSnittRec::colNG);
    row->StoreFloat(15, CTKapSSnittRec::colMQ);
    row->StoreFloat(-200, CTKapSSnittRec::colNQ);
  }
  if (CTvxRecord* row = AppendTo(root.GetCrackSections())) {
    row->StoreFloat(20, CTRisSSnittRec::colMG);
    row->StoreFloat(-400, CTRisSSnittRec::colNG);
    row->StoreFloat(4.5f, CTRisSSnittRec::colMQ);
    row->StoreFloat(-60, CTRisSSnittRec::colNQ);
  }
}

const Example kExamples[] = {
    {"sectlab-bjelke.tvxi", SECT_MODEL_RECT_BEAM,
     "Eksempel: bjelke 300 x 600, 4 ø20 i underkant, 2 ø12 i overkant, bøyler ø10 c/c 150", &Beam},
    {"sectlab-soyle.tvxi", SECT_MODEL_RECT_COLUMN, "Eksempel: søyle med 3 ø20 i hver side", &Column},
};

}  // namespace

int WriteSectlabExamples(int argc, char** argv) {
  TvxIgnoreFileSizeSignal();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder of the examples>\n", argv[0]);
    return 2;
  }
  tvx_strings_shared_link();
  tvx_strings_sectlab_link();
  tvx_strings_sectlab_ui_link();
  CTvxDocumentApp app;
  app.m_nModuleId = SECT_MODULE_ID;
  app.m_nNormId = SECT_NORM_ID;
  app.m_nDataVersion = SECT_DATA_VERSION;
  app.m_strUserId = "tql";
  CTvxDocumentApp* previous = TvxSetDocumentApp(&app);
  const std::string folder = argv[1];
  int status = 0;
  for (const Example& example : kExamples) {
    const std::string path = folder + "/" + example.file;
    auto* root = new CKolmiru1TvxRec;
    const bool written = SaveExampleDocument(
        root, path,
        [&](CHvnDocument& doc) {
          // What the program's new document does: the chosen model, the
          // Norwegian annex and the example's text as the content text.
          root->SetModelType(example.model);
          root->SetNationalAnnex(TEK_ANNEX_NORWEGIAN, 0);
          doc.SetContentText(example.content);
          root->StoreString(example.content, CKjoringRecord::colHeaderDocumentText);
        },
        [&](CHvnDocument&) { example.build(*root); });
    if (!written) status = 1;
    if (status != 0) break;
    if (!WriteExampleJson(path)) {
      status = 1;
      break;
    }
  }
  TvxSetDocumentApp(previous);
  return status;
}
