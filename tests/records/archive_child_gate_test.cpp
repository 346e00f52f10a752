// Child lists of a record under the version gate: a list the class says an
// older file lacks is not read and keeps what it had.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

// Two child lists; the first came with data version 600.
class ArcListGateRoot : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcListGateRoot)
 public:
  void CreateChildLists() override {
    m_pNew = new CTvxRecordList;
    m_pNew->SetOwned(true);
    m_pNew->SetMaxCount(3);
    AddChild(m_pNew);
    m_pOld = new CTvxRecordList;
    m_pOld->SetOwned(true);
    AddChild(m_pOld);
    CTvxRecord::CreateChildLists();
  }
  bool IsLoadableVersion(DWORD& flags) override {
    if (!CTvxRecord::IsLoadableVersion(flags)) return false;
    if (GetFileVersion() < 600) flags |= TVX_LOAD_CHILD_UPDATE;
    return true;
  }
  bool IsListStored(CTvxRecordList* child) override {
    ++asked;
    return child != m_pNew || GetFileVersion() >= 600;
  }
  CTvxRecordList* m_pNew = nullptr;
  CTvxRecordList* m_pOld = nullptr;
  int asked = 0;
};
TVX_IMPLEMENT_SERIAL(ArcListGateRoot, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {

using Bytes = std::vector<BYTE>;
void U16(Bytes& b, int v) {
  b.push_back(static_cast<BYTE>(v & 0xFF));
  b.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
void U32(Bytes& b, std::int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}

}  // namespace

TEST(ArchiveFormatChildLists, AListTheClassDeniesIsSkippedOnlyWhenFlagsAreSet) {
  struct Case {
    int version;
    bool newListRead;
    int asked;
  };
  // With no load flags nothing is asked; with some, every list is asked.
  const Case cases[] = {{500, false, 2}, {624, true, 0}};
  for (const Case& c : cases) {
    CTvxDocument doc;
    doc.SetFileVersion(c.version);
    Bytes b;
    U16(b, 0);  // no back references (the root has no columns)
    if (c.newListRead) {
      U32(b, 8);  // the newer list: maximum 8
      U32(b, 1);  // owned
      U16(b, 0);  // no records
    }
    U32(b, 9);  // the older list: maximum 9
    U32(b, 1);
    U16(b, 0);
    ArcListGateRoot root;
    root.CreateChildLists();
    CMemFile file(b.data(), static_cast<UINT>(b.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    root.Serialize(ar);
    EXPECT_EQ(file.GetPosition(), b.size()) << c.version;
    EXPECT_EQ(root.m_pNew->GetMaxCount(), c.newListRead ? 8 : 3) << c.version;
    EXPECT_EQ(root.m_pOld->GetMaxCount(), 9) << c.version;
    EXPECT_EQ(root.asked, c.asked) << c.version;
  }
}
