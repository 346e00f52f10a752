// The data-group payload of a spread info: its byte layout, copy and paste of
// rows, overwrite with surplus rows, and damaged payloads that change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/records/clipboard_payload.h"
#include "platform/core/archive.h"
#include "tests/records/records_fixtures.h"
#include "tests/support/scripted_message_box.h"

using namespace recfix;

namespace {

using Bytes = std::vector<BYTE>;

// Writes the value low byte first, as the payload stores its counts, ints and indexes: 0x12345678
// becomes 78 56 34 12. Shifting instead of copying memory keeps the expected bytes independent of
// the byte order of the machine.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
// Copies the bit pattern of the float, not its value: 0.5f is 0x3F000000 and goes out as 00 00 00
// 3F. A cast to an integer would give 0.
void PutFloat(Bytes& b, float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, 4);
  Put32(b, v);
}
// The text must already be in Windows-1252, and its length must fit the short form of one byte:
// "ab" becomes 02 61 62. From 255 on the length needs a longer form, which this helper does not
// write.
void PutText(Bytes& b, const std::string& windows1252) {
  b.push_back(static_cast<BYTE>(windows1252.size()));
  b.insert(b.end(), windows1252.begin(), windows1252.end());
}

// View columns 0 int, 1 string, 2 float of the items: stored as 2, 1, 0.
void Describe(CTvxSpreadInfo& info, CTvxDataSource* source) {
  info.SetMainSource(source);
  info.SetColumn(0, ItemRecord::colInt);
  info.SetColumn(1, ItemRecord::colString);
  info.SetColumn(2, ItemRecord::colFloat);
}

// Fills the members directly instead of through the Store or Set methods, so the values themselves
// pass no hook and leave no undo item.
ItemRecord* AddItem(Model& m, int i, const std::string& s, float f) {
  ItemRecord* r = m.Add();
  r->m_int = i;
  r->m_string = s;
  r->m_float = f;
  return r;
}

// Two rows in the stored layout: count, then float, text, int per row.
Bytes TwoRows() {
  Bytes b;
  Put32(b, 2);
  // Offsets matter to the damage tests: the count takes bytes 0 to 3, this float 4 to 7, the text
  // length 8, the text 9 and 10, the int 11 to 14. The second row is one byte shorter, which makes
  // 4 + 11 + 10 = 25 bytes.
  PutFloat(b, 0.5f);
  PutText(b, "ab");
  Put32(b, 7);
  PutFloat(b, -1.0f);
  PutText(b, "\xC6");  // "Æ" in Windows-1252
  Put32(b, static_cast<std::uint32_t>(-2));
  return b;
}

// What a refused paste has to leave alone. It is taken before and after the paste and compared
// member by member; the floats are not part of it.
struct Snapshot {
  int count;
  std::vector<int> ints;
  std::vector<std::string> texts;
  bool modified;
  bool canUndo;
};
Snapshot Take(Model& m) {
  Snapshot s{m.items().GetCount(), {}, {}, m.doc.IsModified(), m.doc.GetUndoList()->CanUndo()};
  for (int i = 0; i < s.count; ++i) {
    s.ints.push_back(m.At(i)->m_int);
    s.texts.push_back(m.At(i)->m_string);
  }
  return s;
}

// Cells through a pointer without target have no record; a spare record of
// the pointed-at class tells their kind.
class ThroughPointerInfo : public CTvxSpreadInfo {
 public:
  // The counter lets a test tell how many cells had to ask for a spare record, and so that cells
  // with a target did not.
  CTvxRecord* CreateTempRecord(int) override {
    ++tempRecords;
    return new ItemRecord;
  }
  int tempRecords = 0;
};

}  // namespace

// ---------------------------------------------------------------------------

