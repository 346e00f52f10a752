#pragma once
// The material of a sectlab document and its general reinforcement data. The
// material is an EN 1992-1-1 material of its own class for slabs and beams
// and for columns and walls, so that each group gets its own column formats;
// its administrator makes the general reinforcement data of the class the
// element type needs, exchanges an old file's data for it, binds the views and
// carries the material grid on the clipboard. The general data add the
// middle-of-wall cover of the single-reinforced wall and keep edits of the bar
// grids to themselves.
#include <array>

#include "engine/concrete/material.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/statics/elements.h"
#include "framework/records/spread_info.h"

class CHvnPrintFile;

inline constexpr const char* SECT_FORMAT_MATERIAL = "HVNW-EU Kolmir Materialdata";
inline constexpr const char* SECT_FORMAT_GENERAL_BEAM = "HVNW-EU Kolmir GenArmer Bjelke";
inline constexpr const char* SECT_FORMAT_GENERAL = "HVNW-EU Kolmir GenArmer Dekke/Soyle";

// What both material classes add to the EN material: the general data come
// from the administrator, and versions, views and clipboard go through it.
template <class Base>
class CSectMaterial : public Base {
 public:
  bool IsLoadableVersion(DWORD& loadFlags) override;
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;

 protected:
  CTvxRecord* CreateReinforcementDataRecord() override;
};

// The material of slabs and beams (models 3, 5, 6, 7).
class CBMatBjelkeEuroRec : public CSectMaterial<CBMatEuroRec> {
  TVX_DECLARE_SERIAL(CBMatBjelkeEuroRec)
};

// The material of columns and walls (models 9, 10, 13, 14).
class CBMatSoyleEuroRec : public CSectMaterial<CBMatEuroRec> {
  TVX_DECLARE_SERIAL(CBMatSoyleEuroRec)
};

// The strategy of the material record (list 114).
class CAppAdmMatB1Rec : public CAppAdministrator {
  TVX_DECLARE_DYNAMIC(CAppAdmMatB1Rec)
 public:
  CTvxRecord* CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) override;
  bool IsLoadableVersion(CTvxRecord* record, DWORD& loadFlags) override;
  void BindViews(CTvxRecord* record, CTvxChangeView* view) override;
  void OnMaterialChildUpdate(CTvxRecord* record, CTvxRecordList* child) override;
  bool CanCopyData(CTvxRecord*) override { return true; }
  // Edits of the columns the concrete curve depends on compute the table again.
  int OnFieldChanged(CTvxRecord* record, void* value, DWORD code, CObject* sender, int column) override;

  // The stress-strain table of 21 points up to the ultimate strain of the
  // material's curve, under the creep coefficient of the section's material
  // values (material_table.cpp). False (the table invalid) without them.
  bool ComputeTable(CBMatEuroRec& material);
  bool IsTableValid() const { return m_tableValid; }
  // The material group of the report: flag 1 the input rows, flag 2 the
  // computed rows (title 1000 "Materialdata").
  void PrintRecord(CBMatEuroRec& material, CHvnPrintFile& file, int flags);

  static constexpr int kTablePoints = 21;
  // Strains as fractions, stresses in MPa, compression negative: the strain,
  // the stress without creep, with creep, the strain shifted by the creep,
  // the strain the section's law evaluated and its stress there.
  std::array<float, kTablePoints> m_eps{}, m_sigma0{}, m_sigmaCreep{}, m_epsShifted{}, m_epsSection{}, m_sigmaSection{};

  // The general reinforcement data of the class the element type needs, in
  // place of an older file's record: the shared columns copied, the slab
  // kind set as for a new document of the type. No undo step.
  static void ExchangeGeneralData(CTvxRecord* material, int model);

 private:
  bool m_tableValid = false;
};

// The grid of the general data: record columns 0-5 and 7 (the T-beam's also 8-12).
class CKGenArmB1Info : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CKGenArmB1Info)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

class CKGenArmTBjeB1Info : public CKGenArmB1Info {
  TVX_DECLARE_DYNAMIC(CKGenArmTBjeB1Info)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// What both general data classes add to the engine's: a tree node of their
// own with their clipboard format, and edits of the bar grids that stay there.
template <class Base, class Info>
class CSectGeneralData : public Base {
 public:
  bool PropagatesLayerEdits() override { return false; }
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  int GetCalcState() override { return 1; }
  virtual const char* GetClipboardFormat() const = 0;
};

// The general reinforcement data of every element type but the T-beam.
class CKGenArmB1Rec : public CSectGeneralData<CKGenArmTvxRec, CKGenArmB1Info> {
  TVX_DECLARE_SERIAL(CKGenArmB1Rec)
 public:
  // The engine's covers; in a single-reinforced wall the bars lie in the
  // middle: both covers at least (t - d) / 2.
  void ComputeCovers(CTvxRecord* material) override;
  const char* GetClipboardFormat() const override { return SECT_FORMAT_GENERAL; }
};

// The T-beam's general reinforcement data with the flange bars.
class CKGenArmTBjeB1Rec : public CSectGeneralData<CKGenArmBjeTvxRec, CKGenArmTBjeB1Info> {
  TVX_DECLARE_SERIAL(CKGenArmTBjeB1Rec)
 public:
  const char* GetClipboardFormat() const override { return SECT_FORMAT_GENERAL_BEAM; }
};

// The material grid: one row of 45 columns from the material, the section's
// material values and the crack data.
class CBMatB1Info : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBMatB1Info)
 public:
  void AttachSource(CTvxDataSource* source) override;
  // Whether the section is a column (geometry type 9 or 10).
  bool IsColumn() const { return m_bColumn; }

 private:
  bool m_bColumn = false;
};
