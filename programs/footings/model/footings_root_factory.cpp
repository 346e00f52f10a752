// The root record as the factory of the document tree: the records, lists,
// administrators and change views it makes by list id and key. It knows
// every record class of the program and so sits above them, while the rest
// of the root (footings_root.cpp) answers what those records ask of it.
#include "programs/footings/model/footings_root.h"

#include "engine/concrete/rebar_lists.h"
#include "engine/slabs/column_section.h"
#include "engine/statics/elements.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_members.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/foundation_layouts.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/report/print_contents.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"

namespace {
// The models' load-case layouts, which the load-case list makes by class
// name for the clipboard: reading them keeps them in every program that has
// a document (an unread list the linker drops).
size_t LinkCaseLayouts() {
  static const CRuntimeClass* const layouts[] = {RUNTIME_CLASS(CLastStotteInfo), RUNTIME_CLASS(CLastFundInfo),
                                                 RUNTIME_CLASS(CLastStripeInfo)};
  size_t named = 0;
  for (const CRuntimeClass* c : layouts) named += c->m_lpszClassName != nullptr ? 1 : 0;
  return named;
}
}  // namespace

void CTvxRarovaKjor::CreateChildLists() {
  // Kept (volatile): an initialiser without effect would be dropped with its reads.
  static volatile size_t layouts = LinkCaseLayouts();
  (void)layouts;
  CTekKjoringRec::CreateChildLists();
  for (int id : {GEO_LIST_CALC_OPTIONS, GEO_LIST_PRINT_CONTENTS, GEO_LIST_PROBLEM}) {
    CTvxRecordList* list = CreateList(this, id);
    list->SetOwned(true);
    *GetListSlot(id) = list;
    AddChild(list);
  }
}

CTvxRecord* CTvxRarovaKjor::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (!list) return CTekKjoringRec::CreateRecord(list, key, column);
  if (list == m_pOptions) return new CRarovaBerRec;
  if (list == m_pPrint) return new CRarovaUtsRec;
  if (list == m_pProblem) {
    switch (key) {
      case GEO_MODEL_PAD: return new CGFundProblem;
      case GEO_MODEL_STRIP: return new CGStripeProblem;
      case GEO_MODEL_WALL: return new CGStotteProblem;
      default: return nullptr;
    }
  }
  // The problem's bar lists ask here.
  if (dynamic_cast<CLArmFGeoListe*>(list)) return new CLArmFGeoRec;
  if (dynamic_cast<CLArmSGeoListe*>(list)) return new CLArmSGeoRec;
  if (dynamic_cast<CSArmSGeoListe*>(list)) return new CSArmSGeoRec;
  return CTekKjoringRec::CreateRecord(list, key, column);
}

CTvxRecordList* CTvxRarovaKjor::CreateList(CTvxRecord*, int listId) {
  // A model outside 0-2 counts as the strip for the model-dependent lists.
  const bool pad = m_model == GEO_MODEL_PAD;
  switch (listId) {
    case TEK_LIST_LOAD_CASES: return new CLasterGeoList;
    case TEK_LIST_COMBINATIONS: return new CKomberGeoList;
    case GEO_LIST_CALCULATED_CASES:
    case GEO_LIST_COMBINATION_CASES: return new CBeregneteLasterGeoList;
    case GEO_LIST_SOIL_PRESSURE:
    case GEO_LIST_BEARING:
    case GEO_LIST_STABILITY: return new CStabilGeoList;
    case GEO_LIST_CAPACITY: return new CKapasGeoList;
    case GEO_LIST_CRACK: return new CRisskonGeoList;
    case BET_LIST_REINFORCEMENT_DATA: return new CGeoGenArmListe;
    case GEO_LIST_BOTTOM_BARS:
    case GEO_LIST_TOP_BARS:
    case GEO_LIST_BOTTOM_BARS_Z:
    case GEO_LIST_TOP_BARS_Z:
      return pad ? static_cast<CTvxRecordList*>(new CLArmFGeoListe(listId)) : new CLArmSGeoListe(listId);
    case GEO_LIST_WALL_SLAB_BOTTOM:
    case GEO_LIST_WALL_SLAB_TOP:
    case GEO_LIST_WALL_STEM_BACK:
    case GEO_LIST_WALL_STEM_FRONT: return new CLArmSGeoListe(listId);
    case GEO_LIST_COLUMN_BARS:
    case GEO_LIST_COLUMN_BARS_LAST: return new CSArmSGeoListe;
    case GEO_LIST_PUNCHING: return new CFundGjennomGeoList;
    case GEO_LIST_PAD_COLUMN_RESULTS: return new CKapasGeoList;
    // The face lists of a concrete section, required and provided, and a
    // circular column's rings.
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP:
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP:
    case BET_LIST_COLUMN_RING_REQUIRED:
    case BET_LIST_COLUMN_RING_PROVIDED: return new CBTArmStrekk;
    default:
      // Every other list of the model, its loads and its results.
      return new CTvxRecordList;
  }
}

CAppAdministrator* CTvxRarovaKjor::CreateAdministrator(int elementListId) {
  if (elementListId == TEK_LIST_MEMBERS) return new CAAStavGeo;
  if (elementListId == TEK_LIST_SECTIONS) return new CAATverrGeo;
  return nullptr;
}

CTvxChangeView* CTvxRarovaKjor::GetChangeView(int index, bool existingOnly) {
  if (index == CGeoChangeViewMinArm::kRootKey && !existingOnly && !CTekKjoringRec::GetChangeView(index, true))
    SetChangeView(new CGeoChangeViewMinArm, index);
  return CTekKjoringRec::GetChangeView(index, existingOnly);
}