TEST(DataGroupLayout, RowsInViewColumnMapOrder) {
  Model m;
  // The same values as in TwoRows. Comparing with bytes written by hand catches a change of layout
  // that copying and pasting back would hide, since both directions would change together.
  AddItem(m, 7, "ab", 0.5f);
  AddItem(m, -2, "Æ", -1.0f);
  CTvxSpreadInfo info;
  Describe(info, &m.items());
  EXPECT_EQ(TvxCopyRowsToPayload(info), TwoRows());
}

TEST(DataGroupLayout, ByteBoolAndPointerCells) {
  Model targets;
  // Takes index 0, so that the pointer cell below stores a 1 and cannot be mistaken for a zero or
  // a missing value.
  targets.Add();
  ItemRecord* second = targets.Add();
  Model m;
  ItemRecord* r = m.Add();
  r->m_byte = 200;
  r->m_bool = 1;
  r->StorePtr(second, ItemRecord::colPtr);
  ItemRecord* other = m.Add();
  other->m_byte = 3;
  other->m_bool = 0;
  ItemRecord stranger;
  other->StorePtr(&stranger, ItemRecord::colPtr);  // not in the list: -1
  CTvxSpreadInfo info;
  info.SetMainSource(&m.items());
  info.SetColumn(0, ItemRecord::colByte);
  info.SetColumn(1, ItemRecord::colBool);
  // With this sub column the cell stands for the position of the target in the given list, not for
  // a column of the target.
  info.SetColumn(2, ItemRecord::colPtr, TVX_SUB_POINTER_INDEX, &targets.items());
  // View columns are stored from the last to the first, so each row is pointer, bool, byte: 4 + 4
  // + 1 = 9 bytes, and 22 bytes with the count.
  Bytes expected;
  Put32(expected, 2);
  Put32(expected, 1);       // pointer: index 1 in the list
  Put32(expected, 1);       // bool, 4 bytes
  expected.push_back(200);  // byte
  Put32(expected, 0xFFFFFFFFu);
  Put32(expected, 0);
  expected.push_back(3);
  EXPECT_EQ(TvxCopyRowsToPayload(info), expected);
  // The stranger lives on the stack and is destroyed before the model, so the pointer to it is
  // taken away while both still exist.
  other->StorePtr(nullptr, ItemRecord::colPtr);
}

TEST(DataGroupLayout, CellWithoutRecordHoldsTheZeroOfItsKind) {
  Model targets;
  ItemRecord* t = targets.Add();
  t->m_string = "mål";
  Model m;
  m.Add()->StorePtr(t, ItemRecord::colPtr);
  m.Add();  // no target
  ThroughPointerInfo info;
  info.SetMainSource(&m.items());
  // The cell reaches through the pointer: it shows the string column of the target, and has no
  // record to read from when the pointer is null.
  info.SetColumn(0, ItemRecord::colPtr, ItemRecord::colString, &targets.items());
  Bytes expected;
  Put32(expected, 2);
  PutText(expected, "m\xE5l");
  PutText(expected, "");
  EXPECT_EQ(TvxCopyRowsToPayload(info), expected);
  // Only the second row lacks a target; the first one reads its kind and its value from the record
  // it points at.
  EXPECT_EQ(info.tempRecords, 1);

  // Read back, the row without a record takes nothing and the layout holds.
  Bytes payload;
  // The second text has no record to go into but must still be read, or the rows behind such a
  // cell would be read from the wrong offset.
  Put32(payload, 2);
  PutText(payload, "ny");
  PutText(payload, "tapt");
  ASSERT_TRUE(TvxPastePayload(payload.data(), payload.size(), info, TVX_PASTE_OVERWRITE));
  EXPECT_EQ(t->m_string, "ny");
  m.At(0)->StorePtr(nullptr, ItemRecord::colPtr);
}

TEST(DataGroupLayout, EmptyListIsItsCountAlone) {
  Model m;
  CTvxSpreadInfo info;
  Describe(info, &m.items());
  Bytes expected;
  Put32(expected, 0);
  EXPECT_EQ(TvxCopyRowsToPayload(info), expected);
}

