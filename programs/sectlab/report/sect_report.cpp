/*
 * Writes the report of one section to a print file, chapter by chapter, as the contents record of
 * the root switches the parts on or off. SectPrintReport opens the file and hands it to a Report
 * object that lives for a single Write. The chapters share the file and the switches in m_on, so
 * their order matters both for the printed result and for the switches Geometry may clear. Most of
 * the printing is done by the record lists themselves, which are reached through checked casts; a
 * list of another type prints nothing.
 */
#include "programs/sectlab/report/sect_report.h"

#include <list>

#include "framework/records/program_document.h"
#include "programs/sectlab/model/bar_lists.h"
#include "programs/sectlab/model/capacity_lists.h"
#include "programs/sectlab/model/capacity_rows.h"
#include "programs/sectlab/model/crack_rows.h"
#include "programs/sectlab/model/minimum_results.h"
#include "programs/sectlab/model/nm_results.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_materials.h"
#include "programs/sectlab/model/sect_records.h"

namespace {

// The report's parts by the record's columns.
enum Part : int {
  // The values are indices into m_on and the contents record's columns, so they cannot be
  // renumbered freely; 16 has no part here.
  kMaterialInput = 0,
  kMaterialComputed = 1,
  kMaterialDiagram = 2,
  kGeometryText = 3,
  kGeometryFigure = 4,
  kBarTables = 5,
  kBarFigure = 6,
  kMinimum = 7,
  kCapacity = 8,
  kCapacityFigures = 9,
  kTorsion = 10,
  kCrack = 11,
  kCrackFigures = 12,
  kNMTable = 13,
  kNMFigure = 14,
  kStiffness = 15,
  kRequirements = 17,
};

// Status texts of the chapters.
enum : UINT {
  IDS_STATUS_MATERIAL = 5024,
  IDS_STATUS_GEOMETRY = 5025,
  IDS_STATUS_GEOMETRY_FIGURE = 5026,
  IDS_STATUS_BARS = 5027,
  IDS_STATUS_MINIMUM = 5028,
  IDS_STATUS_CAPACITY = 5029,
  IDS_STATUS_TORSION = 5030,
  IDS_STATUS_CRACK = 5031,
  IDS_STATUS_NM_TABLE = 5032,
  IDS_STATUS_NM_FIGURE = 5033,
  IDS_STATUS_STIFFNESS = 5034,
};
constexpr UINT IDS_REINFORCEMENT_CHAPTER = 1244;

class Report {
 public:
  Report(CKolmiru1TvxRec& root, const CBetUtsRec& contents, CHvnPrintFile& file, const SectReportColours& colours)
      : m_root(root), m_file(file), m_colours(colours), m_model(root.GetModelType()) {
    // Copied rather than referenced, so Geometry can switch figures off for this run without
    // changing the stored contents.
    for (int c = 0; c < CBetUtsRec::kColumns; ++c) m_on[c] = contents.m_parts[c] != 0;
  }

  void Write() {
    Material();
    // Must come before Reinforcement, which reads the bar figure switch that Geometry may clear
    // for a section without extent.
    Geometry();
    Reinforcement();
    Minimum();
    Capacity();
    Torsion();
    Crack();
    Requirements();
    NMTable();
    NMFigure();
    Stiffness();
  }

 private:
  // Shows the chapter's status text when its part is on.
  bool Chapter(int part, UINT status) {
    if (!m_on[part]) return false;
    TvxSetStatusText(status, false);
    return true;
  }

  void Material() {
    TvxSetStatusText(IDS_STATUS_MATERIAL, false);
    CBMatEuroRec* material = m_root.GetMaterial();
    auto* admin = material ? DynamicDowncast<CAppAdmMatB1Rec>(material->GetAdministrator()) : nullptr;
    // Bit 1 asks for the input and bit 2 for the computed values, so both parts together give 3;
    // with 0 the printing is skipped.
    const int flags = (m_on[kMaterialInput] ? 1 : 0) | (m_on[kMaterialComputed] ? 2 : 0);
    if (admin && flags) admin->PrintRecord(*material, m_file, flags);
    // The diagram ends its own figure.
    if (m_on[kMaterialDiagram]) SectReportMaterialDiagram(m_file, m_root, m_colours);
  }

