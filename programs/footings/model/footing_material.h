#pragma once
// The one concrete and steel material of a footings document (the only
// record of the problem's list 114): the EN 1992-1-1 material of the section
// engine, owning the general reinforcement data (list 334) with one record
// per concrete part of the model, and answering which record belongs to a
// bar list; and the descriptors of those data by model.
#include <memory>
#include <vector>

#include "engine/concrete/material.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"

// The general reinforcement data of a footings material: changes keep the
// model, stability and bearing results only.
class CGeoGenArmListe : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CGeoGenArmListe)
 public:
  // The fields of the model's descriptor go to the clipboard under the
  // model's format ("HVNW-EU Rarova Generell Armering Støttemur",
  // "... Fundament", "... Stripe").
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  // The payload is read whole before any field changes; a damaged one
  // changes nothing and says so. The records stay the material's own: the
  // fields are written into them, the list keeps its records.
  void Paste(const CTvxDataObject& data) override;
  int GetCalcState() override { return 1; }
  int GetKeptCalcState(int) override { return 7; }
};

// The general reinforcement list 334 of the root; the model's descriptors
// add view columns of fixed records (by the bar list they belong to).
class CGeoGenArmInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGeoGenArmInfo)
 public:
  void AttachSource(CTvxDataSource* root) override;

 protected:
  struct Field {
    int listId, column;
  };
  // The view columns 0, 1, ... of the model's descriptor.
  void AddFields(CTvxDataSource* root, const std::vector<Field>& fields);
};

class CGeoGenArmStoInfo : public CGeoGenArmInfo {
  TVX_DECLARE_DYNAMIC(CGeoGenArmStoInfo)
 public:
  void AttachSource(CTvxDataSource* root) override;
};

class CGeoGenArmFunInfo : public CGeoGenArmInfo {
  TVX_DECLARE_DYNAMIC(CGeoGenArmFunInfo)
 public:
  void AttachSource(CTvxDataSource* root) override;
};

class CGeoGenArmStriInfo : public CGeoGenArmInfo {
  TVX_DECLARE_DYNAMIC(CGeoGenArmStriInfo)
 public:
  void AttachSource(CTvxDataSource* root) override;
};

class CBMatGeotRec : public CBMatEuroRec {
  TVX_DECLARE_SERIAL(CBMatGeotRec)
 public:
  void OnUpdate(bool restoring) override;
  int GetCalcState() override { return 1; }
  // Copied and pasted whole under "HVNW-EU Rarova Materialdata" (material_layout.cpp).
  bool CanCopyData() override { return true; }
  bool CanCutData() override { return false; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  CTvxRecord* GetReinforcementData() override { return GetGenArmRecord(0); }
  void UpdateReinforcementCovers() override;
  bool AllowsCompressionReinforcement() override;

  // The record of list 334 that belongs to bar list `listId` (0: the first),
  // by the document's model; null when the model has none for it.
  CTvxRecord* GetGenArmRecord(int listId);
  // The rectangular foundation's column record uses its bottom diameter and
  // cover on every face.
  void SyncFoundationCovers();

 protected:
  CTvxRecord* CreateReinforcementDataRecord() override;

 private:
  int Model();
  // The pad's two directions computed alike would lie in one plane: the
  // shorter direction's bars go on the longer's (at B = L the length
  // direction's on the width direction's), so that a new pad's data agree.
  void StackPadDirections();
  CTvxRecordList* GetList334() { return *GetListSlot(BET_LIST_REINFORCEMENT_DATA); }
};
