#pragma once
// The material of a concrete beam document (the first record of list 114):
// the EN 1992-1-1 material with the support-moment reduction factor, the
// self-weight refresh when the density changes, the tables of the
// stress-strain diagram, and its clipboard copy with the material values at
// every cross-section.
#include <array>
#include <functional>
#include <memory>

#include "engine/concrete/material.h"
#include "framework/records/spread_info.h"

class CTvxDrawing;

// A colour of the beam programs' colour table by entry number.
using RcgColourTable = std::function<COLORREF(int entry)>;

class CBMatKBRec : public CBMatEuroRec {
  TVX_DECLARE_SERIAL(CBMatKBRec)
 public:
  enum KBColumn { colMomentReduction = 50 };
  static constexpr int kDiagramPoints = 21;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  bool CanCopyData() override { return true; }
  bool CanCutData() override { return false; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  int GetCalcState() override { return 1; }
  // The material chapter of the report: the concrete, steel and crack rows
  // ("Alle data." adds the derived values and the values per cross-section),
  // then the stress-strain diagram when "Tegne arbeidsdiagram" is ticked.
  void Print(CObject* printFile);

  // The derived values, the long-term factor and the material values at
  // every geometry, computed again (when the model becomes concrete).
  void UpdateSectionValues();
  // The 21-point tables of the diagram; false (tables invalid) when the
  // geometries give no creep curves.
  bool ComputeDiagramTables();
  bool AreTablesValid() const { return m_tablesValid; }
  // The stress-strain diagram: the concrete curves (characteristic, design
  // with creep, section law) and the steel lines with their axes and limit
  // marks; option 4 frames and draws it. Nothing when the creep strains give
  // no extent (the scale is then 0).
  void DrawDiagram(CTvxDrawing& drawing, int options, const RcgColourTable& colours);
  // World units per per mille of strain of the last frame; 0 when refused.
  float GetDiagramScale() const { return m_diagramScale; }

  float GetMomentReduction() const { return m_momentReduction; }

  // Strains as fractions, stresses in MPa, compression negative.
  std::array<float, kDiagramPoints> m_eps{}, m_sigMean{}, m_sigDesign{}, m_epsCreep{}, m_epsCreep2{}, m_sigSection{};

 protected:
  // The beam's general reinforcement data, with the flange bars.
  CTvxRecord* CreateReinforcementDataRecord() override;

 private:
  float m_momentReduction = 0;
  bool m_tablesValid = false;
  float m_diagramScale = 0;
};

// The material as one row of its columns (the crack-data columns from the
// material's crack data).
class CBMatKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBMatKBInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// One row per cross-section geometry: its name (unless `withoutName`) and
// the material values phi, EcL and eps_cs of its first material-values record.
class CBSniMatKBInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBSniMatKBInfo)
 public:
  explicit CBSniMatKBInfo(bool withoutName = false) : m_bWithoutName(withoutName) {}
  void AttachSource(CTvxDataSource* source) override;
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;

 private:
  bool m_bWithoutName;
};
