#pragma once
// The links between records beside the tree: the value of a pointer column,
// the back reference its target keeps, and the records whose deletion waits
// for the next idle time.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CTvxDocument;
class CTvxRecord;

// The member of a pointer column: target record and its index in its list.
class CTvxRecordPtr : public CObject {
  TVX_DECLARE_SERIAL(CTvxRecordPtr)
 public:
  CTvxRecordPtr() = default;
  // A pointer that goes away with its record takes its back reference along:
  // by the time the record's own destructor runs, this member is gone.
  ~CTvxRecordPtr() override;
  CTvxRecordPtr(const CTvxRecordPtr&) = delete;
  CTvxRecordPtr& operator=(const CTvxRecordPtr&) = delete;

  // The target as an object, then the stored index.
  void Serialize(CArchive& ar) override;
  // The load flags of the archive's document; true without one.
  static bool IsLoadableVersion(CArchive& ar, DWORD& loadFlags);

  CTvxRecord* GetTarget() const { return m_pTarget; }
  int GetStoredIndex() const { return m_nStoredIndex; }
  void SetStoredIndex(int index) { m_nStoredIndex = index; }

  // The record and column the pointer belongs to; set whenever a target is
  // stored, so that the back reference can be removed on destruction.
  void SetOwner(CTvxRecord* record, int column) {
    m_pOwner = record;
    m_nOwnerColumn = column;
  }

  CTvxRecord* m_pTarget = nullptr;
  int m_nStoredIndex = -1;  // as last written or read; -1 after any store
  int m_nStoredSchema = -1;
  CTvxRecord* m_pOwner = nullptr;
  int m_nOwnerColumn = -1;
};

// Kept by a target for each (record, column) that points at it.
class CTvxRecordRef : public CObject {
  TVX_DECLARE_SERIAL(CTvxRecordRef)
 public:
  CTvxRecordRef() = default;
  CTvxRecordRef(CTvxRecord* record, int column) : m_pRecord(record), m_nColumn(column) {}
  // The referencing record as an object, then the column id in 16 bits.
  void Serialize(CArchive& ar) override;
  CTvxRecord* m_pRecord = nullptr;
  int m_nColumn = 0;
  int m_nStoredSchema = -1;
};

// Records that left their list while code of theirs may still run; deleted at
// the next idle time and at exit.
class CTvxDeletedRecords {
 public:
  CTvxDeletedRecords() = default;
  ~CTvxDeletedRecords();
  CTvxDeletedRecords(const CTvxDeletedRecords&) = delete;
  CTvxDeletedRecords& operator=(const CTvxDeletedRecords&) = delete;

  void AddTail(CTvxRecord* record);
  bool Contains(const CTvxRecord* record) const;
  int GetCount() const { return static_cast<int>(m_records.size()); }
  bool IsEmpty() const { return m_records.empty(); }
  // Detaches and deletes every queued record.
  void DeleteAll();
  // The same for the queued records of one document, which is closing: they
  // must not outlive it.
  void DeleteAllOf(const CTvxDocument* document);

 private:
  std::vector<CTvxRecord*> m_records;
};

CTvxDeletedRecords& TvxDeletedRecordList();
