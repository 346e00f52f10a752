// The record tree in an archive: columns in map order and by kind, 16-bit
// values of version-0 files, pointer targets written in full where first met,
// back-reference lists, child lists in place, version gates, whole trees
// written and read again, and damaged trees that fail cleanly.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/records/program_document.h"
#include "framework/records/record.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

// ---- record classes of these tests

// Columns 3 (int), 1 (byte) and 17 (string), registered in this order.
class ArcOrderRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcOrderRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddIntCol(dx, &m_int, 3, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddByteCol(dx, &m_byte, 1, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddStringCol(dx, &m_text, 17, 0, 0, nullptr);
  }
  int m_int = 0;
  BYTE m_byte = 0;
  std::string m_text;
};
TVX_IMPLEMENT_SERIAL(ArcOrderRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// A bool and an int.
class ArcFlagRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcFlagRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddBoolCol(dx, &m_bool, 0, 0, 0, 0);
    AddIntCol(dx, &m_int, 1, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  int m_bool = 0;
  int m_int = 0;
};
TVX_IMPLEMENT_SERIAL(ArcFlagRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// One pointer column.
class ArcPtrRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcPtrRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override { AddPtrCol(dx, &m_ptr, 0, 0); }
  CTvxRecordPtr m_ptr;
};
TVX_IMPLEMENT_SERIAL(ArcPtrRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// An int column 0 and, in the whole-tree test, a value of every other kind.
class ArcLeaf : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcLeaf)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override { AddIntCol(dx, &m_value, 0, 0, 0, nullptr, 0, 0, 0, 0, 0); }
  int m_value = 0;
};
TVX_IMPLEMENT_SERIAL(ArcLeaf, CTvxRecord, VERSIONABLE_SCHEMA | 510)

class ArcRichLeaf : public ArcLeaf {
  TVX_DECLARE_SERIAL(ArcRichLeaf)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    ArcLeaf::DescribeColumns(dx);
    AddByteCol(dx, &m_byte, 1, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddBoolCol(dx, &m_bool, 2, 0, 0, 0);
    AddLongCol(dx, &m_long, 3, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddFloatCol(dx, &m_float, 4, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddStringCol(dx, &m_text, 40, 0, 0, nullptr);
    AddPtrCol(dx, &m_ptr, 41, 0);
  }
  BYTE m_byte = 0;
  int m_bool = 0;
  LONG m_long = 0;
  float m_float = 0;
  std::string m_text;
  CTvxRecordPtr m_ptr;
};
TVX_IMPLEMENT_SERIAL(ArcRichLeaf, ArcLeaf, VERSIONABLE_SCHEMA | 510)

// One float column (0).
class ArcFloatRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcFloatRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override { AddFloatCol(dx, &m_value, 0, 0, 0, nullptr, 0, 0, 0, 0, 0); }
  float m_value = 0;
};
TVX_IMPLEMENT_SERIAL(ArcFloatRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// A record with one child list of its own.
class ArcNest : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcNest)
 public:
  void CreateChildLists() override {
    m_pInner = new CTvxRecordList;
    m_pInner->SetOwned(true);
    AddChild(m_pInner);
    CTvxRecord::CreateChildLists();
  }
  CTvxRecordList* m_pInner = nullptr;
};
TVX_IMPLEMENT_SERIAL(ArcNest, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// The root: an int and two owned lists, A then B.
class ArcRoot : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcRoot)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override { AddIntCol(dx, &m_value, 0, 0, 0, nullptr, 0, 0, 0, 0, 0); }
  void CreateChildLists() override {
    m_pA = new CTvxRecordList;
    m_pA->SetOwned(true);
    AddChild(m_pA);
    m_pB = new CTvxRecordList;
    m_pB->SetOwned(true);
    AddChild(m_pB);
    CTvxRecord::CreateChildLists();
  }
  int m_value = 0;
  CTvxRecordList* m_pA = nullptr;
  CTvxRecordList* m_pB = nullptr;
};
TVX_IMPLEMENT_SERIAL(ArcRoot, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// Reads data of its own after its base record's part, as records with a
// matrix do; counts the leaves alive.
class ArcTailLeaf : public ArcLeaf {
  TVX_DECLARE_SERIAL(ArcTailLeaf)
 public:
  ArcTailLeaf() { ++live; }
  ~ArcTailLeaf() override { --live; }
  void Serialize(CArchive& ar) override {
    ArcLeaf::Serialize(ar);
    ar& m_tail;
  }
  std::int32_t m_tail = 5;
  static inline int live = 0;
};
TVX_IMPLEMENT_SERIAL(ArcTailLeaf, ArcLeaf, VERSIONABLE_SCHEMA | 510)

// A link of a chain across the root's two lists: column 0 points at a record
// of the other list, which the link finds again by its index.
class ArcChainLink : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcChainLink)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override { AddPtrCol(dx, &m_next, 0, 0); }
  CTvxRecord* ResolvePointer(int column, int index) override;
  CTvxRecordPtr m_next;
};
TVX_IMPLEMENT_SERIAL(ArcChainLink, CTvxRecord, VERSIONABLE_SCHEMA | 510)

CTvxRecord* ArcChainLink::ResolvePointer(int, int index) {
  auto* root = DynamicDowncast<ArcRoot>(GetOwnerRecord());
  if (!root || !GetParentList()) return nullptr;
  return (GetParentList() == root->m_pA ? root->m_pB : root->m_pA)->GetRecord(index);
}