  void Geometry() {
    if (!m_on[kGeometryText] && !m_on[kGeometryFigure]) return;
    // A polygon without corners has nothing to draw, with or without bars.
    if (!SectReportHasExtent(m_root)) m_on[kGeometryFigure] = m_on[kBarFigure] = false;
    CBetTGTvxRec* geometry = m_root.GetGeometry();
    if (Chapter(kGeometryText, IDS_STATUS_GEOMETRY) && geometry) geometry->Print(&m_file);
    if (Chapter(kGeometryFigure, IDS_STATUS_GEOMETRY_FIGURE)) SectReportGeometryFigure(m_file, m_root, m_colours);
  }

  void Reinforcement() {
    if (!Chapter(kBarTables, IDS_STATUS_BARS)) return;
    m_file.WriteChapterId(IDS_REINFORCEMENT_CHAPTER, 0);
    m_file.NewLines(1);
    {
      // The bottom bars' table waits to be written beside the top's: every
      // table's info lives until the tables are written.
      std::list<CBTArmSB1Info> infos;
      // Each table gets its own info at the end of the list. A std::list keeps earlier elements in
      // place as it grows, so references handed out before stay valid.
      auto barTable = [&](int listId) { CBTArmSB1List::PrintTable(listId, m_model, m_file, infos.emplace_back()); };
      if (m_model == SECT_MODEL_CIRCLE_COLUMN) {
        barTable(BET_LIST_PROVIDED_ALL_ROUND);
      } else {
        if (m_root.GetSectionList(BET_LIST_PROVIDED_BOTTOM)) barTable(BET_LIST_PROVIDED_BOTTOM);
        // A single wall has one layer, so its top list is left out even if it exists.
        if (m_model != SECT_MODEL_SINGLE_WALL && m_root.GetSectionList(BET_LIST_PROVIDED_TOP))
          barTable(BET_LIST_PROVIDED_TOP);
        if (m_model == SECT_MODEL_TEE_BEAM) barTable(BET_LIST_PROVIDED_FLANGE);
      }
      // Has to stay inside this block, because the infos are destroyed at its end.
      m_file.WriteTables();
    }
    bool figure = false;
    if (m_on[kBarFigure]) {
      if (m_model == SECT_MODEL_SLAB) m_file.NewLines(1);
      // The figure is begun before the stirrup group is printed and its bars are drawn after it.
      // The flag carries the result across, so nothing is drawn if no figure was begun.
      figure = SectReportBeginBarFigure(m_file, m_root);
    }
    if (!SectIsSlabOrWall(m_model))
      if (auto* stirrups = DynamicDowncast<CBTArmBB1List>(m_root.GetStirrups())) stirrups->PrintGroup(m_model, m_file);
    if (figure) {
      SectReportDrawBars(m_file, m_root, m_colours);
    }
  }

  void Minimum() {
    if (Chapter(kMinimum, IDS_STATUS_MINIMUM)) SectPrintMinimum(&m_root, m_file);
  }

  void Capacity() {
    if (!Chapter(kCapacity, IDS_STATUS_CAPACITY)) return;
    CTvxRecordList* list = m_root.GetCapacitySections();
    const bool figures = m_on[kCapacityFigures];
    // The type of the list decides the layout: beam-type sections are tried first, then
    // column-type ones.
    if (auto* beams = DynamicDowncast<CTKapBDB1SnittList>(list))
      beams->PrintTables(m_file, figures, m_colours);
    else if (auto* columns = DynamicDowncast<CTKapSB1SnittList>(list))
      columns->PrintTables(m_file, figures, m_colours);
  }