// ---------------------------------------------------------------------------

TEST(DataGroupPaste, ReplaceAllFromHandWrittenRows) {
  Model m;
  // Three rows against two in the payload, so the count of 2 afterwards shows that the surplus row
  // was removed and not just left unwritten.
  AddItem(m, 1, "old", 0.0f);
  AddItem(m, 2, "old", 0.0f);
  AddItem(m, 3, "old", 0.0f);
  CTvxSpreadInfo info;
  Describe(info, &m.items());
  const Bytes payload = TwoRows();
  EXPECT_TRUE(TvxPastePayload(payload.data(), payload.size(), info, TVX_PASTE_REPLACE_ALL));
  ASSERT_EQ(m.items().GetCount(), 2);
  EXPECT_EQ(m.At(0)->m_int, 7);
  EXPECT_EQ(m.At(0)->m_string, "ab");
  EXPECT_FLOAT_EQ(m.At(0)->m_float, 0.5f);
  EXPECT_EQ(m.At(1)->m_int, -2);
  EXPECT_EQ(m.At(1)->m_string, "Æ");
  EXPECT_FLOAT_EQ(m.At(1)->m_float, -1.0f);
}

// There is no row to reuse here, so both records have to be created by the paste.
TEST(DataGroupPaste, ReplaceAllIntoAnEmptyList) {
  Model m;
  CTvxSpreadInfo info;
  Describe(info, &m.items());
  const Bytes payload = TwoRows();
  EXPECT_TRUE(TvxPastePayload(payload.data(), payload.size(), info, TVX_PASTE_REPLACE_ALL));
  ASSERT_EQ(m.items().GetCount(), 2);
  EXPECT_EQ(m.At(1)->m_string, "Æ");
}

TEST(DataGroupPaste, CopyAndPasteRoundTrip) {
  Model targets;
  targets.Add();
  targets.Add();
  ItemRecord* third = targets.Add();
  Model from;
  // The rows cover the edges of the format: a text outside ASCII, an empty text, the largest int,
  // and 300 characters, which do not fit a length of one byte. The pointer target has index 2.
  AddItem(from, 4, "første", 0.25f)->StorePtr(third, ItemRecord::colPtr);
  AddItem(from, 5, "", -0.75f);
  AddItem(from, 2147483647, std::string(300, 'x'), 1.0f)->m_long = -123456;
  // The payload carries no description of its columns, so source and target must set up the same
  // view columns or the bytes would be read as other kinds.
  auto describe = [&](CTvxSpreadInfo& info, Model& m) {
    Describe(info, &m.items());
    info.SetColumn(3, ItemRecord::colLong);
    info.SetColumn(4, ItemRecord::colPtr, TVX_SUB_POINTER_INDEX, &targets.items());
  };
  CTvxSpreadInfo source;
  describe(source, from);
  const Bytes payload = TvxCopyRowsToPayload(source);

  Model to;
  AddItem(to, 9, "gone", 9.0f);
  CTvxSpreadInfo target;
  describe(target, to);
  ASSERT_TRUE(TvxPastePayload(payload.data(), payload.size(), target, TVX_PASTE_REPLACE_ALL));
  ASSERT_EQ(to.items().GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(to.At(i)->m_int, from.At(i)->m_int) << i;
    EXPECT_EQ(to.At(i)->m_string, from.At(i)->m_string) << i;
    // Exact equality is right for the floats, because their bits are copied and no conversion
    // rounds them.
    EXPECT_EQ(to.At(i)->m_float, from.At(i)->m_float) << i;
    EXPECT_EQ(to.At(i)->m_long, from.At(i)->m_long) << i;
    EXPECT_EQ(to.At(i)->m_ptr.m_pTarget, from.At(i)->m_ptr.m_pTarget) << i;
  }
  // The paste is one more round of the same bytes.
  EXPECT_EQ(TvxCopyRowsToPayload(target), payload);
  from.At(0)->StorePtr(nullptr, ItemRecord::colPtr);
  to.At(0)->StorePtr(nullptr, ItemRecord::colPtr);
}