// A pointer record and a nest that count themselves alive.
class ArcCountedPtr : public ArcPtrRecord {
  TVX_DECLARE_SERIAL(ArcCountedPtr)
 public:
  ArcCountedPtr() { ++live; }
  ~ArcCountedPtr() override { --live; }
  static inline int live = 0;
};
TVX_IMPLEMENT_SERIAL(ArcCountedPtr, ArcPtrRecord, VERSIONABLE_SCHEMA | 510)

class ArcCountedNest : public ArcNest {
  TVX_DECLARE_SERIAL(ArcCountedNest)
 public:
  ArcCountedNest() { ++live; }
  ~ArcCountedNest() override { --live; }
  static inline int live = 0;
};
TVX_IMPLEMENT_SERIAL(ArcCountedNest, ArcNest, VERSIONABLE_SCHEMA | 510)

// Refuses files newer than the program; before version 600 column 1 was not
// stored; after every column it notes the column.
class ArcGatedRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ArcGatedRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddIntCol(dx, &m_a, 0, 0x1, 0, nullptr, 11, 0, 0, 0, 0);
    AddIntCol(dx, &m_b, 1, 0x1, 0, nullptr, 22, 0, 0, 0, 0);
  }
  bool IsLoadableVersion(DWORD& flags) override {
    if (!CTvxRecord::IsLoadableVersion(flags)) return false;
    flags |= TVX_LOAD_AFTER_COLUMN;
    if (GetFileVersion() < 600) flags |= TVX_LOAD_COLUMN_STORED;
    return GetFileVersion() <= TvxDocumentApp().GetDataVersion();
  }
  bool IsColumnStored(int column) override { return column != 1; }
  void AfterColumnRead(int column, CArchive&) override { after.push_back(column); }
  int m_a = 0, m_b = 0;
  std::vector<int> after;
};
TVX_IMPLEMENT_SERIAL(ArcGatedRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {

using Bytes = std::vector<BYTE>;

struct B {
  Bytes b;
  B& u8(int v) {
    b.push_back(static_cast<BYTE>(v));
    return *this;
  }
  B& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  B& u32(std::int64_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((v >> (8 * i)) & 0xFF));
    return *this;
  }
  B& str(const std::string& s) {
    u8(static_cast<int>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // A class new to the archive: 0xFFFF, schema, name length, name.
  B& cls(const std::string& name, int schema = 510) {
    u16(0xFFFF).u16(schema).u16(static_cast<int>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    return *this;
  }
  B& tag(int index) { return u16(index); }
};

class AppScope {
 public:
  explicit AppScope(int version = 624) {
    app.m_nModuleId = 20;
    app.m_nNormId = 2;
    app.m_nDataVersion = version;
    app.m_nLanguageId = 1043;
    previous = TvxSetDocumentApp(&app);
  }
  ~AppScope() { TvxSetDocumentApp(previous); }
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};

Bytes Store(CObject& object, CTvxDocument* doc = nullptr) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = doc;
    object.Serialize(ar);
    ar.Close();
  }
  return file.GetBytes();
}

void Load(CObject& object, const Bytes& bytes, CTvxDocument* doc) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = doc;
  object.Serialize(ar);
}

// Root with one pointer record in A whose target is the only leaf, in B.
struct SmallTree {
  ArcRoot root;
  ArcPtrRecord* a1 = new ArcPtrRecord;
  ArcLeaf* l1 = new ArcLeaf;
  SmallTree() {
    root.CreateChildLists();
    root.m_pA->Append(a1, 0, nullptr);
    root.m_pB->Append(l1, 0, nullptr);
    l1->m_value = 77;
    a1->StorePtr(l1, 0);
  }
};

// The small tree as the documented layout writes it.
Bytes SmallTreeBytes() {
  B b;
  b.u32(0);               // root column 0
  b.u16(0);               // root: no back references
  b.u32(INT_MAX);         // list A: maximum
  b.u32(1);               // owned
  b.u16(1);               // one record
  b.cls("ArcPtrRecord");  // class 1, object 2
  b.cls("ArcLeaf");       // pointer target in full: class 3, object 4
  b.u32(77);
  b.cls("CObList", 0);     // its back references: class 5, object 6
  b.u16(1);                // count
  b.cls("CTvxRecordRef");  // class 7, object 8
  b.tag(2);                // the pointing record, met before
  b.u16(0);                // its column
  b.u32(0);                // stored index: the leaf is first in B
  b.u16(0);                // the pointing record has no back references
  b.u32(INT_MAX).u32(1).u16(1);
  b.tag(4);  // list B holds only a reference to the leaf
  return b.b;
}

}  // namespace

// ---- columns

TEST(ArchiveFormatColumns, ColumnsGoInMapOrder) {
  ArcOrderRecord r;
  r.m_int = 0x01020304;
  r.m_byte = 9;
  r.m_text = "ab";
  // 1 and 3 share bucket 0 (newest registration first), 17 is in bucket 1.
  const Bytes expected = B().u8(9).u32(0x01020304).str("ab").u16(0).b;
  EXPECT_EQ(Store(r), expected);
  // The document outlives the record read into it, as in a program.
  CTvxDocument doc;
  ArcOrderRecord back;
  doc.SetFileVersion(624);
  Load(back, expected, &doc);
  EXPECT_EQ(back.m_byte, 9);
  EXPECT_EQ(back.m_int, 0x01020304);
  EXPECT_EQ(back.m_text, "ab");
}