  void Torsion() {
    // Chapter runs first, so the status text appears for a model that is not a beam as well,
    // although nothing is printed.
    if (!Chapter(kTorsion, IDS_STATUS_TORSION) || !SectIsBeam(m_model)) return;
    if (auto* list = DynamicDowncast<CTKapBDB1SnittList>(m_root.GetCapacitySections())) list->PrintTorsionTable(m_file);
  }

  void Crack() {
    if (!Chapter(kCrack, IDS_STATUS_CRACK)) return;
    if (auto* list = DynamicDowncast<CTRisB1SnittList>(m_root.GetCrackSections()))
      list->PrintTables(m_file, m_on[kCrackFigures], m_colours);
  }

  void Requirements() {
    if (!m_on[kRequirements]) return;
    if (auto* list = DynamicDowncast<CMinMangelB1Liste>(m_root.GetRequirementsList())) list->PrintTable(m_file);
  }

  CBNMB1ResultList* NMList() {
    // Gives null for models other than columns, which makes both NM chapters stop without output.
    return SectIsColumn(m_model) ? DynamicDowncast<CBNMB1ResultList>(m_root.GetNMResults()) : nullptr;
  }

  void NMTable() {
    if (!Chapter(kNMTable, IDS_STATUS_NM_TABLE)) return;
    if (CBNMB1ResultList* list = NMList()) list->PrintTable(m_file);
  }

  void NMFigure() {
    if (!Chapter(kNMFigure, IDS_STATUS_NM_FIGURE)) return;
    CBNMB1ResultList* list = NMList();
    // Leaves before EndFigure when the diagram cannot be set up. The creep note comes after
    // EndFigure and so stands outside the figure.
    if (!list || !list->SetupDiagram(m_file)) return;
    list->DrawDiagram(m_file, m_colours);
    m_file.EndFigure();
    list->PrintCreepNote(m_file);
  }

  void Stiffness() {
    // A beam has no column stiffnesses: nothing is written, so nothing is said.
    if (!SectIsColumn(m_model) || !Chapter(kStiffness, IDS_STATUS_STIFFNESS)) return;
    if (auto* list = DynamicDowncast<CBStiB1ResultList>(m_root.GetStiffnessResults())) list->PrintTable(m_file);
  }

  CKolmiru1TvxRec& m_root;
  CHvnPrintFile& m_file;
  const SectReportColours& m_colours;
  int m_model;
  bool m_on[CBetUtsRec::kColumns] = {};
};

}  // namespace

CBetUtsRec* SectReportContents(CKolmiru1TvxRec* root) {
  CTvxRecordList** slot = root ? root->GetListSlot(SECT_LIST_REPORT_CONTENTS) : nullptr;
  CTvxRecordList* list = slot ? *slot : nullptr;
  // Only the first record of the list counts; an empty list or a record of another type gives
  // null, and then no report is written.
  return list && list->GetCount() > 0 ? DynamicDowncast<CBetUtsRec>(list->GetRecord(0)) : nullptr;
}

std::unique_ptr<CHvnPrintFile> SectPrintReport(CKolmiru1TvxRec* root, const SectReportColours& colours,
                                               const char* path) {
  auto file = std::make_unique<CHvnPrintFile>(path ? CTvxPrintFile::kStorageDisk : CTvxPrintFile::kStorageFromSetting);
  file->SetPageLayout(root);
  // With a path the report goes to disk without special flags; without one it is a temporary
  // memory file whose storage follows the setting.
  const int flags = path ? 0 : CTvxPrintFile::kMemoryFile | CTvxPrintFile::kTemporaryFile;
  CBetUtsRec* contents = SectReportContents(root);
  // The caller gets a file object in these cases too, but with nothing written to it. Open stands
  // last so that it is not tried without a root or contents.
  if (!root || !contents || !file->Open(path, flags)) return file;
  Report(*root, *contents, *file, colours).Write();
  return file;
}