TEST(DataGroupPaste, OverwriteReadsSurplusRowsWithoutStoringThem) {
  Model five;
  for (int i = 0; i < 5; ++i) AddItem(five, 10 + i, "n" + std::to_string(i), 0.0f);
  CTvxSpreadInfo source;
  Describe(source, &five.items());
  CSharedFile file;
  {
    // The storing archive buffers its output, so it has to go out of scope before the file is read
    // from the start.
    CArchive ar(&file, CArchive::store);
    source.CopyRows(ar);
    // A marker directly behind the rows, at offset 4 + 5 * 11 = 59. If reading stopped after three
    // rows, the load below would take the float of the fourth row and get 0.
    ar << static_cast<std::int32_t>(0x12345678);
  }
  Model three;
  for (int i = 0; i < 3; ++i) AddItem(three, i, "o", 0.0f);
  CTvxSpreadInfo target;
  Describe(target, &three.items());
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  target.PasteOverwrite(ar);
  std::int32_t marker = 0;
  ar >> marker;
  EXPECT_EQ(marker, 0x12345678);  // all five rows were read
  ASSERT_EQ(three.items().GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(three.At(i)->m_int, 10 + i);
    EXPECT_EQ(three.At(i)->m_string, "n" + std::to_string(i));
  }
}

TEST(DataGroupPaste, ValuesAreSetAsFromTheClipboard) {
  Model m;
  ItemRecord* r = AddItem(m, 0, "", 0.0f);
  CTvxSpreadInfo info;
  Describe(info, &m.items());
  Bytes payload;
  Put32(payload, 1);
  PutFloat(payload, 0.5f);
  PutText(payload, "z");
  Put32(payload, 3);
  // Drops what the setup may have logged, so that the six calls counted below come from the paste
  // alone.
  r->hookCalls.clear();
  ASSERT_TRUE(TvxPastePayload(payload.data(), payload.size(), info, TVX_PASTE_OVERWRITE));
  // Before and after storing for each of the three columns, in map order.
  ASSERT_EQ(r->hookCalls.size(), 6u);
  const int columns[] = {ItemRecord::colFloat, ItemRecord::colString, ItemRecord::colInt};
  for (size_t i = 0; i < 3; ++i) {
    for (size_t k = 0; k < 2; ++k) {
      // Two calls for each column: column i has its call before storing at 2 * i and the one after
      // at 2 * i + 1, so the string column (i = 1) owns calls 2 and 3.
      const DWORD code = r->hookCalls[2 * i + k].code;
      EXPECT_EQ(r->hookCalls[2 * i + k].column, columns[i]);
      EXPECT_TRUE(code & TVX_SET_FROM_CLIPBOARD);
      // Only the last column of the row, the int, comes without this flag; for the float and the
      // string more cells of the same row follow.
      EXPECT_EQ((code & TVX_SET_MORE_FOLLOW) != 0, i < 2) << i;
    }
    EXPECT_TRUE(r->hookCalls[2 * i].code & TVX_SET_VALIDATE_BEFORE);
    EXPECT_TRUE(r->hookCalls[2 * i + 1].code & TVX_SET_VALIDATE_AFTER);
  }
  EXPECT_EQ(r->m_int, 3);
}

