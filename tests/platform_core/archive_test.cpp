/*
 * Pins down the archive's byte format, its handling of damaged input and its buffering, and then
 * the object list that is stored through it. Store runs a writing callback on a memory file and
 * returns the bytes, Load runs a reading callback over given bytes, and ExpectCause does the same
 * but wants an archive exception with a certain cause. Expected bytes are built by hand with
 * Bytes, so a change made alike to writer and reader still shows up. The small serializable
 * classes supply shared, cyclic and nested objects. Objects that a read returns belong to the
 * test, which must free each one once even when several pointers name it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/oblist.h"
#include "tests/support/test_env.h"

// ------------------------------------------------------------ test classes

// Two LONG members through the shared read/write path.
class CArPoint : public CObject {
  TVX_DECLARE_SERIAL(CArPoint)
 public:
  CArPoint() = default;
  CArPoint(LONG x, LONG y) : m_x(x), m_y(y) {}
  // Runs as (ar & m_x) & m_y in both directions, so the order here is the stored order: eight
  // bytes, x first.
  void Serialize(CArchive& ar) override { ar& m_x& m_y; }
  LONG m_x = 0;
  LONG m_y = 0;
};
// Schema 1 without the versionable flag: a stored class tag with schema 2 is refused as badSchema.
TVX_IMPLEMENT_SERIAL(CArPoint, CObject, 1)

// A node with a name, a non-owning partner and owned children; versionable.
class CArNode : public CObject {
  TVX_DECLARE_SERIAL(CArNode)
 public:
  // Frees the children but not m_partner, which may also be a child of some node or the root
  // itself and would then be freed twice.
  ~CArNode() override {
    for (CObject* c : m_children) delete c;
  }
  void Serialize(CArchive& ar) override {
    // Asked before anything else is read: the archive gives the schema out once, and reading the
    // partner goes through the same archive.
    if (ar.IsLoading()) m_schemaSeen = ar.GetObjectSchema();
    // Stored as name, partner tag, then the children in place. A node "x" with neither partner nor
    // children is 01 'x', 00 00, 00 00.
    ar& m_name& m_partner;
    m_children.Serialize(ar);
  }
  std::string m_name;
  CArNode* m_partner = nullptr;
  CObList m_children;
  // Set only by loading; stays 0 in a node that was built in memory.
  UINT m_schemaSeen = 0;
};
// The flag lets objects stored with another schema be read. The file holds only the number 2, not
// the flag.
TVX_IMPLEMENT_SERIAL(CArNode, CObject, VERSIONABLE_SCHEMA | 2)

// Derives without a run-time class of its own: it shares CArNode's.
class CArUndeclaredNode : public CArNode {};

// Known to the registry but not creatable.
class CArAbstract : public CObject {
  // Gives run-time type information without creation, so the archive refuses the class both when
  // writing and when reading.
  TVX_DECLARE_DYNAMIC(CArAbstract)
};
TVX_IMPLEMENT_DYNAMIC(CArAbstract, CObject)

// Counts live instances, to see that a failed read leaves none behind.
class CArCounted : public CObject {
  TVX_DECLARE_SERIAL(CArCounted)
 public:
  CArCounted() { ++s_live; }
  ~CArCounted() override {
    --s_live;
    // Each child's own destructor counts it down as well, so deleting the root of a tree brings
    // the count down by the whole tree.
    for (CObject* c : m_children) delete c;
  }
  void Serialize(CArchive& ar) override {
    // Read after the object has been created and counted, so input cut off inside the value leaves
    // an object that the archive has to free.
    ar& m_value;
    m_children.Serialize(ar);
  }
  LONG m_value = 0;
  CObList m_children;
  static int s_live;
};
int CArCounted::s_live = 0;
TVX_IMPLEMENT_SERIAL(CArCounted, CObject, 1)

// ------------------------------------------------------------ helpers

namespace {

// Builds a byte buffer by hand: numbers are single bytes, texts their chars.
struct Bytes {
  std::vector<BYTE> v;
  // Returns the object itself so that calls can be chained. Taking int spares a cast for each
  // number; just the low eight bits are kept.
  Bytes& operator()(std::initializer_list<int> bytes) {
    for (int b : bytes) v.push_back(static_cast<BYTE>(b));
    return *this;
  }
  // Adds the characters alone, with no length and no terminator. A literal ends at its first NUL,
  // so a NUL byte has to be added as a number.
  Bytes& operator()(const std::string& text) {
    v.insert(v.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Repeat(int byte, size_t n) {
    v.insert(v.end(), n, static_cast<BYTE>(byte));
    return *this;
  }
};

// The buffer size can be chosen by the caller. An exception from the callback passes through,
// which the tests of refused writing rely on.
std::vector<BYTE> Store(const std::function<void(CArchive&)>& write, int bufferSize = 4096) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store, bufferSize);
    write(ar);
    // Stored data waits in the archive's buffer, so the archive must be closed before the bytes
    // are fetched.
    ar.Close();
  }
  return mem.GetBytes();
}

void Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile mem;
  mem.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  // Writing leaves the position at the end; without the rewind the first read would find no data.
  mem.SeekToBegin();
  CArchive ar(&mem, CArchive::load);
  read(ar);
}

// Expects the read to end in an archive exception with the cause.
void ExpectCause(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read, int cause) {
  // Only archive exceptions are caught. One of another type leaves the function, and the test
  // fails on it.
  try {
    Load(bytes, read);
    ADD_FAILURE() << "no exception, expected cause " << cause;
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, cause);
  }
}

// A stream that cannot tell how much remains (like a pipe).
class CStreamFile : public CFile {
 public:
  explicit CStreamFile(std::vector<BYTE> data) : m_data(std::move(data)) {}
  UINT Read(void* buffer, UINT count) override {
    // Hands out what is left when more is asked for, and 0 at the end, as a file does.
    size_t n = std::min<size_t>(count, m_data.size() - m_pos);
    std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    // Counts the bytes handed out, so a test can see how far the archive really read.
    m_read += n;
    return static_cast<UINT>(n);
  }
  // With no length known, the archive cannot reject an announced size by comparing it with what
  // remains.
  std::optional<ULONGLONG> GetRemainingLength() const override { return std::nullopt; }
  std::vector<BYTE> m_data;
  size_t m_pos = 0;
  size_t m_read = 0;
};

}  // namespace

// ------------------------------------------------------------ primitives

TEST(ArchivePrimitives, LittleEndianBytesOfEachType) {
  auto bytes = Store([](CArchive& ar) {
    ar << BYTE(0x12) << WORD(0x3456) << std::int16_t(-2) << LONG(-1) << DWORD(0x01020304u) << 1.0f << 1.0
       << LONGLONG(0x0102030405060708) << 'z';
  });
  // For example, -2 in 16 bits is 0xFFFE, stored FE FF. The float 1.0 is 0x3F800000 and the double
  // 1.0 is 0x3FF0000000000000, each with its lowest byte first.
  auto want = Bytes()({0x12})({0x56, 0x34})({0xFE, 0xFF})({0xFF, 0xFF, 0xFF, 0xFF})({0x04, 0x03, 0x02, 0x01})(
                  {0x00, 0x00, 0x80, 0x3F})({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})({8, 7, 6, 5, 4, 3, 2, 1})({'z'})
                  .v;
  EXPECT_EQ(bytes, want);
}

// Types whose stored size would differ from Windows, or is unclear, are refused at compile time.
static_assert(TvxArchiveScalar<LONG> && TvxArchiveScalar<LONGLONG> && TvxArchiveScalar<double>);
// A plain long has 4 bytes on Windows but 8 on 64-bit Linux, so stored files would differ. LONG is
// 32 bits in the format.
static_assert(!TvxArchiveScalar<long> && !TvxArchiveScalar<unsigned long> && !TvxArchiveScalar<size_t>);
static_assert(!TvxArchiveScalar<bool> && !TvxArchiveScalar<long double>);

TEST(ArchivePrimitives, ReadsHandWrittenValues) {
  // The last four bytes of the first line are 0xC1200000: negative, exponent 3, fraction 1.25,
  // hence -10. The double 0x3FB999999999999A is the one nearest to 0.1.
  auto bytes = Bytes()({0x80})({0xFF, 0x7F})({0x00, 0x80})({0x00, 0x00, 0x00, 0x80})({0x00, 0x00, 0x20, 0xC1})(
                   {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F})
                   .v;
  Load(bytes, [](CArchive& ar) {
    BYTE b;
    WORD w;
    std::int16_t s;
    LONG l;
    float f;
    double d;
    ar >> b >> w >> s >> l >> f >> d;
    EXPECT_EQ(b, 0x80);
    EXPECT_EQ(w, 0x7FFF);
    EXPECT_EQ(s, -32768);
    EXPECT_EQ(l, INT32_MIN);
    EXPECT_EQ(f, -10.0f);
    EXPECT_EQ(d, 0.1);
  });
}

TEST(ArchivePrimitives, ExchangeIsOnePathForBothDirections) {
  struct Rec {
    BYTE b = 7;
    LONG l = -123456;
    double d = 2.5;
    std::string s = "pl\u00e5te";
    CTime t = CTime(std::int64_t{86400});
    void Serialize(CArchive& ar) { ar& b& l& d& s& t; }
  };
  Rec out;
  auto bytes = Store([&](CArchive& ar) { out.Serialize(ar); });
  // The text takes 6 bytes: one for the length and five characters, since the letter that needs
  // two bytes in memory takes one in the file. The time takes 4, which makes 23 in all.
  EXPECT_EQ(bytes.size(), 1u + 4 + 8 + 6 + 4);
  // Starts with other values throughout, so a member that is not loaded shows up.
  Rec in{0, 0, 0, "", CTime()};
  Load(bytes, [&](CArchive& ar) { in.Serialize(ar); });
  EXPECT_EQ(in.b, 7);
  EXPECT_EQ(in.l, -123456);
  EXPECT_EQ(in.d, 2.5);
  EXPECT_EQ(in.s, "pl\u00e5te");
  EXPECT_EQ(in.t, CTime(std::int64_t{86400}));
}

TEST(ArchivePrimitives, TimeIsThirtyTwoBitSeconds) {
  EXPECT_EQ(Store([](CArchive& ar) { ar << CTime(std::int64_t{0x12345678}); }), (Bytes()({0x78, 0x56, 0x34, 0x12}).v));
  // Read as a signed number these bytes would be -1, a time before 1970.
  Load(Bytes()({0xFF, 0xFF, 0xFF, 0xFF}).v, [](CArchive& ar) {
    CTime t;
    ar >> t;
    EXPECT_EQ(t.GetTime(), 4294967295LL);  // unsigned: good until 2106
  });
}

// ------------------------------------------------------------ texts

TEST(ArchiveStrings, LengthPrefixForms) {
  // A length byte of 0xFF announces a WORD, so 255 already needs the longer form. The WORD 0xFFFE
  // marks Unicode text and 0xFFFF announces a DWORD, so 0xFFFD is the last length that fits in a
  // WORD. 70000 is 0x00011170, stored 70 11 01 00.
  struct Case {
    size_t length;
    std::vector<BYTE> prefix;
  } cases[] = {
      {0, {0x00}},
      {3, {0x03}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {300, {0xFF, 0x2C, 0x01}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    std::string text(c.length, 'x');
    auto bytes = Store([&](CArchive& ar) { ar << text; });
    auto want = c.prefix;
    want.insert(want.end(), c.length, 'x');
    EXPECT_EQ(bytes, want) << c.length;
    std::string back;
    // Reads the hand-built bytes rather than the written ones, so writer and reader are checked
    // independently.
    Load(want, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back, text) << c.length;
  }
}

TEST(ArchiveStrings, TextIsWindows1252InTheFile) {
  // Texts are UTF-8 in memory and the prefix counts bytes in the file: four bytes in memory become
  // three here.
  EXPECT_EQ(Store([](CArchive& ar) { ar << "Ab\u00e6"; }), (Bytes()({0x03, 0x41, 0x62, 0xE6}).v));
  // The euro sign is 0x80 in Windows-1252. The last character has no place in that code page and
  // is stored as a question mark.
  EXPECT_EQ(Store([](CArchive& ar) { ar << "\u20ac\u00d8\u65e5"; }), (Bytes()({0x03, 0x80, 0xD8, '?'}).v));
  std::string s;
  Load(Bytes()({0x04, 0x80, 'k', 'r', 0xF8}).v, [&](CArchive& ar) { ar >> s; });
  EXPECT_EQ(s, "\u20ackr\u00f8");
}

TEST(ArchiveStrings, PlainTextHasNoLengthPrefix) {
  // The empty text adds nothing, not even a zero length, so the result is just the six characters.
  EXPECT_EQ(Store([](CArchive& ar) {
              ar.WriteString("B\u00f8y\r\n");
              ar.WriteString("");
              ar.WriteString("\u20ac");
            }),
            (Bytes()({'B', 0xF8, 'y', 0x0D, 0x0A, 0x80}).v));
}

TEST(ArchiveStrings, ReadsTheUnicodeForm) {
  // 0xFF 0xFFFE marks UTF-16LE; the length counts characters.
  std::string s;
  // After the marker, 03 is the length: three characters in six bytes. AC 20 is 0x20AC, the euro
  // sign.
  Load(Bytes()({0xFF, 0xFE, 0xFF, 0x03})({'A', 0x00, 0xE6, 0x00, 0xAC, 0x20}).v, [&](CArchive& ar) { ar >> s; });
  EXPECT_EQ(s, "A\u00e6\u20ac");
  // A long Unicode length: 0xFF, then a WORD.
  auto bytes = Bytes()({0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01});
  // The length WORD is 0x0100, so 256 characters of two bytes each must follow.
  for (int i = 0; i < 256; ++i) bytes({'q', 0x00});
  Load(bytes.v, [&](CArchive& ar) { ar >> s; });
  EXPECT_EQ(s, std::string(256, 'q'));
}

// ------------------------------------------------------------ counts

TEST(ArchiveCounts, SixteenAndThirtyTwoBitForms) {
  // The WORD 0xFFFF announces a DWORD, so 65535 itself must take the long form, while 0xFFFE still
  // fits in two bytes.
  struct Case {
    DWORD count;
    std::vector<BYTE> bytes;
  } cases[] = {
      {3, {0x03, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes) << c.count;
    Load(c.bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
  }
}

// ------------------------------------------------------------ object tags

namespace {
std::vector<BYTE> Cat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The tag of a class met for the first time: FF FF, the schema as a WORD, the name's length as a
// WORD, then the name without a terminator.
Bytes PointClassTag() { return std::move(Bytes()({0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00})("CArPoint")); }
}  // namespace

TEST(ArchiveObjects, NewClassClassReferenceObjectReferenceAndNull) {
  CArPoint p1(1, 2), p2(3, 4);
  // Classes and objects share one numbering that starts at 1, in the order they are first met. The
  // high bit of a tag marks a class, so 01 80 is class 1 and 02 00 is object 2.
  auto bytes = Store([&](CArchive& ar) { ar << &p1 << &p2 << &p1 << static_cast<CObject*>(nullptr); });
  auto want = PointClassTag()({1, 0, 0, 0, 2, 0, 0, 0})  // class 1, object 2
              ({0x01, 0x80})({3, 0, 0, 0, 4, 0, 0, 0})   // class back-reference, object 3
              ({0x02, 0x00})                             // object 2 again
              ({0x00, 0x00})                             // null
                  .v;
  EXPECT_EQ(bytes, want);

  Load(want, [](CArchive& ar) {
    CArPoint *a, *b, *c, *d;
    ar >> a >> b >> c >> d;
    // Only a and b are owned: c is the same object as a, and owning it too would free it twice.
    std::unique_ptr<CArPoint> ownA(a), ownB(b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_x, 1);
    EXPECT_EQ(a->m_y, 2);
    EXPECT_EQ(b->m_x, 3);
    EXPECT_EQ(b->m_y, 4);
    EXPECT_EQ(c, a);  // the same object, not a copy
    EXPECT_EQ(d, nullptr);
  });
}

TEST(ArchiveObjects, ObjectListWritesCountThenTaggedElements) {
  CArPoint p1(5, 6), p2(7, 8);
  CObList list;
  list.AddTail(&p1);
  list.AddTail(&p2);
  list.AddTail(&p1);
  // In place: the count, then the elements through the tags.
  auto inPlace = Store([&](CArchive& ar) { list.Serialize(ar); });
  Bytes want;
  want({0x03, 0x00});
  want.v = Cat(want.v, PointClassTag().v);
  // The class is number 1 and the first point 2, so the third element, the first point again, is
  // just 02 00.
  want({5, 0, 0, 0, 6, 0, 0, 0})({0x01, 0x80})({7, 0, 0, 0, 8, 0, 0, 0})({0x02, 0x00});
  EXPECT_EQ(inPlace, want.v);

  // As an object: the list is class "CObList", schema 0, numbered before its elements.
  auto asObject = Store([&](CArchive& ar) { ar << &list; });
  auto want2 = Bytes()({0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00})("CObList")({0x03, 0x00})(
                   {0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00})("CArPoint")({5, 0, 0, 0, 6, 0, 0, 0})  // class 3, object 4
               ({0x03, 0x80})({7, 0, 0, 0, 8, 0, 0, 0})                                         // object 5
               ({0x04, 0x00})
                   .v;
  EXPECT_EQ(asObject, want2);

  Load(want2, [](CArchive& ar) {
    CObList* back = nullptr;
    ar >> back;
    ASSERT_NE(back, nullptr);
    std::unique_ptr<CObList> own(back);
    ASSERT_EQ(back->GetCount(), 3u);
    EXPECT_EQ(back->GetHead(), back->GetTail());
    // The list does not free its elements. Its third is the first one again, so two owners are
    // enough.
    std::unique_ptr<CObject> first(back->GetHead());
    std::unique_ptr<CObject> second(back->GetAt(back->FindIndex(1)));
    auto* p = DynamicDowncast<CArPoint>(back->GetAt(back->FindIndex(1)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_x, 7);
  });
}

TEST(ArchiveObjects, BigIndexesUseTheLongTagForms) {
  // Index 0x7FFE is the last one written as a WORD; from 0x7FFF on the tag
  // 0x7FFF is followed by a DWORD (with 0x80000000 for a class).
  std::vector<CArPoint> fillers(0x7FFE);
  CArPoint a(1, 1), b(2, 2);
  auto bytes = Store([&](CArchive& ar) {
    for (auto& f : fillers) ar.MapObject(&f);  // indexes 1..0x7FFE
    ar << &a << &b << &a << &b;                // class 0x7FFF, a 0x8000, b 0x8001
  });
  // The class tag in the long form is the WORD 0x7FFF followed by the DWORD 0x80007FFF, the class
  // bit with index 0x7FFF. The objects follow as the plain DWORDs 0x8000 and 0x8001.
  auto want = PointClassTag()({1, 0, 0, 0, 1, 0, 0, 0})({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80})({2, 0, 0, 0, 2, 0, 0, 0})(
                  {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00})({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00})
                  .v;
  EXPECT_EQ(bytes, want);

  Load(want, [&](CArchive& ar) {
    // The reader must map as many objects as the writer did, or the stored indexes would point to
    // other places.
    for (auto& f : fillers) ar.MapObject(&f);
    CArPoint *ra, *rb, *ra2, *rb2;
    ar >> ra >> rb >> ra2 >> rb2;
    std::unique_ptr<CArPoint> ownA(ra), ownB(rb);
    EXPECT_EQ(ra->m_x, 1);
    EXPECT_EQ(rb->m_x, 2);
    EXPECT_EQ(ra2, ra);
    EXPECT_EQ(rb2, rb);
  });

  // Just below the limit the short forms still apply.
  std::vector<CArPoint> fewer(0x7FFC);
  auto shortForms = Store([&](CArchive& ar) {
    for (auto& f : fewer) ar.MapObject(&f);
    ar << &a << &a;  // class 0x7FFD, a 0x7FFE
  });
  // The 0x7FFC fillers leave 0x7FFD for the class and 0x7FFE for the point, so the second mention
  // of it still fits in a WORD.
  EXPECT_EQ(shortForms, (PointClassTag()({1, 0, 0, 0, 1, 0, 0, 0})({0xFE, 0x7F}).v));
}

// Thousands of objects, each written first or again in a seeded random
// order: every one that comes again is a reference to the first, so that the
// reader gets the same graph back (the writer's index of objects grows many
// times on the way).
TEST(ArchiveObjects, ManyObjectsInAnyOrderLoadAsTheSameGraph) {
  // A fixed seed gives the same order in each run, so a failure can be repeated.
  std::mt19937 random(20261217);
  std::vector<CArPoint> points;
  // Each point carries its own index as x, which tells the reader which one it got. The vector is
  // full before its elements' addresses are used.
  for (LONG i = 0; i < 5000; ++i) points.emplace_back(i, -i);
  std::vector<size_t> order(20000);
  for (size_t& i : order) i = random() % points.size();
  const auto bytes = Store([&](CArchive& ar) {
    for (size_t i : order) ar << &points[i];
  });
  Load(bytes, [&](CArchive& ar) {
    std::vector<CArPoint*> first(points.size(), nullptr);
    std::vector<std::unique_ptr<CArPoint>> owned;
    for (size_t i : order) {
      CArPoint* point = nullptr;
      ar >> point;
      ASSERT_NE(point, nullptr);
      // The first time a point turns up it is a new object and gets an owner. After that the read
      // must return the same address, which is not owned again.
      if (!first[i]) {
        first[i] = point;
        owned.emplace_back(point);
      }
      EXPECT_EQ(point, first[i]);
      EXPECT_EQ(point->m_x, static_cast<LONG>(i));
    }
  });
}

TEST(ArchiveObjects, MapObjectLetsInPlaceObjectsBeReferenced) {
  CArPoint root(9, 9);
  auto bytes = Store([&](CArchive& ar) {
    // Serialize on its own writes no tag and gives no number. Mapping the root first makes it
    // index 1, so the later pointer to it becomes the reference 01 00.
    ar.MapObject(&root);  // index 1
    root.Serialize(ar);
    ar << &root;
  });
  EXPECT_EQ(bytes, (Bytes()({9, 0, 0, 0, 9, 0, 0, 0})({0x01, 0x00}).v));
  CArPoint loaded;
  Load(bytes, [&](CArchive& ar) {
    // Must happen at the same place as in the writer. The reference then resolves to this local
    // object, which must not be deleted.
    ar.MapObject(&loaded);
    loaded.Serialize(ar);
    CArPoint* ref;
    ar >> ref;
    EXPECT_EQ(ref, &loaded);
  });
}

TEST(ArchiveObjects, GraphWithSharedAndCyclicReferencesLoadsAsOneGraph) {
  auto* a = new CArNode;
  auto* b = new CArNode;
  auto* c = new CArNode;
  a->m_name = "a";
  b->m_name = "b\u00e6";
  c->m_name = "c";
  a->m_children.AddTail(b);
  a->m_children.AddTail(c);
  // Writing b therefore stores the whole of c inside it, and c's partner is a reference to the
  // unfinished root. For that to work, an object has to be numbered before its contents are
  // written and read.
  b->m_partner = c;  // c is met here first, then in the list as a reference
  c->m_partner = a;  // back to the root while it is being written
  // Owning the root is enough, since its destructor frees b and c as its children.
  std::unique_ptr<CArNode> own(a);
  auto bytes = Store([&](CArchive& ar) { ar << a; });

  Load(bytes, [](CArchive& ar) {
    CArNode* ra = nullptr;
    ar >> ra;
    std::unique_ptr<CArNode> ownLoaded(ra);
    ASSERT_EQ(ra->m_children.GetCount(), 2u);
    auto* rb = DynamicDowncast<CArNode>(ra->m_children.GetHead());
    auto* rc = DynamicDowncast<CArNode>(ra->m_children.GetTail());
    ASSERT_TRUE(rb && rc);
    EXPECT_EQ(rb->m_name, "b\u00e6");
    EXPECT_EQ(rb->m_partner, rc);
    EXPECT_EQ(rc->m_partner, ra);
    EXPECT_EQ(ra->m_partner, nullptr);
    EXPECT_EQ(ra->m_schemaSeen, 2u);
  });
}

TEST(ArchiveObjects, ObjectSchemaIsTheStoredOneAndIsGivenOnce) {
  // A versionable class read with an older schema 1: each object of it sees 1.
  auto bytes = Bytes()({0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00})("CArNode")({0x01, 'x'})({0, 0})({0, 0})  // no children
               ({0x01, 0x80})({0x01, 'y'})({0, 0})({0, 0})
                   .v;
  Load(bytes, [](CArchive& ar) {
    CArNode *x, *y;
    ar >> x >> y;
    std::unique_ptr<CArNode> ox(x), oy(y);
    EXPECT_EQ(x->m_name, "x");
    EXPECT_EQ(x->m_schemaSeen, 1u);
    EXPECT_EQ(y->m_schemaSeen, 1u);
    // Each node took its schema while loading, so none is left; 0xFFFFFFFF stands for that.
    EXPECT_EQ(ar.GetObjectSchema(), 0xFFFFFFFFu);
  });
  // SerializeClass reads a class tag alone and leaves its schema for the caller.
  Load(PointClassTag().v, [](CArchive& ar) {
    // No object is read here, so the schema stays until it is asked for: first 1, then none, until
    // SetObjectSchema supplies another.
    ar.SerializeClass(RUNTIME_CLASS(CArPoint));
    EXPECT_EQ(ar.GetObjectSchema(), 1u);
    EXPECT_EQ(ar.GetObjectSchema(), 0xFFFFFFFFu);
    ar.SetObjectSchema(5);
    EXPECT_EQ(ar.GetObjectSchema(), 5u);
  });
}

// ------------------------------------------------------------ bad input

TEST(ArchiveBadInput, EachDamageGivesItsCause) {
  auto readDword = [](CArchive& ar) {
    DWORD d;
    ar >> d;
  };
  auto readString = [](CArchive& ar) {
    std::string s;
    ar >> s;
  };
  auto readObject = [](CArchive& ar) { delete ar.ReadObject(nullptr); };
  auto readNode = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArNode)); };
  // The first object is held by an owner, because the second read is meant to throw and would
  // otherwise leak it.
  auto readPointThenRef = [](CArchive& ar) {
    std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
    ar.ReadObject(nullptr);
  };
  // Elements read before the failure are already in the list, which does not own them. They are
  // freed here and the exception is passed on for ExpectCause to check.
  auto readList = [](CArchive& ar) {
    CObList list;
    try {
      list.Serialize(ar);
    } catch (...) {
      for (CObject* o : list) delete o;
      throw;
    }
  };
  using CE = CArchiveException;
  // Each case breaks one rule of the format. In "huge string length" the prefix announces
  // 0x7FFFFFFF bytes and three follow. In "object reference to a class slot" index 1 is the class
  // and index 2 the point, so the tag 01 00 names the wrong kind of entry.
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    std::function<void(CArchive&)> read;
    int cause;
  } cases[] = {
      {"truncated primitive", Bytes()({0x01, 0x02}).v, readDword, CE::endOfFile},
      {"empty stream", {}, readDword, CE::endOfFile},
      {"truncated string", Bytes()({0x05, 'A', 'B'}).v, readString, CE::endOfFile},
      {"truncated string length", Bytes()({0xFF, 0x10}).v, readString, CE::endOfFile},
      {"huge string length", Bytes()({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})("abc").v, readString, CE::endOfFile},
      {"huge 64-bit string length", Bytes()({0xFF, 0xFF, 0xFF}).Repeat(0xFF, 12).v, readString, CE::endOfFile},
      {"huge Unicode length", Bytes()({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).v, readString,
       CE::endOfFile},
      {"forward object reference", Bytes()({0x05, 0x00}).v, readObject, CE::badIndex},
      {"class reference to index 0", Bytes()({0x00, 0x80}).v, readObject, CE::badIndex},
      {"class reference not yet read", Bytes()({0x09, 0x80}).v, readObject, CE::badIndex},
      {"big object tag out of range", Bytes()({0xFF, 0x7F, 0x10, 0x00, 0x00, 0x00}).v, readObject, CE::badIndex},
      {"big class tag out of range", Bytes()({0xFF, 0x7F, 0x10, 0x00, 0x00, 0x80}).v, readObject, CE::badIndex},
      {"object reference to a class slot", PointClassTag()({1, 0, 0, 0, 2, 0, 0, 0})({0x01, 0x00}).v, readPointThenRef,
       CE::badIndex},
      {"class reference to an object slot", PointClassTag()({1, 0, 0, 0, 2, 0, 0, 0})({0x02, 0x80}).v, readPointThenRef,
       CE::badIndex},
      {"object tag where a class is required", Bytes()({0x01, 0x00}).v,
       [](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(CArPoint)); }, CE::badIndex},
      {"unknown class", Bytes()({0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00})("CNope").v, readObject, CE::badClass},
      {"class name too long", Bytes()({0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00}).Repeat('C', 64).v, readObject,
       CE::badClass},
      {"class name with a NUL", Bytes()({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00})("CArPoint")({0x00}).v, readObject,
       CE::badClass},
      {"truncated class name", Bytes()({0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00})("CArP").v, readObject, CE::endOfFile},
      {"wrong kind of class", PointClassTag()({1, 0, 0, 0, 2, 0, 0, 0}).v, readNode, CE::badClass},
      {"wrong kind by reference", PointClassTag()({1, 0, 0, 0, 2, 0, 0, 0})({0x02, 0x00}).v,
       [](CArchive& ar) {
         std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
         // The reference to object 2 is valid in itself, but that object is a CArPoint, so the
         // type asked for must be checked for references as well as for new objects.
         ar.ReadObject(RUNTIME_CLASS(CArNode));
       },
       CE::badClass},
      {"class not creatable", Bytes()({0xFF, 0xFF, 0xFF, 0xFF, 0x0B, 0x00})("CArAbstract").v, readObject, CE::badClass},
      {"CObject itself", Bytes()({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00})("CObject").v, readObject, CE::badClass},
      {"schema mismatch", Bytes()({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00})("CArPoint")({1, 0, 0, 0, 2, 0, 0, 0}).v,
       readObject, CE::badSchema},
      {"huge count", Bytes()({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).v, readList, CE::endOfFile},
      {"count beyond the elements", Cat(Bytes()({0x03, 0x00}).v, PointClassTag()({1, 0, 0, 0, 2, 0, 0, 0}).v), readList,
       CE::endOfFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCause(c.bytes, c.read, c.cause);
  }
}

TEST(ArchiveBadInput, WrongDirectionIsReadOnlyOrWriteOnly) {
  try {
    Load(Bytes()({0, 0, 0, 0}).v, [](CArchive& ar) { ar << LONG(1); });
    // Reached only when nothing was thrown. The cause names the archive's mode: writing to a
    // loading archive gives readOnly, reading from a storing one writeOnly.
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
  try {
    Store([](CArchive& ar) {
      LONG l;
      ar >> l;
    });
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }
  try {
    Store([](CArchive& ar) { ar.ReadCount(); });
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }
}

TEST(ArchiveBadInput, HugeLengthOnAStreamWithoutLengthReadsOnlyWhatArrives) {
  // 0xFFFFFFF0 bytes announced, 100 present: the reader stops at the end of
  // the data after at most one bounded piece.
  auto bytes = Bytes()({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF}).Repeat('a', 100).v;
  CStreamFile stream(bytes);
  CArchive ar(&stream, CArchive::load);
  // Makes sure that the archive really has no length to check against; otherwise it could refuse
  // the text without reading.
  EXPECT_FALSE(ar.GetBytesRemaining().has_value());
  std::string s;
  try {
    ar >> s;
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
  // All 107 bytes, 7 of prefix and 100 of text, were fetched before the end was noticed.
  EXPECT_EQ(stream.m_read, bytes.size());
}

TEST(ArchiveBadInput, FailedReadLeavesNoObjectBehind) {
  CArCounted::s_live = 0;
  // A parent with a list of two children; the second child's value is cut off.
  auto bytes = Bytes()({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00})("CArCounted")({1, 0, 0, 0})({0x02, 0x00})  // parent
               ({0x01, 0x80})({2, 0, 0, 0})({0x00, 0x00})                                               // child 1
               ({0x01, 0x80})({3, 0})                                                                   // child 2, cut
                   .v;
  // When the data ends, the parent and both children have been created, but the caller never
  // receives a pointer. The archive must free them all, hence the count of 0.
  ExpectCause(
      bytes, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArCounted)); }, CArchiveException::endOfFile);
  EXPECT_EQ(CArCounted::s_live, 0);

  // The whole buffer with the second child complete reads as a tree of three.
  auto good = bytes;
  // Drops the two bytes of the cut value, then adds it whole as 3 0 0 0, followed by an empty
  // child count.
  good.resize(good.size() - 2);
  for (int b : {3, 0, 0, 0, 0, 0}) good.push_back(static_cast<BYTE>(b));
  Load(good, [](CArchive& ar) {
    std::unique_ptr<CObject> root(ar.ReadObject(RUNTIME_CLASS(CArCounted)));
    EXPECT_EQ(CArCounted::s_live, 3);
  });
  EXPECT_EQ(CArCounted::s_live, 0);
}

namespace {
// A chain of nodes, each the partner of the one before: new class, then
// per level an empty name and the partner's tag.
Bytes NodeChain(int depth, bool closed) {
  Bytes b;
  b({0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00})("CArNode")({0x00});
  // Each further node is a reference to class 1 and an empty name. The partner comes before the
  // children, so each node is read inside the one before it.
  for (int i = 1; i < depth; ++i) b({0x01, 0x80, 0x00});
  if (closed) {
    b({0x00, 0x00});                                  // the last node has no partner
    // The child counts come last because the innermost node finishes first; every node in the
    // chain needs one.
    for (int i = 0; i < depth; ++i) b({0x00, 0x00});  // and each node no children
  }
  return b;
}
}  // namespace

TEST(ArchiveBadInput, NestingBeyondTheLimitIsRefusedNotOverflowed) {
  // The chain is left open, so without the limit the read would end in endOfFile. The cause
  // badIndex shows that the depth stopped it first.
  ExpectCause(
      NodeChain(CArchive::nMaxObjectDepth + 50, false).v, [](CArchive& ar) { delete ar.ReadObject(nullptr); },
      CArchiveException::badIndex);
  // A deep but allowed chain reads completely.
  Load(NodeChain(1000, true).v, [](CArchive& ar) {
    auto* node = DynamicDowncast<CArNode>(ar.ReadObject(nullptr));
    int depth = 0;
    while (node) {
      ++depth;
      // The destructor does not free a partner, so the chain is freed link by link, and the next
      // one must be fetched before its holder is deleted.
      CArNode* next = node->m_partner;
      delete node;
      node = next;
    }
    EXPECT_EQ(depth, 1000);
    // Nothing is left over, so the child count of each node was read too.
    EXPECT_EQ(ar.GetBytesRemaining(), std::optional<ULONGLONG>(0));
  });
}

TEST(ArchiveBadInput, TypedReadRefusesAnObjectOfAnotherCxxType) {
  auto node = Bytes()({0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00})("CArNode")({0x00})({0x00, 0x00})({0x00, 0x00}).v;
  ExpectCause(
      node,
      [](CArchive& ar) {
        // This type has the same run-time class as CArNode, so a check of that alone would pass.
        // The object created is a plain CArNode, and the pointer must not be set to it as the
        // derived type.
        CArUndeclaredNode* p = nullptr;
        ar >> p;
      },
      CArchiveException::badClass);
  // The same bytes read as the declared type are fine.
  Load(node, [](CArchive& ar) {
    CArNode* p = nullptr;
    ar >> p;
    EXPECT_NE(p, nullptr);
    delete p;
  });
}

TEST(ArchiveBadInput, WritingAnObjectThatCannotBeReadBackIsRefused) {
  CArAbstract abstract;
  try {
    // Refused when writing, so no file arises that could not be loaded again.
    Store([&](CArchive& ar) { ar << &abstract; });
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
}

// ------------------------------------------------------------ buffer and file

TEST(ArchiveBuffer, DiskFileRoundTripLargerThanTheBuffer) {
  auto path = (tvxtest::MakeTempDir("archive") / "doc.bin").string();
  std::string big(1000, 'w');
  {
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    // With a buffer of 128 bytes the text of 1000 has to pass through in more than one piece, in
    // both directions.
    CArchive ar(&f, CArchive::store, 128);
    EXPECT_EQ(ar.m_strFileName, path);
    ar << LONG(42) << big << WORD(7);
    ar.Close();
    EXPECT_EQ(ar.GetFile(), nullptr);
    // 4 for the number, 3 for the length prefix (FF E8 03), 1000 characters and 2 for the WORD:
    // 1009 bytes.
    EXPECT_EQ(f.GetLength(), 4u + 3 + 1000 + 2);
  }
  CFile f(path, CFile::modeRead | CFile::shareDenyWrite);
  CArchive ar(&f, CArchive::load, 128);
  LONG l;
  std::string s;
  WORD w;
  // Counts from where the reading stands and includes what is already buffered, so it equals the
  // file's size before the first read.
  EXPECT_EQ(ar.GetBytesRemaining(), std::optional<ULONGLONG>(1009));
  ar >> l >> s >> w;
  EXPECT_EQ(l, 42);
  EXPECT_EQ(s, big);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(ar.GetBytesRemaining(), std::optional<ULONGLONG>(0));
  DWORD more;
  EXPECT_THROW(ar >> more, CArchiveException);
}

TEST(ArchiveBuffer, ErrorsNameTheFile) {
  auto path = (tvxtest::MakeTempDir("archive") / "short.bin").string();
  {
    // The block closes the file before it is opened again for reading. One byte is too little for
    // the LONG below.
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write("\x01", 1);
  }
  CFile f(path, CFile::modeRead);
  CArchive ar(&f, CArchive::load);
  try {
    LONG l;
    ar >> l;
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    EXPECT_EQ(e.m_strFileName, path);
  }
}

TEST(ArchiveBuffer, FlushAndEndOfDataOnAMemoryFile) {
  CMemFile mem;
  mem.Write("\x01\x02\x03\x04\x05", 5);
  mem.SeekToBegin();
  CArchive ar(&mem, CArchive::load);
  BYTE b;
  ar >> b;
  EXPECT_FALSE(ar.IsBufferEmpty());
  EXPECT_EQ(ar.GetBytesRemaining(), std::optional<ULONGLONG>(4));
  // Flushing a loading archive puts the file where the reading stands.
  ar.Flush();
  // The archive had fetched more than the one byte it gave out, so the flush has to move the file
  // back to position 1.
  EXPECT_EQ(mem.GetPosition(), 1u);
  WORD w;
  // Reads 0x0302 and then 0x0504 into the same variable; only the second is checked.
  ar >> w >> w;
  EXPECT_EQ(w, 0x0504);
  EXPECT_TRUE(ar.IsBufferEmpty());
  // At the end Read returns 0, whereas the >> operators throw endOfFile.
  EXPECT_EQ(ar.Read(&b, 1), 0u);
}

TEST(ArchiveBuffer, StoringWritesOnlyAtFlushAndAbortDropsTheRest) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    ar << LONG(1);
    EXPECT_EQ(mem.GetLength(), 0u);
    ar.Flush();
    EXPECT_EQ(mem.GetLength(), 4u);
    ar << LONG(2);
    // Drops the second number, still in the buffer; the first was flushed and stays, so the length
    // remains 4.
    ar.Abort();
  }
  EXPECT_EQ(mem.GetLength(), 4u);
  {
    // The memory file still stands at its end, so this byte is added after the four already there.
    CArchive ar(&mem, CArchive::store);
    ar << BYTE(9);
  }  // the destructor closes and flushes
  EXPECT_EQ(mem.GetLength(), 5u);
}

TEST(ArchiveBuffer, CarriesTheDocumentPointer) {
  CArPoint doc;
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  EXPECT_EQ(ar.m_pDocument, nullptr);
  // Null until the user of the archive sets it.
  ar.m_pDocument = &doc;
  EXPECT_TRUE(ar.IsStoring());
  EXPECT_FALSE(ar.IsLoading());
  EXPECT_EQ(ar.GetFile(), &mem);
}

// ------------------------------------------------------------ robustness

namespace {
// Writes and reads the same mixed sequence: objects with references, a text,
// a time and a count.
void WriteMixed(CArchive& ar, CArPoint& p1, CArPoint& p2) {
  ar << &p1 << &p2 << &p1 << "tekst \u00e6\u00f8\u00e5 \u20ac";
  ar << CTime(std::int64_t{1000000000});
  ar.WriteCount(70000);
  ar << static_cast<CObject*>(nullptr) << &p2;
}
void ReadMixed(CArchive& ar, std::set<CObject*>& made) {
  // Each object goes into the caller's set as soon as it is read, so it can be freed even if a
  // later read throws. The set keeps a repeated object once, and deleting the null it may hold
  // does nothing.
  for (int i = 0; i < 3; ++i) made.insert(ar.ReadObject(RUNTIME_CLASS(CArPoint)));
  std::string s;
  CTime t;
  ar >> s >> t;
  ar.ReadCount();
  for (int i = 0; i < 2; ++i) made.insert(ar.ReadObject(nullptr));
}
}  // namespace

TEST(ArchiveRobustness, EveryTruncationEndsInEndOfFile) {
  CArPoint p1(1, 2), p2(3, 4);
  auto full = Store([&](CArchive& ar) { WriteMixed(ar, p1, p2); });
  // Runs from an empty file to one byte short of the whole. As the sequence ends with an object
  // tag, even the longest cut lacks something that is read.
  for (size_t n = 0; n < full.size(); ++n) {
    std::vector<BYTE> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    std::set<CObject*> made;
    try {
      Load(cut, [&](CArchive& ar) { ReadMixed(ar, made); });
      ADD_FAILURE() << "no exception at length " << n;
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << n;
    }
    for (CObject* o : made) delete o;
  }
}

TEST(ArchiveRobustness, DamagedBytesNeverCrash) {
  CArPoint p1(1, 2), p2(3, 4);
  auto full = Store([&](CArchive& ar) { WriteMixed(ar, p1, p2); });
  int failures = 0;
  for (size_t at = 0; at < full.size(); ++at) {
    // Six values at the edges of the tag and length forms, and the byte itself with its lowest bit
    // flipped.
    for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, full[at] ^ 0x01}) {
      auto damaged = full;
      damaged[at] = static_cast<BYTE>(value);
      std::set<CObject*> made;
      try {
        Load(damaged, [&](CArchive& ar) { ReadMixed(ar, made); });
      } catch (const CArchiveException& e) {
        // Any archive cause in this range will do, as it depends on the byte hit. Some damage,
        // such as a changed coordinate, loads without an exception, so only the number of failures
        // as a whole is checked.
        EXPECT_GE(e.m_cause, CArchiveException::endOfFile);
        EXPECT_LE(e.m_cause, CArchiveException::badSchema);
        ++failures;
      }
      for (CObject* o : made) delete o;
    }
  }
  EXPECT_GT(failures, 0);
}

// ------------------------------------------------------------ object list

TEST(ObjectList, KeepsOrderThroughInsertsAndRemovals) {
  CArPoint a(1, 0), b(2, 0), c(3, 0), d(4, 0);
  CObList list;
  // The position stays usable while other elements are added. The list grows from b to a b, then a
  // b d, then a b c d.
  POSITION pb = list.AddTail(&b);
  list.AddHead(&a);
  list.InsertAfter(pb, &d);
  list.InsertBefore(list.Find(&d), &c);
  auto order = [&] {
    std::vector<LONG> xs;
    for (CObject* o : list) xs.push_back(static_cast<CArPoint*>(o)->m_x);
    return xs;
  };
  EXPECT_EQ(order(), (std::vector<LONG>{1, 2, 3, 4}));
  EXPECT_EQ(list.GetCount(), 4u);
  EXPECT_EQ(list.GetAt(list.FindIndex(2)), &c);
  // Four elements have the indexes 0 to 3, so index 4 gives a null position.
  EXPECT_EQ(list.FindIndex(4), nullptr);
  // The search starts after the position given, so the head itself is not found.
  EXPECT_EQ(list.Find(&a, list.GetHeadPosition()), nullptr);

  list.RemoveAt(list.Find(&b));
  EXPECT_EQ(list.RemoveHead(), &a);
  EXPECT_EQ(list.RemoveTail(), &d);
  EXPECT_EQ(order(), (std::vector<LONG>{3}));
  EXPECT_EQ(list.GetHead(), list.GetTail());

  // Walking backwards with positions.
  list.AddTail(&d);
  list.AddHead(&a);
  std::vector<LONG> back;
  // GetPrev returns the element at p and then moves p back; past the head p becomes null and the
  // loop ends.
  for (POSITION p = list.GetTailPosition(); p;) back.push_back(static_cast<CArPoint*>(list.GetPrev(p))->m_x);
  EXPECT_EQ(back, (std::vector<LONG>{4, 3, 1}));
}

TEST(ObjectList, AddsWholeListsAtEitherEnd) {
  CArPoint a(1, 0), b(2, 0), c(3, 0), d(4, 0);
  CObList list, other;
  list.AddTail(&b);
  other.AddTail(&c);
  other.AddTail(&d);
  // Takes over the pointers and leaves the other list as it was, which the count of 2 at the end
  // confirms.
  list.AddTail(other);
  CObList front;
  front.AddTail(&a);
  front.AddTail(&a);
  // The list put in front keeps its own order, and the same pointer may occur twice.
  list.AddHead(front);
  std::vector<CObject*> got(list.begin(), list.end());
  EXPECT_EQ(got, (std::vector<CObject*>{&a, &a, &b, &c, &d}));
  // Empties the list without deleting the elements, which are local variables here.
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(other.GetCount(), 2u);
}

// A list added to itself is added as it stood: the walk must not meet the
// elements it is adding.
TEST(ObjectList, AddingAListToItselfTakesItOnce) {
  CArPoint a(1, 0), b(2, 0);
  struct Case {
    bool atTail;
    std::vector<CObject*> expected;
  };
  // Both ends give the same result: a b placed before or after a b is a b a b.
  const Case cases[] = {{true, {&a, &b, &a, &b}}, {false, {&a, &b, &a, &b}}};
  for (const Case& c : cases) {
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    if (c.atTail)
      list.AddTail(list);
    else
      list.AddHead(list);
    EXPECT_EQ(std::vector<CObject*>(list.begin(), list.end()), c.expected) << c.atTail;
    EXPECT_EQ(list.GetCount(), 4u);
  }
}