// A stored float that is not a number is damage, refused as a
// damaged file; our own writer never makes one (a result left not a number is
// written as the unset value, which shows as not computed).
TEST(ArchiveFormatColumns, AStoredValueThatIsNotANumberIsRefusedAndNeverWritten) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  auto floatBytes = [](float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return B().u32(bits).u16(0).b;
  };
  struct Case {
    double stored;
    float written;
  };
  const Case cases[] = {{nan, TVX_FLOAT_UNSET}, {inf, TVX_FLOAT_UNSET}, {-inf, -TVX_FLOAT_UNSET}};
  for (const Case& c : cases) {
    CTvxDocument doc;
    doc.SetFileVersion(624);
    ArcFloatRecord f;
    try {
      Load(f, floatBytes(static_cast<float>(c.stored)), &doc);
      ADD_FAILURE() << c.stored << " was read";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << c.stored;
    }
    ArcFloatRecord fw;
    fw.m_value = static_cast<float>(c.stored);
    EXPECT_EQ(Store(fw), floatBytes(c.written)) << c.stored;
  }
  // The largest finite values still read.
  CTvxDocument doc;
  doc.SetFileVersion(624);
  ArcFloatRecord f;
  Load(f, floatBytes(-TVX_FLOAT_UNSET), &doc);
  EXPECT_EQ(f.m_value, -TVX_FLOAT_UNSET);
}

TEST(ArchiveFormatColumns, VersionZeroReadsBoolAndIntInSixteenBits) {
  struct Case {
    int version;
    Bytes bytes;
    int expectBool, expectInt;
  };
  const Case cases[] = {
      // Column 1 (int) comes before column 0 (bool): one bucket, newest first.
      {0, B().u16(0x8001).u16(0xFFFF).u16(0).b, -1, -32767},
      {0, B().u16(5).u16(1).u16(0).b, 1, 5},
      {624, B().u32(70000).u32(0xFFFFFFFF).u16(0).b, -1, 70000},
  };
  for (const Case& c : cases) {
    CTvxDocument doc;
    doc.SetFileVersion(c.version);
    ArcFlagRecord r;
    Load(r, c.bytes, &doc);
    EXPECT_EQ(r.m_bool, c.expectBool) << c.version;
    EXPECT_EQ(r.m_int, c.expectInt) << c.version;
  }
  // Writing is always 32 bits.
  ArcFlagRecord r;
  r.m_bool = -1;
  r.m_int = 5;
  EXPECT_EQ(Store(r), B().u32(5).u32(0xFFFFFFFF).u16(0).b);
}

