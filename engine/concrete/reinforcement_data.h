#pragma once
// General reinforcement data of a concrete material (its list 334): the
// default bar diameters of the bottom and top faces and of the stirrups, and
// the covers worked out from them and from the material's covers. New layers
// and stirrups take their diameter and edge distance from here; edits of the
// first layer of a face list flow back. The beam record adds the flange bars
// and three switches of the T-beam section.
#include "engine/concrete/material_view.h"
#include "engine/concrete/rebar_material.h"

class CKGenArmTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKGenArmTvxRec)
 public:
  enum Column {
    colBottomDiameter = 0,
    colTopDiameter = 1,
    colStirrupDiameter = 2,
    colBottomCover = 3,
    colTopCover = 4,
    colSideCover = 5,
    colSpare = 6,
    colCompressionBars = 7,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Serialize(CArchive& ar) override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  // Covers from the material's nominal and bond covers.
  virtual void ComputeCovers(CTvxRecord* material);
  virtual void SetDefaultDiameters();
  virtual float GetExtraValue() { return 0.0f; }
  // Whether edits of the first layer of a face list come back here.
  virtual bool PropagatesLayerEdits() { return true; }
  virtual CObject* GetExtraObject() { return nullptr; }
  virtual bool TopBarsInWebOnly() { return false; }
  virtual bool FlangeCountsInSection() { return false; }
  virtual bool DesignsFlangeReinforcement() { return false; }

  // The cover computation with the owning material.
  void RecomputeCoversFromOwner() { ComputeCovers(GetOwnerRecord()); }
  // Stores the slab flag, then the defaults and covers of that kind.
  void SetSlabKind(int slab);
  bool IsSlab() const { return m_slab != 0; }
  // The slab flag as a file holds it, nothing recomputed.
  void SetSlabFlag(int slab) { m_slab = slab; }
  float GetStirrupCover() const { return m_bottomCover - m_stirrupDiameter; }
  // Distance from the face to the centre of its first layer.
  float GetLayerCentreDistance(bool bottom) const {
    return bottom ? m_bottomCover + m_bottomDiameter / 2 : m_topCover + m_topDiameter / 2;
  }
  bool AllowsCompressionReinforcement() const { return m_compressionBars != 0; }
  // The owning material.
  CTvxRecord* GetMaterial() const { return GetOwnerRecord(); }

  float m_bottomDiameter = 12;
  float m_topDiameter = 12;
  float m_stirrupDiameter = 10;
  float m_bottomCover = 35;
  float m_topCover = 35;
  float m_spare = 0;
  float m_sideCover = 35;
  int m_compressionBars = 1;

 protected:
  void StoreCover(float value, int column);
  int m_slab = 0;
};

// The beam's general reinforcement data: flange bars and the T-beam switches.
// Files before version 613 have none of its columns.
class CKGenArmBjeTvxRec : public CKGenArmTvxRec {
  TVX_DECLARE_SERIAL(CKGenArmBjeTvxRec)
 public:
  enum Column {
    colFlangeDiameter = 8,
    colFlangeCover = 9,
    colTopInFlange = 10,
    colDesignFlange = 11,
    colFlangeInSection = 12,
  };
  static constexpr int kFlangeColumnsVersion = 613;
  // The record type whose column formats a program sets for these columns.
  static constexpr int kBeamDataRecordType = 336;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  void ComputeCovers(CTvxRecord* material) override;
  void SetDefaultDiameters() override;
  bool TopBarsInWebOnly() override { return m_topInFlange == 0; }
  bool FlangeCountsInSection() override { return m_flangeInSection != 0; }
  bool DesignsFlangeReinforcement() override { return m_designFlange != 0; }

  float m_flangeDiameter = 12;
  float m_flangeCover = 35;
  int m_topInFlange = 1;
  int m_designFlange = 0;
  int m_flangeInSection = 0;
};
