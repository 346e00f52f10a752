#pragma once
// The statics object of slabpunch's plate (`CStatGjenPlate`): it sets up every
// new plate section from the slab geometry or the first section of its
// direction, derives the bars of oblique sections from X and Z, checks the
// tension bars before a calculation and, once the control perimeters of a
// loaded area are checked, records the shear reinforcement along each
// section line (`CBTArmSkGjRec`), one summary per direction and side, and
// the minimum shear reinforcement at the loaded area (`CBTMinArmSkGjRec`).
#include <string>

#include "engine/slabs/punching_plate.h"
#include "programs/slabpunch/model/slab_ids.h"

class CBTArmSkGjRec;

// The shear reinforcement of one section line, or the summary of one side.
class CBTArmSkGjRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTArmSkGjRec)
 public:
  enum Column {
    colPosition = 0,
    colDiameter = 1,
    colAngle = 2,
    colArea = 3,
    colCount = 4,
    colUtilisation = 5,
    colCompressionUtilisation = 6,
    colForce = 7,
    colCapacityWith = 8,
    colCapacityWithout = 9,
    colCompressionCapacity = 10,
    colMaxBars = 11,
    colCapacityMaxBars = 12,
    colPerimeter = 13,
    colAreaPerLength = 14,
    colName = 15,
    colTensionArea = 16,
  };
  static constexpr int kFloatColumns = 17;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  // The section's governing check row into this record and the side's
  // summary; carries raised tension bars back to the first section.
  void FillFromSection(CBPlateTverr* section, CBTArmSkGjRec* summary);

  float m_values[kFloatColumns] = {};
  int m_count = 0;
  std::string m_name;
};

// The minimum reinforcement of one face of a section through the loaded area.
class CBTMinArmSkGjRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTMinArmSkGjRec)
 public:
  enum Column {
    colName = 0,
    colDiameter = 1,
    colMaxSpacing = 2,
    colMinArea = 3,
    colSpacing = 4,
    colArea = 5,
    colMinShearArea = 6,
    colRadialSpacing = 7,
    colTangentialInside = 8,
    colTangentialOutside = 9,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // face 1 bottom ("UK"), 0 top ("OK"); direction 0 X, 1 Z.
  void FillFromSection(CBPlateTverr* section, int face, int direction);

  std::string m_name;
  float m_values[10] = {};
};

class CStatGjenPlate : public CBStatikkEUPlate {
  TVX_DECLARE_SERIAL(CStatGjenPlate)
 public:
  void OnUpdate(bool restoring) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  // A slab edge ticked or cleared sets the formula to follow: the edge or
  // corner column's with an edge, the inner column's without.
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  void OnPerimetersChecked() override;
  int CheckReinforcementInput() override;
  void InitSection(CBPlateTverr* section, float position) override;
  void InitObliqueSection(CBPlateTverr* section, float position, float angle) override;

  // The first loaded area, or null.
  CTvxLastflateEURec* GetFirstLoadedArea() const;
  CBPlate* GetPlate() const;

 private:
  // The results of one direction: sections, edge coordinate, lists.
  void RecordDirection(CTvxRecordList* sections, float edge, int direction, CTvxRecordList* perSection,
                       CTvxRecordList* summaries, CTvxRecordList* minimum);
};