TEST(ArchiveFormatColumns, OlderFilesSkipColumnsTheClassDeniesAndNewerOnesRefuse) {
  AppScope app(624);
  {
    CTvxDocument doc;
    doc.SetFileVersion(500);
    ArcGatedRecord r;
    r.GetRecordInfo();
    r.m_b = 99;
    Load(r, B().u32(5).u16(0).b, &doc);
    EXPECT_EQ(r.m_a, 5);
    EXPECT_EQ(r.m_b, 22);  // not in the file: its initial value
    EXPECT_EQ(r.after, (std::vector<int>{1, 0}));
  }
  {
    CTvxDocument doc;
    doc.SetFileVersion(700);
    ArcGatedRecord r;
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Filen er laget med en nyere programversjon enn den du benytter.");
    try {
      Load(r, B().u32(5).u32(6).u16(0).b, &doc);
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
  }
}

TEST(ArchiveFormatColumns, AFileOfAnOlderVersionIsWrittenAsItsReaderReadsIt) {
  AppScope app(624);
  CTvxDocument doc;
  doc.SetFileVersion(500);
  ArcGatedRecord r;
  r.SetDocument(&doc);
  r.m_a = 5;
  r.m_b = 6;
  // The program writes its own format whatever the document's version.
  EXPECT_EQ(Store(r, &doc), B().u32(6).u32(5).u16(0).b);
  Bytes older;
  {
    CTvxOlderFormatScope scope;
    older = Store(r, &doc);
  }
  EXPECT_EQ(older, B().u32(5).u16(0).b);
  ArcGatedRecord back;
  back.GetRecordInfo();
  Load(back, older, &doc);
  EXPECT_EQ(back.m_a, 5);
  EXPECT_EQ(back.m_b, 22);
  EXPECT_FALSE(CTvxOlderFormatScope::IsActive());
}

// ---- pointers and back references

TEST(ArchiveFormatLinks, APointerWritesItsTargetInFullWhereFirstMet) {
  SmallTree tree;
  EXPECT_EQ(Store(tree.root), SmallTreeBytes());
}

TEST(ArchiveFormatLinks, ReadingGivesOneObjectLinkedBothWays) {
  CTvxDocument doc;
  doc.SetFileVersion(624);
  ArcRoot root;
  Load(root, SmallTreeBytes(), &doc);
  ASSERT_EQ(root.m_pA->GetCount(), 1);
  ASSERT_EQ(root.m_pB->GetCount(), 1);
  auto* a1 = DynamicDowncast<ArcPtrRecord>(root.m_pA->GetRecord(0));
  auto* l1 = DynamicDowncast<ArcLeaf>(root.m_pB->GetRecord(0));
  ASSERT_TRUE(a1 && l1);
  EXPECT_EQ(a1->m_ptr.m_pTarget, l1);
  EXPECT_EQ(a1->m_ptr.m_nStoredIndex, 0);
  EXPECT_EQ(l1->m_value, 77);
  EXPECT_EQ(l1->GetParentList(), root.m_pB);
  EXPECT_EQ(a1->GetParentList(), root.m_pA);
  ASSERT_EQ(l1->GetReferences().size(), 1u);
  EXPECT_EQ(l1->GetReferences()[0]->m_pRecord, a1);
  EXPECT_EQ(l1->GetReferences()[0]->m_nColumn, 0);
  EXPECT_EQ(a1->GetDocument(), &doc);
  EXPECT_TRUE(root.m_pA->IsOwned());
  EXPECT_EQ(root.m_pA->GetMaxCount(), INT_MAX);
}

// Whether a list goes with its record is the record's business: the owned
// flag in the file does not change it.
TEST(ArchiveFormatLinks, TheOwnedFlagInTheFileDoesNotDecideOwnership) {
  Bytes bytes = SmallTreeBytes();
  bytes[10] = 0;  // list A's owned flag
  CTvxDocument doc;
  doc.SetFileVersion(624);
  ArcRoot back;
  Load(back, bytes, &doc);
  EXPECT_TRUE(back.m_pA->IsOwned());
  EXPECT_EQ(back.m_pA->GetCount(), 1);
}

TEST(ArchiveFormatLinks, ANullPointerWritesTheNullTagAndItsIndex) {
  ArcPtrRecord r;
  r.m_ptr.m_nStoredIndex = -1;
  EXPECT_EQ(Store(r), B().u16(0).u32(-1).u16(0).b);
  // The document outlives the record read into it, as in a program.
  CTvxDocument doc;
  ArcPtrRecord back;
  doc.SetFileVersion(0);  // 16-bit index
  Load(back, B().u16(0).u16(0xFFFE).u16(0).b, &doc);
  EXPECT_EQ(back.m_ptr.m_pTarget, nullptr);
  EXPECT_EQ(back.m_ptr.m_nStoredIndex, -2);
}

TEST(ArchiveFormatLinks, TwoBackReferencesMakeAListOfTwo) {
  ArcRoot root;
  root.CreateChildLists();
  auto* leaf = new ArcLeaf;
  auto* a1 = new ArcPtrRecord;
  auto* a2 = new ArcPtrRecord;
  root.m_pA->Append(leaf, 0, nullptr);
  root.m_pB->Append(a1, 0, nullptr);
  root.m_pB->Append(a2, 0, nullptr);
  a1->StorePtr(leaf, 0);
  a2->StorePtr(leaf, 0);
  const Bytes expected = B().u32(0)
                             .u16(0)
                             .u32(INT_MAX)
                             .u32(1)
                             .u16(1)
                             .cls("ArcLeaf")  // class 1, object 2
                             .u32(0)
                             .cls("CObList", 0)  // class 3, object 4
                             .u16(2)
                             .cls("CTvxRecordRef")  // class 5, object 6
                             .cls("ArcPtrRecord")   // class 7, object 8: a1 in full
                             .tag(2)                // its target, the leaf
                             .u32(0)
                             .u16(0)
                             .u16(0)       // the reference's column
                             .tag(0x8005)  // object 9
                             .tag(0x8007)  // object 10: a2 in full
                             .tag(2)
                             .u32(0)
                             .u16(0)
                             .u16(0)
                             .u32(INT_MAX)
                             .u32(1)
                             .u16(2)
                             .tag(8)
                             .tag(10)
                             .b;
  EXPECT_EQ(Store(root), expected);

  CTvxDocument doc;
  doc.SetFileVersion(624);
  ArcRoot back;
  Load(back, expected, &doc);
  ASSERT_EQ(back.m_pA->GetCount(), 1);
  ASSERT_EQ(back.m_pB->GetCount(), 2);
  CTvxRecord* backLeaf = back.m_pA->GetRecord(0);
  ASSERT_EQ(backLeaf->GetReferences().size(), 2u);
  EXPECT_EQ(backLeaf->GetReferences()[0]->m_pRecord, back.m_pB->GetRecord(0));
  EXPECT_EQ(backLeaf->GetReferences()[1]->m_pRecord, back.m_pB->GetRecord(1));
}

// A reader makes the child lists of every record it reads and then reads
// them, so a record that never made its lists still writes them, empty.
TEST(ArchiveFormatTree, ARecordThatNeverMadeItsListsWritesThemEmpty) {
  ArcRoot root;
  root.m_value = 3;
  const Bytes expected = B().u32(3).u16(0).u32(INT_MAX).u32(1).u16(0).u32(INT_MAX).u32(1).u16(0).b;
  EXPECT_EQ(Store(root), expected);
  CTvxDocument doc;
  doc.SetFileVersion(624);
  ArcRoot back;
  Load(back, expected, &doc);
  EXPECT_EQ(back.m_value, 3);
  ASSERT_TRUE(back.m_pA && back.m_pB);
  EXPECT_EQ(back.m_pA->GetCount(), 0);
  EXPECT_EQ(back.m_pB->GetCount(), 0);
}

// A record met first at a pointer reaches, through a pointer of its own, the
// record whose list owns it, as a calculated load case reached from a result
// reaches its combination: the list takes it while it is still being read.
namespace {
struct OwnerCycleTree {
  ArcRoot root;
  ArcPtrRecord* member = new ArcPtrRecord;
  ArcCountedNest* owner = new ArcCountedNest;
  ArcCountedPtr* owned = new ArcCountedPtr;
  OwnerCycleTree() {
    root.CreateChildLists();
    owner->CreateChildLists();
    root.m_pA->Append(member, 0, nullptr);
    root.m_pB->Append(owner, 0, nullptr);
    owner->m_pInner->Append(owned, 0, nullptr);
    member->StorePtr(owned, 0);
    owned->StorePtr(owner, 0);
  }
};

Bytes OwnerCycleBytes() {
  return B()
      .u32(0)
      .u16(0)
      .u32(INT_MAX)
      .u32(1)
      .u16(1)
      .cls("ArcPtrRecord")    // class 1, object 2: the member
      .cls("ArcCountedPtr")   // class 3, object 4: the owned record, at the member's pointer
      .cls("ArcCountedNest")  // class 5, object 6: its owner, at its pointer
      .cls("CObList", 0)      // class 7, object 8: the owner's back references
      .u16(1)
      .cls("CTvxRecordRef")  // class 9, object 10
      .tag(4)
      .u16(0)
      .u32(INT_MAX)  // the owner's list holds the record still being read
      .u32(1)
      .u16(1)
      .tag(4)
      .u32(0)       // the owned record's pointer: index 0 in list B
      .tag(0x8007)  // object 11: its back references
      .u16(1)
      .tag(0x8009)  // object 12
      .tag(2)
      .u16(0)
      .u32(0)  // the member's pointer: index 0 in the owner's list
      .u16(0)
      .u32(INT_MAX)
      .u32(1)
      .u16(1)
      .tag(6)
      .b;
}
}  // namespace

TEST(ArchiveFormatTree, ARecordMetAgainInItsOwnersListWhileBeingReadIsTaken) {
  OwnerCycleTree tree;
  const Bytes bytes = Store(tree.root);
  EXPECT_EQ(bytes, OwnerCycleBytes());
  const int ptrsAlive = ArcCountedPtr::live;
  const int nestsAlive = ArcCountedNest::live;
  {
    CTvxDocument doc;
    doc.SetFileVersion(624);
    ArcRoot back;
    Load(back, bytes, &doc);
    ASSERT_EQ(back.m_pA->GetCount(), 1);
    ASSERT_EQ(back.m_pB->GetCount(), 1);
    auto* member = DynamicDowncast<ArcPtrRecord>(back.m_pA->GetRecord(0));
    auto* owner = DynamicDowncast<ArcCountedNest>(back.m_pB->GetRecord(0));
    ASSERT_TRUE(member && owner);
    ASSERT_EQ(owner->m_pInner->GetCount(), 1);
    auto* owned = DynamicDowncast<ArcCountedPtr>(owner->m_pInner->GetRecord(0));
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->GetOwnerRecord(), owner);
    EXPECT_EQ(member->m_ptr.m_pTarget, owned);
    EXPECT_EQ(owned->m_ptr.m_pTarget, owner);
    EXPECT_TRUE(owned->FindReference(member, 0));
    EXPECT_TRUE(owner->FindReference(owned, 0));
    EXPECT_EQ(ArcCountedPtr::live, ptrsAlive + 1);
    EXPECT_EQ(Store(back), bytes);
  }
  EXPECT_EQ(ArcCountedPtr::live, ptrsAlive);
  EXPECT_EQ(ArcCountedNest::live, nestsAlive);

  // Cut anywhere, the read fails, and every record goes exactly once: the
  // owner's list lets go of the record whose reading failed.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    {
      CTvxDocument doc;
      doc.SetFileVersion(624);
      ArcRoot back;
      EXPECT_THROW(Load(back, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(cut)), &doc), CArchiveException)
          << "cut at " << cut;
    }
    ASSERT_EQ(ArcCountedPtr::live, ptrsAlive) << "cut at " << cut;
    ASSERT_EQ(ArcCountedNest::live, nestsAlive) << "cut at " << cut;
  }
}

