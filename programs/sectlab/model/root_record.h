#pragma once
// The root record of a sectlab document: one concrete cross-section of one
// of eight element types. It holds the element type and the national annex,
// owns the document's top lists (choices, report contents, material,
// geometry, member, requirements not met) and is the factory of every list,
// record and administrator of the document. Setting the element type builds
// the document for it, or rebuilds it for another type.
#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/statics/run_record.h"
#include "programs/sectlab/model/sect_ids.h"

class CBetBerRec;
class CKGenArmTvxRec;

class CKolmiru1TvxRec : public CTekKjoringRec {
  TVX_DECLARE_SERIAL(CKolmiru1TvxRec)
 public:
  enum Column { colModel = 14, colAnnex = 15 };

  CKolmiru1TvxRec() = default;
  static CKolmiru1TvxRec* FromObject(CObject* object) { return DynamicDowncast<CKolmiru1TvxRec>(object); }

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  void OnUndo(CTvxUndoItem* item, int kind) override;
  void OnUpdate(bool restoring) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  void OnOpenDocument(const std::string& path) override;

  // Factories of the run record.
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override;
  CAppAdministrator* CreateAdministrator(int elementListId) override;
  void SetColumnFormats(CTvxDataExchange& dx, int recordType) override;
  // Every calculation of the program uses the Eurocode rules.
  bool IsEurocode() override { return true; }
  int ForwardToMaterial(CTvxRecord* material, int what) override;

  // Builds the document for element type `model`, or rebuilds it.
  void SetModelType(int model);
  int GetModelType() const { return m_model; }
  // Stores the annex; with flags 0 (a new document) the material is told at
  // once, with edit flags through OnFieldChanged.
  void SetNationalAnnex(int annex, DWORD flags);
  int GetNationalAnnex() const { return m_annex; }
  // The first line of the annex's text and the warning of the recommended values.
  std::string GetStandardName() const;
  std::string GetStandardWarning() const;
  // The printed cover names the annex's standard in full (the text's second line).
  void GetNormDisplayName(std::string& out) override;
  // The first input fault of the material, then of the geometry, each shown
  // as an error box; TRUE when there is none.
  bool CheckInput();
  // The steps of a calculation before its checks: the input check, then the
  // geometry's strips and the material values of the section, which the
  // material takes its creep curves from. Answers the result bits made: none
  // (0) yet, the checks come with the calculation.
  int PrepareCalculation();
  // After the base hook, the first stirrup and the first layer of each
  // tension face write their diameters and covers into the general data.
  void ReapplyReinforcement();
  // A column's section makes its minimum record only when it first computes
  // it; the tree's "Minimumsarmering" item is bound to that record when the
  // tree is built, so the record is made with the section (and when a file
  // saved without it is opened).
  void EnsureMinimumRecord();
  // Beams and columns have one provided stirrup, which the stirrup fields
  // edit and the shear check uses: a section without it (a new beam, a file
  // saved without it) gets one at the general data's stirrup diameter whose
  // cover puts the stirrup's outside at the nominal cover. `fresh` gives a
  // new section's stirrup those values also when its engine made it.
  void EnsureStirrupRecord(bool fresh);

  // Accessors; null when the list or record is missing.
  CBMatEuroRec* GetMaterial();
  CBetTGTvxRec* GetGeometry();
  CStavTvxElem* GetMember();
  CBetongTverr* GetSection();
  CKGenArmTvxRec* GetGeneralReinforcement();
  CBTArmStrekk* GetTensionBars(int layer);
  CBTArmStrekk* GetFlangeBars();
  CBTArmBoyleRec* GetStirrups();
  CTvxRecord* GetMinReinforcement();
  CTvxRecordList* GetRequirementsList() { return m_pRequirements; }
  CTvxRecordList* GetCapacitySections();
  CTvxRecordList* GetCrackSections();
  CTvxRecordList* GetBeamMembers();
  CTvxRecordList* GetNMResults();
  CTvxRecordList* GetStiffnessResults();
  CBetBerRec* GetCalcChoices();
  CTvxRecord* GetReportContents();
  // Whether the entered bars can be checked: a beam needs bars on one face,
  // the other two-face sections on both, the rest their one list.
  bool HasTensionBars();
  // Whether any bars are entered (a design run replaces them).
  bool HasEnteredBars();
  // The list `listId` of the section engine, or null.
  CTvxRecordList* GetSectionList(int listId);

  // Detailing of the entered reinforcement: every rule not met becomes an
  // entry of list 331 (emptied first); TRUE when none was added.
  bool CheckDetailing();
  // The largest crack-control minimum area of the crack rows that put side 1
  // (total moment not positive) or side 0 (not negative) in tension; 0 without.
  float GetCrackMinReinforcement(int side);
  // Whether a crack row's steel (kind 1) or concrete (kind 0) stress goes
  // beyond its limit; `limit` is then the limit of the worst row.
  bool FindStressLimitExceeded(int kind, float& limit);

  // The class names of an element type's records (null for other values).
  static const CRuntimeClass* GeometryClassOf(int model);
  static const CRuntimeClass* MemberClassOf(int model);
  static const CRuntimeClass* MaterialClassOf(int model);
  static const CRuntimeClass* BarListClassOf(int model);

  int m_model = 0;
  int m_annex = TEK_ANNEX_NORWEGIAN;

 private:
  static constexpr int kCachedLists[] = {SECT_LIST_CALC_CHOICES, SECT_LIST_REPORT_CONTENTS, TEK_LIST_MATERIALS,
                                         TEK_LIST_GEOMETRIES,    TEK_LIST_MEMBERS,          SECT_LIST_REQUIREMENTS};
  void TellMaterialAnnex();
  void SetResultFormats(CTvxDataExchange& dx);
  CTvxRecord* CreateOfClass(const CRuntimeClass* cls);

  CTvxRecordList* m_pChoices = nullptr;
  CTvxRecordList* m_pReport = nullptr;
  CTvxRecordList* m_pMaterials = nullptr;
  CTvxRecordList* m_pGeometries = nullptr;
  CTvxRecordList* m_pMembers = nullptr;
  CTvxRecordList* m_pRequirements = nullptr;
};

// Gives `doc` a new sectlab root with its lists, built for element type
// `model` under `annex`, as a new document is; the root.
CKolmiru1TvxRec* SectNewDocument(CTvxDocument& doc, int model, int annex);

// The message of a warning bit the calculation shows once per document
// (element 0 only); 0 for a bit without one.
UINT SectWarningMessageId(UINT bit, int index);
