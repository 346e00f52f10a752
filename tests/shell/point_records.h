// A record of two coordinates and an owner with a list of them: the smallest
// data a coordinate figure in a draw view can show and edit.
#pragma once

#include "framework/records/record.h"
#include "framework/records/record_list.h"

namespace shelltest {

class DrawPointRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(DrawPointRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  float m_x = 0;
  float m_y = 0;
};

class DrawPointOwner : public CTvxRecord {
  TVX_DECLARE_SERIAL(DrawPointOwner)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList*, int, int) override { return new DrawPointRecord; }
  CTvxRecordList* m_pPoints = nullptr;
  int m_dummy = 0;
};

}  // namespace shelltest