// ---- whole trees

namespace {
// A tree with every kind, two back references to one leaf, a null pointer, a
// pointer into the same list and a nested child list.
void BuildRichTree(ArcRoot& root) {
  root.CreateChildLists();
  root.m_value = -12;
  auto* l1 = new ArcRichLeaf;
  auto* l2 = new ArcRichLeaf;
  root.m_pB->Append(l1, 0, nullptr);
  root.m_pB->Append(l2, 0, nullptr);
  l1->m_value = 1;
  l1->m_byte = 200;
  l1->m_bool = 1;
  l1->m_long = -70000;
  l1->m_float = 2.5f;
  l1->m_text = "Bjelke æøå";
  l2->m_text = std::string(300, 'x');  // the long length form
  l2->StorePtr(l1, 41);                // within the same list
  for (int i = 0; i < 3; ++i) {
    auto* a = new ArcPtrRecord;
    root.m_pA->Append(a, 0, nullptr);
    if (i < 2) a->StorePtr(l2, 0);
  }
  auto* nest = new ArcNest;
  root.m_pA->Append(nest, 0, nullptr);
  auto* inner = new ArcPtrRecord;
  nest->m_pInner->Append(inner, 0, nullptr);
  inner->StorePtr(l1, 0);
}
}  // namespace