TEST(DataGroupPaste, PointerIndexesOutsideTheListSetNoTarget) {
  Model targets;
  ItemRecord* first = targets.Add();
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  ItemRecord* c = m.Add();
  CTvxSpreadInfo info;
  info.SetMainSource(&m.items());
  info.SetColumn(0, ItemRecord::colPtr, TVX_SUB_POINTER_INDEX, &targets.items());
  Bytes payload;
  Put32(payload, 3);
  // The list has one record, so index 0 is found while 5 and -1 are not. Such an index does not
  // count as damage: the paste succeeds and the pointer becomes null.
  Put32(payload, 0);
  Put32(payload, 5);
  Put32(payload, 0xFFFFFFFFu);
  ASSERT_TRUE(TvxPastePayload(payload.data(), payload.size(), info, TVX_PASTE_OVERWRITE));
  EXPECT_EQ(a->m_ptr.m_pTarget, first);
  EXPECT_EQ(b->m_ptr.m_pTarget, nullptr);
  EXPECT_EQ(c->m_ptr.m_pTarget, nullptr);
  a->StorePtr(nullptr, ItemRecord::colPtr);
}

TEST(DataGroupPaste, EveryRowGoesIntoASingleRecord) {
  Model m;
  ItemRecord* r = AddItem(m, 0, "", 0.0f);
  CTvxSpreadInfo info;
  // The source is a record and not a list, so even replacing all adds and removes nothing. The
  // rows are stored over each other: first 7 and "ab", then -2 and "Æ".
  Describe(info, r);
  const Bytes payload = TwoRows();
  ASSERT_TRUE(TvxPastePayload(payload.data(), payload.size(), info, TVX_PASTE_REPLACE_ALL));
  EXPECT_EQ(m.items().GetCount(), 1);
  EXPECT_EQ(r->m_int, -2);  // the last row wins
  EXPECT_EQ(r->m_string, "Æ");
}

// ---------------------------------------------------------------------------

TEST(DataGroupDamage, ADamagedPayloadChangesNothing) {
  const Bytes good = TwoRows();
  auto truncated = [&](size_t n) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
  auto withCount = [&](std::uint32_t count) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<BYTE>(count >> (8 * i));
    return b;
  };
  // Keeps the count and the first float, so the damage begins exactly at the length of the first
  // text. The byte 0xFF announces a length of 16 bits, low byte first.
  Bytes longText = truncated(8);
  longText.push_back(0xFF);  // a text of 0x7FFF bytes that are not there
  longText.push_back(0xFF);
  longText.push_back(0x7F);
  longText.push_back('a');
  struct Case {
    const char* name;
    Bytes payload;
  };
  // The cuts follow the offsets of TwoRows: 6 lies inside the first float, and 9 keeps the length
  // byte but none of its two characters. The changed counts leave the rows whole and contradict
  // only their number.
  const Case cases[] = {
      {"empty", {}},
      {"count cut short", truncated(2)},
      {"count without rows", truncated(4)},
      {"row cut in its float", truncated(6)},
      {"row cut in its text", truncated(9)},
      {"second row missing its int", truncated(good.size() - 1)},
      {"one row more than it holds", withCount(3)},
      {"negative count", withCount(0xFFFFFFFFu)},
      {"enormous count", withCount(0x7FFFFFFFu)},
      {"text longer than the payload", longText},
  };
  for (TvxPasteMode mode : {TVX_PASTE_REPLACE_ALL, TVX_PASTE_OVERWRITE}) {
    for (const Case& c : cases) {
      Model m;
      AddItem(m, 1, "one", 1.0f);
      AddItem(m, 2, "two", 2.0f);
      // Clears what adding the rows may have set, so that a modified flag afterwards can only come
      // from the paste.
      m.doc.SetModifiedFlag(false);
      const Snapshot before = Take(m);
      CTvxSpreadInfo info;
      Describe(info, &m.items());
      tvxtest::ScriptedMessageBox boxes;
      boxes.ExpectText("Dette gikk til @&* @@£$!");
      EXPECT_FALSE(TvxPastePayload(c.payload.data(), c.payload.size(), info, mode)) << c.name;
      const Snapshot after = Take(m);
      EXPECT_EQ(after.count, before.count) << c.name;
      EXPECT_EQ(after.ints, before.ints) << c.name;
      EXPECT_EQ(after.texts, before.texts) << c.name;
      EXPECT_FALSE(after.modified) << c.name;
      EXPECT_FALSE(after.canUndo) << c.name;
      // Nothing pending means that the announced message was really shown, once for each refused
      // payload.
      EXPECT_EQ(boxes.Pending(), 0u) << c.name;
    }
  }
}

