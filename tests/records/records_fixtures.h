#pragma once
// Small record classes, a document that records what it tells its views, and
// a spread info with destinations that log what reaches them.
#include <functional>
#include <string>
#include <vector>

#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"

namespace recfix {

struct ViewMessage {
  UINT message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};

class TestDocument : public CTvxDocument {
 public:
  std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam, CObject*) override {
    messages.push_back({message, wParam, lParam});
    return 0;
  }
  std::vector<ViewMessage> messages;
};

// A record with one column of every kind the helpers register.
class ItemRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ItemRecord)
 public:
  enum Column {
    colByte = 0,
    colBool = 1,
    colInt = 2,
    colLong = 3,
    colFloat = 4,
    colString = 5,
    colPtr = 6,
    colResult = 7,
    colRatio = 8,
    colNegated = 9,
    colEnum = 10,
    colWeak = 11,
    colName = 12,
  };
  struct HookCall {
    DWORD code;
    int column;
    int intValue;
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  bool CanBeRemoved(int index, DWORD flags, CObject* sender) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;

  BYTE m_byte = 0;
  int m_bool = 0;
  int m_int = 0;
  LONG m_long = 0;
  float m_float = 0;
  std::string m_string;
  CTvxRecordPtr m_ptr;
  float m_result = 0;
  int m_ratio = 0;
  int m_negated = 0;
  int m_enum = 0;
  CTvxRecordPtr m_weak;
  std::string m_name;

  // Test controls of the hooks.
  bool refuseBefore = false;
  bool refuseAfter = false;
  bool refuseRemoval = false;
  CTvxRecord* resolveTo = nullptr;
  std::vector<HookCall> hookCalls;
  std::vector<DWORD> removalFlags;
};

// Three columns registered as 1, 2, 3: the stored order is 3, 2, 1.
class OrderRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(OrderRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  int m_a = 0, m_b = 0, m_c = 0, m_d = 0, m_e = 0;
};

// Redefines column 2 of its base.
class DerivedOrderRecord : public OrderRecord {
  TVX_DECLARE_SERIAL(DerivedOrderRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
};

// A list under which value changes keep calculation bit 4.
class KeepingList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(KeepingList)
 public:
  int GetKeptCalcState(int column) override { return column == -1 ? keptOnCount : 4; }
  int keptOnCount = 4;
};

// Owner whose list makes ItemRecords and keeps calculation bit 4.
class OwnerRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(OwnerRecord)
 public:
  OwnerRecord();
  ~OwnerRecord() override;
  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  CTvxRecordList* m_pItems = nullptr;
  int m_value = 0;
  bool refuse = false;
  std::vector<DWORD> ownerCodes;
};

// Column 0 int, column 1 int, column 2 string (kinds differ from ItemRecord at 2).
class CopySourceRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(CopySourceRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  BYTE m_byte = 0;
  int m_bool = 0;
  std::string m_text;
};

// A record whose input columns leave the calculation state alone.
class KeepStateRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(KeepStateRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  int m_value = 0;
};

// A record whose changes are also checked by its owner.
class CheckedRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(CheckedRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  int m_value = 0;
};

// Type-selector records: the int column 0 chooses the class.
class ShapeRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ShapeRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnChange(CTvxDataSource*, DWORD flags, CObject*, int column, int) override {
    changes.push_back({flags, column});
  }
  int m_kind = 0;
  int m_size = 0;
  std::vector<std::pair<DWORD, int>> changes;
};
class CircleRecord : public ShapeRecord {
  TVX_DECLARE_SERIAL(CircleRecord)
};
class ShapeOwner : public CTvxRecord {
  TVX_DECLARE_SERIAL(ShapeOwner)
 public:
  ~ShapeOwner() override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList* m_pShapes = nullptr;
};

// Logs what reaches it.
class LogDestination : public CTvxDataDestination {
 public:
  LogDestination(std::vector<std::string>* log, std::string name, void* target)
      : m_log(log), m_name(std::move(name)), m_target(target) {}
  void* GetTarget() override { return m_target; }
  void OnCellChanged(CTvxDataCell& cell) override {
    m_log->push_back(m_name + ":cell:" + std::to_string(cell.m_nColumn));
  }
  void OnRowInserted(CTvxRecordRow& row) override {
    m_log->push_back(m_name + ":ins:" + std::to_string(row.m_nRow) + ":" + std::to_string(row.m_nHow));
  }
  void OnRowsRemoved(CTvxRecordRange& range) override {
    m_log->push_back(m_name + ":rem:" + std::to_string(range.m_nFirst) + ":" + std::to_string(range.m_nCount));
  }
  void OnRowsSelected(CTvxSelectRange& range) override {
    m_log->push_back(m_name + ":sel:" + std::to_string(range.m_nFirst) + ":" + std::to_string(range.m_wFlags));
  }
  void OnSorted(CTvxDataSource*) override { m_log->push_back(m_name + ":sorted"); }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
  void* m_target;
};

// Owns a document with a root owner record and an items list.
struct Model {
  Model();
  ~Model();
  TestDocument doc;
  OwnerRecord* root;
  CTvxRecordList& items() { return *root->m_pItems; }
  ItemRecord* Add();
  ItemRecord* At(int i) { return static_cast<ItemRecord*>(items().GetRecord(i)); }
};

}  // namespace recfix