TEST(ArchiveFormatTree, AWholeTreeWritesReadsAndWritesAgainToTheSameBytes) {
  ArcRoot root;
  BuildRichTree(root);
  const Bytes first = Store(root);
  CTvxDocument doc;
  doc.SetFileVersion(624);
  ArcRoot back;
  Load(back, first, &doc);
  EXPECT_EQ(Store(back), first);

  ASSERT_EQ(back.m_pA->GetCount(), 4);
  ASSERT_EQ(back.m_pB->GetCount(), 2);
  auto* l1 = DynamicDowncast<ArcRichLeaf>(back.m_pB->GetRecord(0));
  auto* l2 = DynamicDowncast<ArcRichLeaf>(back.m_pB->GetRecord(1));
  ASSERT_TRUE(l1 && l2);
  EXPECT_EQ(back.m_value, -12);
  EXPECT_EQ(l1->m_byte, 200);
  EXPECT_EQ(l1->m_long, -70000);
  EXPECT_EQ(l1->m_float, 2.5f);
  EXPECT_EQ(l1->m_text, "Bjelke æøå");
  EXPECT_EQ(l2->m_text.size(), 300u);
  EXPECT_EQ(l2->m_ptr.m_pTarget, l1);
  EXPECT_EQ(l2->GetReferences().size(), 2u);
  EXPECT_EQ(l1->GetReferences().size(), 2u);  // l2 and the nested record
  auto* a3 = DynamicDowncast<ArcPtrRecord>(back.m_pA->GetRecord(2));
  ASSERT_TRUE(a3);
  EXPECT_EQ(a3->m_ptr.m_pTarget, nullptr);
  auto* nest = DynamicDowncast<ArcNest>(back.m_pA->GetRecord(3));
  ASSERT_TRUE(nest && nest->m_pInner);
  ASSERT_EQ(nest->m_pInner->GetCount(), 1);
  auto* inner = DynamicDowncast<ArcPtrRecord>(nest->m_pInner->GetRecord(0));
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->m_ptr.m_pTarget, l1);
  EXPECT_EQ(inner->GetOwnerRecord(), nest);
}

// ---- damaged trees

namespace {
Bytes Patched(Bytes bytes, size_t at, const Bytes& with) {
  std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(at));
  return bytes;
}
size_t Find(const Bytes& bytes, const std::string& text) {
  auto it = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  return static_cast<size_t>(it - bytes.begin());
}
}  // namespace

TEST(ArchiveFormatDamage, EveryTruncationFailsWithAnArchiveError) {
  ArcRoot root;
  BuildRichTree(root);
  const Bytes full = Store(root);
  for (size_t cut = 0; cut < full.size(); ++cut) {
    CTvxDocument doc;
    doc.SetFileVersion(624);
    ArcRoot back;
    try {
      Load(back, Bytes(full.begin(), full.begin() + static_cast<long>(cut)), &doc);
      ADD_FAILURE() << "read " << cut << " of " << full.size();
    } catch (const CArchiveException&) {
    }
  }
}

// A record whose own data fails after its base part was read is deleted by
// the archive alone: the load must not delete it a second time, whether it was
// met in its list or at a pointer.
TEST(ArchiveFormatDamage, ARecordThatFailsAfterItsBasePartIsDeletedOnce) {
  ArcRoot root;
  root.CreateChildLists();
  auto* pointing = new ArcPtrRecord;
  auto* pointed = new ArcTailLeaf;
  root.m_pA->Append(pointing, 0, nullptr);
  root.m_pA->Append(new ArcTailLeaf, 0, nullptr);
  root.m_pB->Append(pointed, 0, nullptr);
  pointing->StorePtr(pointed, 0);
  const Bytes full = Store(root);
  const int alive = ArcTailLeaf::live;
  int failures = 0;
  for (size_t cut = 0; cut < full.size(); ++cut) {
    {
      CTvxDocument doc;
      doc.SetFileVersion(624);
      ArcRoot back;
      try {
        Load(back, Bytes(full.begin(), full.begin() + static_cast<long>(cut)), &doc);
      } catch (const CArchiveException&) {
        ++failures;
      }
    }
    ASSERT_EQ(ArcTailLeaf::live, alive) << "cut at " << cut << " of " << full.size();
  }
  EXPECT_EQ(failures, static_cast<int>(full.size()));
}

// Runs `work` on a thread with a 512 MB stack (reserved, not touched).
void RunOnLargeStack(const std::function<void()>& work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, std::size_t{512} << 20);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// A[i] points at B[i] and B[i] at A[i + 1] through column 0.
template <class Link>
void MakeChain(ArcRoot& root, int links) {
  root.CreateChildLists();
  for (CTvxRecordList* list : {root.m_pA, root.m_pB})
    for (int i = 0; i < links; ++i) list->Append(new Link, 0, nullptr);
  for (int i = 0; i < links; ++i) {
    root.m_pA->GetRecord(i)->StorePtr(root.m_pB->GetRecord(i), 0);
    if (i + 1 < links) root.m_pB->GetRecord(i)->StorePtr(root.m_pA->GetRecord(i + 1), 0);
  }
}

// A[i] points at B[i], B[i] at A[i + 1]: written where first met, each link
// nested in the one before, past the reader's depth limit and the stack.
// Such a chain writes without nesting deeper than a few dozen records and
// reads back whole once its pointers are resolved, as a document's open does.
TEST(ArchiveFormatLinks, ALongChainOfPointersWritesAndReadsBack) {
  constexpr int kLinks = 30000;
  ArcRoot root;
  MakeChain<ArcChainLink>(root, kLinks);
  const Bytes bytes = Store(root);
  CTvxDocument doc;
  doc.SetFileVersion(624);
  ArcRoot back;
  Load(back, bytes, &doc);
  back.ResolveAllPointers();
  ASSERT_EQ(back.m_pA->GetCount(), kLinks);
  ASSERT_EQ(back.m_pB->GetCount(), kLinks);
  int broken = 0;
  for (int i = 0; i < kLinks; ++i) {
    auto* a = static_cast<ArcChainLink*>(back.m_pA->GetRecord(i));
    auto* b = static_cast<ArcChainLink*>(back.m_pB->GetRecord(i));
    CTvxRecord* bNext = i + 1 < kLinks ? back.m_pA->GetRecord(i + 1) : nullptr;
    if (a->m_next.m_pTarget != b || b->m_next.m_pTarget != bNext || !b->FindReference(a, 0) ||
        (bNext && !bNext->FindReference(b, 0)) || b->GetReferences().size() != 1)
      ++broken;
  }
  EXPECT_EQ(broken, 0);
}