// Cells of a kind the records do not have take no bytes; a payload that
// claims millions of such rows is refused at once, before anything changes.
TEST(DataGroupDamage, ARowCountTheRemainingBytesCannotHoldIsRefusedWhateverTheCells) {
  struct Case {
    const char* name;
    std::vector<int> columns;  // record columns of the view columns 0, 1, ...
  };
  const Case cases[] = {
      {"cells of an unknown kind", {99}},
      {"no view columns", {}},
  };
  for (TvxPasteMode mode : {TVX_PASTE_REPLACE_ALL, TVX_PASTE_OVERWRITE}) {
    for (const Case& c : cases) {
      Model m;
      AddItem(m, 1, "one", 1.0f);
      m.doc.SetModifiedFlag(false);
      CTvxSpreadInfo info;
      info.SetMainSource(&m.items());
      for (size_t i = 0; i < c.columns.size(); ++i) info.SetColumn(static_cast<int>(i), c.columns[i]);
      Bytes payload;
      // Since these rows take no bytes, reading would never run out of data and five million rows
      // would seem to fit. The count has to be refused against the bytes that remain, before
      // reading.
      Put32(payload, 5000000);
      payload.push_back(0);  // one byte: room for one row at the most
      tvxtest::ScriptedMessageBox boxes;
      boxes.ExpectText("Dette gikk til @&* @@£$!");
      EXPECT_FALSE(TvxPastePayload(payload.data(), payload.size(), info, mode)) << c.name;
      EXPECT_EQ(m.items().GetCount(), 1) << c.name;
      EXPECT_EQ(m.At(0)->m_int, 1) << c.name;
      EXPECT_FALSE(m.doc.IsModified()) << c.name;
      EXPECT_EQ(boxes.Pending(), 0u) << c.name;
    }
  }
}

TEST(DataGroupDamage, ADamagedLaterBlockKeepsTheEarlierOneFromBeingApplied) {
  Model first, second;
  AddItem(first, 1, "a", 0.0f);
  AddItem(second, 2, "b", 0.0f);
  CTvxSpreadInfo firstInfo, secondInfo;
  Describe(firstInfo, &first.items());
  Describe(secondInfo, &second.items());
  Bytes payload = TwoRows();
  // The first block is whole and would turn one row into two. That the first list keeps its single
  // row shows that all blocks are checked before any is applied.
  Put32(payload, 1);  // the second block claims a row and holds none
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Dette gikk til @&* @@£$!");
  EXPECT_FALSE(TvxPastePayload(payload.data(), payload.size(),
                               {{&firstInfo, TVX_PASTE_REPLACE_ALL}, {&secondInfo, TVX_PASTE_OVERWRITE}}));
  EXPECT_EQ(first.items().GetCount(), 1);
  EXPECT_EQ(first.At(0)->m_int, 1);
  EXPECT_EQ(second.At(0)->m_int, 2);

  // Whole, both blocks are applied in order.
  Put32(payload, 0x3F000000);  // float 0.5
  // Completes the row that the count from above promised, so the same buffer now holds two whole
  // blocks: the missing part is 4 + 2 + 4 = 10 bytes.
  PutText(payload, "c");
  Put32(payload, 30);
  EXPECT_TRUE(TvxPastePayload(payload.data(), payload.size(),
                              {{&firstInfo, TVX_PASTE_REPLACE_ALL}, {&secondInfo, TVX_PASTE_OVERWRITE}}));
  EXPECT_EQ(first.items().GetCount(), 2);
  EXPECT_EQ(second.At(0)->m_int, 30);
  EXPECT_EQ(second.At(0)->m_string, "c");
}
