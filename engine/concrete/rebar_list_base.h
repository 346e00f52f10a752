#pragma once
// What the bar layers know of the lists that hold them: the section list ids
// of the reinforcement and the base of every reinforcement list with its face
// flag. The face lists (rebar_lists.h) build on it, the layers read it.
#include "framework/records/record_list.h"

// Section list ids of the reinforcement.
enum BetSectionListId : int {
  BET_LIST_REQUIRED_BOTTOM = 251,
  BET_LIST_REQUIRED_TOP = 252,
  BET_LIST_PROVIDED_BOTTOM = 254,
  BET_LIST_PROVIDED_TOP = 255,
  // A circular column's one list of bars all round.
  BET_LIST_PROVIDED_ALL_ROUND = 256,
  BET_LIST_REQUIRED_STIRRUPS = 257,
  BET_LIST_PROVIDED_STIRRUPS = 258,
  BET_LIST_REQUIRED_FLANGE = 259,
  BET_LIST_PROVIDED_FLANGE = 260,
};

// Base of every reinforcement list: a face flag (1 bottom, 0 top) set by its creator.
class CBTArmeringRec : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CBTArmeringRec)
 public:
  virtual float GetTotalArea() { return 0.0f; }
  virtual float GetTotalPerimeter() { return 0.0f; }
  virtual float GetTotalAnchoredArea() { return 0.0f; }
  virtual int CopyFrom(CBTArmeringRec* /*other*/) { return 0; }

  int GetFaceFlag() const { return m_face; }
  void SetFaceFlag(int face) { m_face = face; }

 protected:
  int m_face = 1;
};