// A chain whose links (ArcPtrRecord) cannot find their targets by index nests one record
// per link. Up to the reader's depth limit it writes and reads back; a longer
// one is refused with the reader's cause before it could exhaust the stack,
// never written as a file the reader would refuse.
TEST(ArchiveFormatLinks, AChainWithoutIndexesPastTheReadersDepthIsRefusedOnWriting) {
  {
    constexpr int kLinks = 400;  // 800 records written inside one another
    ArcRoot root;
    MakeChain<ArcPtrRecord>(root, kLinks);
    const Bytes bytes = Store(root);
    CTvxDocument doc;
    doc.SetFileVersion(624);
    ArcRoot back;
    Load(back, bytes, &doc);
    ASSERT_EQ(back.m_pB->GetCount(), kLinks);
    EXPECT_EQ(static_cast<ArcPtrRecord*>(back.m_pA->GetRecord(kLinks - 1))->m_ptr.m_pTarget,
              back.m_pB->GetRecord(kLinks - 1));
  }
  for (int links : {CArchive::nMaxObjectDepth, 100000}) {
    SCOPED_TRACE(links);
    ArcRoot root;
    MakeChain<ArcPtrRecord>(root, links);
    int cause = -1;
    // The limit is the reader's, as deep as a program's stack takes it; the
    // sanitizers' frames are several times larger, so the write runs on a
    // stack of its own.
    RunOnLargeStack([&] {
      try {
        Store(root);
      } catch (const CArchiveException& e) {
        cause = e.m_cause;
      }
    });
    EXPECT_EQ(cause, CArchiveException::badIndex) << "written, or refused for another cause";
  }
}

TEST(ArchiveFormatDamage, DamagedTreesFailWithTheirCause) {
  const Bytes good = SmallTreeBytes();
  const size_t listBTag = good.size() - 2;
  const size_t refTag = Find(good, "CTvxRecordRef") + 13;
  struct Case {
    const char* name;
    Bytes bytes;
    int cause;
  };
  // A record in its own child list: list A holds a nest whose list holds it.
  const Bytes selfNest = B().u32(0)
                             .u16(0)
                             .u32(INT_MAX)
                             .u32(1)
                             .u16(1)
                             .cls("ArcNest")  // class 1, object 2
                             .u16(0)
                             .u32(INT_MAX)
                             .u32(1)
                             .u16(1)
                             .tag(2)
                             .b;
  // A record still being read met again in a list below its owner two
  // levels down, and in a second list while the first one reads it.
  const Bytes ownerTwoUp = B().u32(0)
                               .u16(0)
                               .u32(INT_MAX)
                               .u32(1)
                               .u16(1)
                               .cls("ArcNest")  // class 1, object 2
                               .u16(0)
                               .u32(INT_MAX)
                               .u32(1)
                               .u16(1)
                               .tag(0x8001)  // object 3, a nest in its list
                               .u16(0)
                               .u32(INT_MAX)
                               .u32(1)
                               .u16(1)
                               .tag(2)
                               .b;
  const Bytes secondList = B().u32(0)
                               .u16(0)
                               .u32(INT_MAX)
                               .u32(1)
                               .u16(1)
                               .cls("ArcPtrRecord")  // class 1, object 2
                               .cls("ArcNest")       // class 3, object 4: at its pointer
                               .u16(0)
                               .u32(INT_MAX)
                               .u32(1)
                               .u16(1)
                               .tag(2)
                               .b;
  const std::vector<Case> cases = {
      {"record in a list two levels below itself", ownerTwoUp, CArchiveException::badIndex},
      {"record in a second list while the first reads it", secondList, CArchiveException::badIndex},
      {"unknown class", Patched(good, Find(good, "ArcLeaf"), B().str("Xrc").b), CArchiveException::badClass},
      {"record in two lists", Patched(good, listBTag, B().tag(2).b), CArchiveException::badIndex},
      {"list holds the back-reference list", Patched(good, listBTag, B().tag(6).b), CArchiveException::badClass},
      // A class tag announces a new object, whose data is not there.
      {"class tag without its object", Patched(good, listBTag, B().tag(0x8003).b), CArchiveException::endOfFile},
      {"index not yet read", Patched(good, listBTag, B().tag(40).b), CArchiveException::badIndex},
      {"null record in a list", Patched(good, listBTag, B().tag(0).b), CArchiveException::badIndex},
      {"reference by a list", Patched(good, refTag, B().tag(6).b), CArchiveException::badClass},
      {"record in its own list", selfNest, CArchiveException::badIndex},
  };
  for (const Case& c : cases) {
    CTvxDocument doc;
    doc.SetFileVersion(624);
    ArcRoot back;
    try {
      Load(back, c.bytes, &doc);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.name;
    }
  }
}

// Any single byte changed anywhere either reads or fails with an archive
// error; a tree that reads is whole and goes away cleanly.
TEST(ArchiveFormatDamage, ChangedBytesNeverBreakTheReader) {
  ArcRoot root;
  BuildRichTree(root);
  const Bytes full = Store(root);
  for (size_t at = 0; at < full.size(); ++at) {
    for (BYTE value : {BYTE{0x00}, BYTE{0xFF}, static_cast<BYTE>(full[at] + 1), static_cast<BYTE>(full[at] ^ 0x80)}) {
      Bytes bytes = full;
      bytes[at] = value;
      CTvxDocument doc;
      doc.SetFileVersion(624);
      ArcRoot back;
      try {
        Load(back, bytes, &doc);
      } catch (const CArchiveException&) {
      } catch (const CMemoryException&) {
      }
    }
  }
}

namespace {
class ArcDocument : public CHvnDocument {
 public:
  ArcDocument() { SetRootRecord(new ArcRoot); }
};
}  // namespace

namespace {
class FlagDocument : public CHvnDocument {
 public:
  FlagDocument() { SetRootRecord(new ArcFlagRecord); }
};
}  // namespace

// A version-0 document: 16-bit ids, state word and values throughout; saved
// again, everything is 32 bits and the version is the program's.
TEST(ArchiveFormatDocument, AVersionZeroDocumentReadsSixteenBitsAndSavesThirtyTwo) {
  AppScope app(624);
  auto dir = tvxtest::MakeTempDir("arc-v0");
  const B header = B().u32(1234567890)
                       .str("<This is a KALVX document>")
                       .u16(20)
                       .u16(2)
                       .u16(1043)
                       .u32(1000)
                       .str("ABC")
                       .u32(2000)
                       .str("DEF")
                       .str("");
  B old = header;
  old.u16(0xFFFF);                // state -1
  old.u16(7).u16(0xFFFF).u16(0);  // int 7, bool -1, no back references
  const std::string path = (dir / "v0.tvxk").string();
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(old.b.data()), static_cast<std::streamsize>(old.b.size()));
  }
  FlagDocument doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  auto* root = static_cast<ArcFlagRecord*>(doc.GetRootRecord());
  EXPECT_EQ(doc.GetCalcState(), -1);
  EXPECT_EQ(root->m_int, 7);
  EXPECT_EQ(root->m_bool, -1);
  doc.SetCurrentVersion();
  ASSERT_TRUE(doc.OnSaveDocument(path));
  std::ifstream in(path, std::ios::binary);
  const Bytes saved((std::istreambuf_iterator<char>(in)), {});
  const Bytes tail = B().u32(-1).u32(7).u32(-1).u16(0).b;
  ASSERT_GT(saved.size(), tail.size());
  EXPECT_EQ(Bytes(saved.end() - static_cast<long>(tail.size()), saved.end()), tail);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 4), B().u32(1234567890 + 624).b);
}

// Through the document: the open fails with one report and the document
// keeps its tree.
TEST(ArchiveFormatDamage, ADamagedDocumentFailsCleanly) {
  AppScope app(624);
  auto dir = tvxtest::MakeTempDir("arc-doc");
  const std::string path = (dir / "tre.tvxk").string();
  {
    ArcDocument writer;
    ASSERT_TRUE(writer.OnNewDocument());
    BuildRichTree(*static_cast<ArcRoot*>(writer.GetRootRecord()));
    ASSERT_TRUE(writer.OnSaveDocument(path));
    ArcDocument reader;
    ASSERT_TRUE(reader.OnOpenDocument(path));
    auto* root = static_cast<ArcRoot*>(reader.GetRootRecord());
    EXPECT_EQ(root->m_pA->GetCount(), 4);
    EXPECT_EQ(root->m_pB->GetCount(), 2);
    EXPECT_EQ(root->GetDocument(), &reader);
  }
  std::ifstream in(path, std::ios::binary);
  const Bytes full((std::istreambuf_iterator<char>(in)), {});
  for (size_t cut : {full.size() - 1, full.size() - 30, full.size() / 2}) {
    const std::string damaged = (dir / ("cut" + std::to_string(cut) + ".tvxk")).string();
    {
      std::ofstream out(damaged, std::ios::binary);
      out.write(reinterpret_cast<const char*>(full.data()), static_cast<std::streamsize>(cut));
    }
    ArcDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    auto* root = static_cast<ArcRoot*>(doc.GetRootRecord());
    root->m_value = 3;
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    doc.SetCalcState(4);
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.OnOpenDocument(damaged)) << cut;
    EXPECT_EQ(doc.GetRootRecord(), root);
    EXPECT_EQ(root->m_value, 3);
    // The half-read tree goes without marking the document or cutting its state.
    EXPECT_FALSE(doc.IsModified()) << cut;
    EXPECT_EQ(doc.GetCalcState(), 4) << cut;
  }
}

// Opening a file into a document that holds a tree: the tree that goes away
// is closed, not edited, so the calculation state read from the file stays.
TEST(ArchiveFormatDocument, TheTreeReplacedByALoadLeavesTheStateReadFromTheFile) {
  AppScope app(624);
  auto dir = tvxtest::MakeTempDir("arc-replace");
  const std::string path = (dir / "state.tvxk").string();
  {
    ArcDocument writer;
    ASSERT_TRUE(writer.OnNewDocument());
    auto* root = static_cast<ArcRoot*>(writer.GetRootRecord());
    root->CreateChildLists();
    root->m_pA->Append(new ArcLeaf, 0, nullptr);
    writer.SetCalcState(6);
    ASSERT_TRUE(writer.OnSaveDocument(path));
  }
  ArcDocument doc;
  ASSERT_TRUE(doc.OnNewDocument());
  auto* old = static_cast<ArcRoot*>(doc.GetRootRecord());
  old->CreateChildLists();
  old->m_pA->Append(new ArcLeaf, 0, nullptr);
  old->m_pB->Append(new ArcLeaf, 0, nullptr);
  doc.SetCalcState(2);
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(doc.GetCalcState(), 6);
  EXPECT_FALSE(doc.IsModified());
  auto* root = static_cast<ArcRoot*>(doc.GetRootRecord());
  EXPECT_EQ(root->m_pA->GetCount(), 1);
  EXPECT_EQ(root->m_pB->GetCount(), 0);
  EXPECT_EQ(doc.GetUndoList()->CanUndo(), false);
}
