// The input check a calculation starts with: every numeric input value of the
// record tree is held to its column's program limits (which bound the user's:
// a value between the two is one a form takes once the user widens his), the
// default always accepted, a side without a limit to the bound every column
// has; results and texts are left alone, and the refusal names the limits and
// the field.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "framework/records/input_limits.h"
#include "framework/records/input_names.h"
#include "framework/records/program_document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "platform/core/resources.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr WORD kLimits = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX;
constexpr WORD kUserLimits = TVX_CF_USER_MIN | TVX_CF_USER_MAX;

// Column 0 a strength 0..100 ("%.1f"), 1 an unlimited length, 2 a count
// 1..50 with the default -1 and 0 for none always accepted, 3 a result (mask 1), 4 a factor
// with the program's limits 0..10 and the user's 1..2, 5 a text; one column of
// each other numeric kind: 6 a byte 1..10, 7 a long -100..100, 8 an unlimited
// double; 9 a float and 10 an int that start out "not set".
class LimRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(LimRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddFloatCol(dx, &m_strength, 0, {.flags = kLimits, .format = "%.1f", .min = 0, .max = 100});
    AddFloatCol(dx, &m_length, 1, {});
    AddIntCol(dx, &m_count, 2, {.flags = TVX_CF_DEFAULT | kLimits, .initial = -1, .min = 1, .max = 50});
    AddFloatCol(dx, &m_result, 3, {.mask = 1});
    AddFloatCol(dx, &m_factor, 4,
                {.flags = kLimits | kUserLimits, .format = "%.2f", .min = 0, .max = 10, .userMin = 1, .userMax = 2});
    AddStringCol(dx, &m_text, 5, 0, 0, "");
    AddByteCol(dx, &m_byte, 6, {.flags = kLimits, .min = 1, .max = 10});
    AddLongCol(dx, &m_long, 7, {.flags = kLimits, .min = -100, .max = 100});
    // No program column is a double: its descriptor is entered as such.
    const std::ptrdiff_t doubleOffset =
        reinterpret_cast<const char*>(&m_double) - reinterpret_cast<const char*>(static_cast<CTvxRecord*>(this));
    dx.m_pInfo->AddColumn(8, new CTvxColInfo(TVX_COL_DOUBLE, 0, 0, doubleOffset));
    AddFloatCol(dx, &m_unset, 9, {.initial = TVX_FLOAT_UNSET});
    AddIntCol(dx, &m_unsetInt, 10, {.initial = INT_MAX});
  }
  void CreateChildLists() override {
    m_pChildren = new CTvxRecordList;
    m_pChildren->SetOwned(true);
    AddChild(m_pChildren);
    CTvxRecord::CreateChildLists();
  }
  float m_strength = 30, m_length = 6000, m_result = 0, m_factor = 1.5f;
  int m_count = 4;
  std::string m_text;
  BYTE m_byte = 5;
  LONG m_long = 0;
  double m_double = 1.0;
  float m_unset = TVX_FLOAT_UNSET;
  int m_unsetInt = INT_MAX;
  CTvxRecordList* m_pChildren = nullptr;
};
TVX_IMPLEMENT_SERIAL(LimRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
const TvxZeroForNone kNoCount(RUNTIME_CLASS(LimRecord), 2);

// A record whose columns two forms of the same program show: its base's form
// names column 0, its own form column 4 (and column 0 again); column 7 the
// base's table names, and no form shows the others.
class NamedLimRecord : public LimRecord {
  TVX_DECLARE_SERIAL(NamedLimRecord)
};
TVX_IMPLEMENT_SERIAL(NamedLimRecord, LimRecord, VERSIONABLE_SCHEMA | 510)
constexpr UINT kBaseForm = 64900, kOwnForm = 64901, kBaseTable = 64902, kStrength = 64903, kFactor = 64904,
               kOwnStrength = 64905, kLongHeader = 64906;
const TvxInputNames kBaseNames(RUNTIME_CLASS(LimRecord), kBaseForm, {{0, kStrength}});
const TvxInputNames kBaseTableNames(RUNTIME_CLASS(LimRecord), kBaseTable, {{7, kLongHeader}});
const TvxInputNames kOwnNames(RUNTIME_CLASS(NamedLimRecord), kOwnForm, {{4, kFactor}, {0, kOwnStrength}});
// A record that keeps records of one class in two lists (the bars of a
// section: longitudinal bars and stirrups), each shown by a form of its own,
// and in a third list no form names.
class TwoListOwner : public CTvxRecord {
  TVX_DECLARE_SERIAL(TwoListOwner)
 public:
  enum { kLongitudinal = 7, kStirrups = 8 };
  void CreateChildLists() override {
    for (CTvxRecordList*& list : m_lists) {
      list = new CTvxRecordList;
      list->SetOwned(true);
      AddChild(list);
    }
    CTvxRecord::CreateChildLists();
  }
  int GetListId(CTvxRecordList* child) override {
    if (child == m_lists[0]) return kLongitudinal;
    if (child == m_lists[1]) return kStirrups;
    return 0;
  }
  // The list of index 1 or 2 by its form, 3 the unnamed one.
  CTvxRecordList* List(int index) const { return m_lists[static_cast<size_t>(index - 1)]; }
  CTvxRecordList* m_lists[3] = {};
};
TVX_IMPLEMENT_SERIAL(TwoListOwner, CTvxRecord, VERSIONABLE_SCHEMA | 510)
constexpr UINT kLongitudinalForm = 64907, kStirrupForm = 64908, kDiameter = 64909, kStirrupDiameter = 64910;
const TvxListInputNames kLongitudinalNames(RUNTIME_CLASS(LimRecord), RUNTIME_CLASS(TwoListOwner),
                                           TwoListOwner::kLongitudinal, kLongitudinalForm, {{0, kDiameter}});
const TvxListInputNames kStirrupNames(RUNTIME_CLASS(LimRecord), RUNTIME_CLASS(TwoListOwner), TwoListOwner::kStirrups,
                                      kStirrupForm, {{0, kStirrupDiameter}, {7, kLongHeader}});

// The program names column 6 of a subclass's record in the third list itself
// (a form that shows records of one list under labels of their own).
bool ThirdListName(const CTvxRecord& record, int column, UINT& place, UINT& label) {
  const CTvxRecordList* list = record.GetParentList();
  const auto* owner = list ? DynamicDowncast<TwoListOwner>(list->GetOwnerRecord()) : nullptr;
  if (!owner || list != owner->List(3) || column != 6) return false;
  place = kStirrupForm;
  label = kLongHeader;
  return true;
}
const TvxInputNamerEntry kThirdListNamer(RUNTIME_CLASS(NamedLimRecord), ThirdListName);

// The program's texts of the names.
void SetNameTexts() {
  const std::pair<UINT, const char*> texts[] = {{kBaseForm, "Betong"},
                                                {kOwnForm, "Materialdata"},
                                                {kBaseTable, "Lastkombinasjoner"},
                                                {kStrength, "fck"},
                                                {kFactor, "γc"},
                                                {kOwnStrength, "fcd"},
                                                {kLongHeader, "Antall"},
                                                {kLongitudinalForm, "Lengdearmering"},
                                                {kStirrupForm, "Bøylearmering"},
                                                {kDiameter, "Ø"},
                                                {kStirrupDiameter, "Øb"}};
  for (const auto& [id, text] : texts) tvx::SetString(id, text);
}

}  // namespace

// Stores a value into a column of the record in the column's own type.
void Store(LimRecord& r, int column, double value) {
  void* data = r.GetColumnData(column);
  switch (r.GetColInfo(column)->GetType()) {
    case TVX_COL_BYTE: *static_cast<BYTE*>(data) = static_cast<BYTE>(value); break;
    case TVX_COL_INT: *static_cast<int*>(data) = static_cast<int>(value); break;
    case TVX_COL_LONG: *static_cast<LONG*>(data) = static_cast<LONG>(value); break;
    case TVX_COL_FLOAT: *static_cast<float*>(data) = static_cast<float>(value); break;
    case TVX_COL_DOUBLE: *static_cast<double*>(data) = value; break;
    default: FAIL() << "column " << column << " is not numeric";
  }
}

TEST(InputLimits, EachValueIsHeldToItsColumnsLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double unset = TVX_FLOAT_UNSET;
  struct Case {
    const char* what;
    int column;
    double value;  // stored in the column's type
    bool within;
  };
  const Case cases[] = {
      {"strength at its lower limit", 0, 0.0, true},
      {"strength at its upper limit", 0, 100.0, true},
      {"negative strength", 0, -0.44f, false},
      {"strength above the limit", 0, 100.5, false},
      {"strength not a number", 0, nan, false},
      {"strength at the unset value", 0, unset, false},
      {"unlimited length of 1e6", 1, 1e6, true},
      {"unlimited length of 1e-30", 1, 1e-30f, true},
      {"unlimited length at the bound", 1, TVX_UNLIMITED_INPUT_BOUND, true},
      {"unlimited length beyond the bound", 1, 2 * TVX_UNLIMITED_INPUT_BOUND, false},
      {"unlimited length at the unset value", 1, unset, false},
      {"unlimited length at minus the unset value", 1, -unset, false},
      {"unlimited length of -1e20 (a marker)", 1, -1e20f, false},
      {"unlimited length of 1e19 (a marker)", 1, 1e19f, false},
      {"unlimited length of -1e36", 1, -1e36f, false},
      {"unlimited length of infinity", 1, inf, false},
      {"count at the default", 2, -1.0, true},
      {"count of none", 2, 0.0, true},
      {"count below the limit", 2, -2.0, false},
      {"count of 2^31 - 1", 2, INT_MAX, false},
      {"result of 1e20 (a marker)", 3, 1e20f, true},
      {"result not a number", 3, nan, true},
      {"factor inside the program's limits, beyond the user's", 4, 5.0, true},
      {"factor beyond the program's limits", 4, 10.5, false},
      {"byte at its upper limit", 6, 10, true},
      {"byte below its lower limit", 6, 0, false},
      {"byte above its upper limit", 6, 11, false},
      {"long at its lower limit", 7, -100, true},
      {"long above its upper limit", 7, 101, false},
      {"long of 2^31 - 1", 7, INT_MAX, false},
      {"unlimited double at the bound", 8, -TVX_UNLIMITED_INPUT_BOUND, true},
      {"unlimited double beyond the bound", 8, 1e300, false},
      {"unlimited double at the double's unset value", 8, TVX_DOUBLE_UNSET, false},
      {"unlimited double not a number", 8, nan, false},
      {"not-set float at the unset value", 9, unset, true},
      {"not-set float at -1e20", 9, -1e20f, true},
      {"not-set float of 1e30", 9, 1e30f, false},
      {"not-set float of 6000", 9, 6000, true},
      {"not-set int at 2^31 - 1", 10, INT_MAX, true},
      {"not-set int at -2^31", 10, INT_MIN, true},
      {"not-set int of 2^31 - 2", 10, INT_MAX - 1, false},
  };
  for (const Case& c : cases) {
    LimRecord r;
    Store(r, c.column, c.value);
    EXPECT_EQ(TvxIsValueWithinLimits(&r, c.column), c.within) << c.what;
    const TvxLimitsFault fault = TvxFindValueOutsideLimits(&r);
    EXPECT_EQ(static_cast<bool>(fault), !c.within) << c.what;
    if (fault) {
      EXPECT_EQ(fault.column, c.column) << c.what;
    }
  }
}

// The first value outside its limits is found in the records of the lists
// below the root, in the order of the tree.
TEST(InputLimits, TheWalkFindsTheFirstFaultBelowTheRoot) {
  LimRecord root;
  root.CreateChildLists();
  auto* first = new LimRecord;
  auto* second = new LimRecord;
  root.m_pChildren->Append(first, 0, nullptr);
  root.m_pChildren->Append(second, 0, nullptr);
  EXPECT_FALSE(TvxFindValueOutsideLimits(&root));
  second->m_strength = -1;
  first->m_length = 2e15f;
  const TvxLimitsFault fault = TvxFindValueOutsideLimits(&root);
  EXPECT_EQ(fault.record, first);
  EXPECT_EQ(fault.column, 1);
  first->m_length = 0;
  EXPECT_EQ(TvxFindValueOutsideLimits(&root).record, second);
}

// The refusal is one error box: the limits message with the limits in the
// column's format, then the value and the field.
TEST(InputLimits, TheRefusalNamesTheLimitsAndTheField) {
  SetNameTexts();
  struct Case {
    int column;
    float value;
    const char* limits;
    const char* field;
  };
  const Case cases[] = {
      {0, -0.44f, "Grensene for gyldige verdier er 0,0 og 100,0.", "Verdien -0,44 i Betong: fck"},
      // The limits its form enforces, the user's, not the program's the
      // check holds a file to.
      {4, 12.0f, "Grensene for gyldige verdier er 1,00 og 2,00.", "Verdien 12 i felt 4 av LimRecord"},
      {1, -1e36f, "Grensene for gyldige verdier er -1e+15 og 1e+15.", "Verdien -1e+36 i felt 1 av LimRecord"},
  };
  for (const Case& c : cases) {
    LimRecord r;
    Store(r, c.column, c.value);
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    EXPECT_FALSE(TvxCheckInputLimits(&r));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ((boxes.Shown()[0].type & MB_ICONMASK), MB_ICONERROR);
    EXPECT_EQ(boxes.Shown()[0].text, std::string(c.limits) + "\n" + c.field + " ligger utenfor grensene.");
  }
  LimRecord good;
  tvxtest::ScriptedMessageBox none;
  EXPECT_TRUE(TvxCheckInputLimits(&good));
  EXPECT_TRUE(none.Shown().empty());
}

// The field is named as the user meets it: by the form (or the table) that
// shows the column and the field's label (or the column's header); a
// subclass's own form before its base's; by class and column only where no
// form shows it, or where the program has no text for the name.
TEST(InputLimits, TheRefusalNamesTheFieldByItsFormAndLabel) {
  SetNameTexts();
  struct Case {
    const char* what;
    bool own;  // a NamedLimRecord, else a LimRecord
    int list;  // the record alone (0), or in a TwoListOwner's list 1 (longitudinal), 2 (stirrups) or 3
    int column;
    double value;
    const char* field;
  };
  const Case cases[] = {
      {"base form's field", false, 0, 0, -1, "Verdien -1 i Betong: fck"},
      {"own form's field before the base's", true, 0, 0, 101, "Verdien 101 i Materialdata: fcd"},
      {"own form's field the base has no name for", true, 0, 4, 12, "Verdien 12 i Materialdata: γc"},
      {"base table's column header", true, 0, 7, 101, "Verdien 101 i Lastkombinasjoner: Antall"},
      {"column no form shows", true, 0, 6, 11, "Verdien 11 i felt 6 av NamedLimRecord"},
      {"column of a base's form not shown by the subclass", false, 0, 4, 12, "Verdien 12 i felt 4 av LimRecord"},
      {"a class in two lists, by the form of the one", false, 1, 0, 101, "Verdien 101 i Lengdearmering: Ø"},
      {"a class in two lists, by the form of the other", false, 2, 0, 101, "Verdien 101 i Bøylearmering: Øb"},
      {"the list's form before the subclass's own", true, 2, 0, 101, "Verdien 101 i Bøylearmering: Øb"},
      {"the list's form before the base's table", true, 2, 7, 101, "Verdien 101 i Bøylearmering: Antall"},
      {"a column the list's form does not show, by the class", true, 1, 4, 12, "Verdien 12 i Materialdata: γc"},
      {"a list no form names, by the class", false, 3, 0, -1, "Verdien -1 i Betong: fck"},
      {"the program's own name", true, 3, 6, 11, "Verdien 11 i Bøylearmering: Antall"},
      {"where the program has none, the tables", true, 3, 0, 101, "Verdien 101 i Materialdata: fcd"},
      {"the program's name holds for its list alone", true, 1, 6, 11, "Verdien 11 i felt 6 av NamedLimRecord"},
  };
  for (const Case& c : cases) {
    TwoListOwner owner;
    owner.CreateChildLists();
    std::unique_ptr<LimRecord> alone(c.own ? new NamedLimRecord : new LimRecord);
    LimRecord& r = *alone;
    if (c.list) owner.List(c.list)->Append(alone.release(), 0, nullptr);
    Store(r, c.column, c.value);
    const TvxLimitsFault fault = TvxFindValueOutsideLimits(&r);
    ASSERT_TRUE(fault) << c.what;
    const std::string text = TvxLimitsFaultText(fault);
    EXPECT_EQ(text.substr(text.find('\n') + 1), std::string(c.field) + " ligger utenfor grensene.") << c.what;
  }
  // A name whose text the program lacks falls back to class and column.
  tvx::SetString(kFactor, "");
  NamedLimRecord r;
  Store(r, 4, 12);
  const std::string text = TvxLimitsFaultText(TvxFindValueOutsideLimits(&r));
  EXPECT_NE(text.find("Verdien 12 i felt 4 av NamedLimRecord"), std::string::npos) << text;
  tvx::SetString(kFactor, "γc");
}

namespace {

// A record of results only (a float with a result mask), with a list below it.
class ResultRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(ResultRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override { AddFloatCol(dx, &m_value, 0, {.mask = 1}); }
  void CreateChildLists() override {
    m_pChildren = new CTvxRecordList;
    m_pChildren->SetOwned(true);
    AddChild(m_pChildren);
    CTvxRecord::CreateChildLists();
  }
  float m_value = 1e20f;
  CTvxRecordList* m_pChildren = nullptr;
};
TVX_IMPLEMENT_SERIAL(ResultRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

template <class T>
T* AppendNew(CTvxRecordList* list) {
  auto* record = new T;
  record->CreateChildLists();
  list->Append(record, 0, nullptr);
  return record;
}

// A calculated document in small: an input record beside a result record
// whose list holds results with lists of their own (what the walk passes
// once it found them free of input); beside the tree a record, and a list
// that holds a record with a strength of -1.
struct CheckedTree {
  CheckedTree() {
    root.CreateChildLists();
    results = AppendNew<ResultRecord>(root.m_pChildren);
    input = AppendNew<LimRecord>(root.m_pChildren);
    for (ResultRecord*& record : inner) record = AppendNew<ResultRecord>(results->m_pChildren);
    loose->CreateChildLists();
    ready = new CTvxRecordList;
    ready->SetOwned(true);
    listed = AppendNew<LimRecord>(ready);
    listed->m_strength = -1;
  }
  ~CheckedTree() {
    if (!loose->GetParentList()) delete loose;
    if (!ready->GetOwnerRecord()) delete ready;
  }
  CheckedTree(const CheckedTree&) = delete;
  CheckedTree& operator=(const CheckedTree&) = delete;
  LimRecord root;
  ResultRecord* results;
  LimRecord* input;
  ResultRecord* inner[3];
  LimRecord* loose = new LimRecord;
  CTvxRecordList* ready;
  LimRecord* listed;
};

}  // namespace

// A check that found the tree clean walks only what can hold input the next
// time, and the calculate command's not even that while nothing changed;
// whichever way a value outside its limits comes in after that through the
// records' and lists' own functions, the next check still finds it.
// (A record taken into a list starts from its initial values: what it is
// given comes after.)
TEST(InputLimits, AValueThatComesInAfterACleanCheckIsFound) {
  using Tree = CheckedTree;
  struct Case {
    const char* what;
    void (*change)(Tree& t);
    LimRecord* Tree::*faulty;
  };
  const Case cases[] = {
      {"an input value stored", [](Tree& t) { t.input->StoreFloat(-1, 0); }, &Tree::input},
      {"an input value copied from another record", [](Tree& t) { t.input->CopyColumns(t.listed, -1, false); },
       &Tree::input},
      {"an input value set as a grid sets it", [](Tree& t) { t.input->SetFloat(-1, TVX_SET_FROM_GRID, nullptr, 0); },
       &Tree::input},
      {"an input record added to a list of results",
       [](Tree& t) {
         t.results->m_pChildren->Append(t.loose, 0, nullptr);
         t.loose->m_strength = -1;
       },
       &Tree::loose},
      {"an input record added below a result",
       [](Tree& t) {
         t.inner[1]->m_pChildren->Append(t.loose, 0, nullptr);
         t.loose->m_strength = -1;
       },
       &Tree::loose},
      {"a result replaced by an input record",
       [](Tree& t) {
         t.results->m_pChildren->ReplaceRecord(t.inner[2], t.loose, -1, -1, -1);
         delete t.inner[2];
         t.loose->m_strength = -1;
       },
       &Tree::loose},
      {"a list of input handed to a result", [](Tree& t) { t.inner[0]->AddChild(t.ready); }, &Tree::listed},
      {"a result's list replaced by a list of input",
       [](Tree& t) {
         t.inner[0]->ReplaceChild(t.inner[0]->m_pChildren, t.ready, &t.inner[0]->m_pChildren, nullptr, nullptr);
       },
       &Tree::listed},
  };
  for (const Case& c : cases) {
    CheckedTree t;
    ASSERT_FALSE(TvxFindValueOutsideLimits(&t.root)) << c.what;
    ASSERT_FALSE(TvxFindValueOutsideLimitsSinceClean(&t.root)) << c.what;
    ASSERT_FALSE(TvxFindValueOutsideLimitsSinceClean(&t.root)) << c.what;
    c.change(t);
    for (const TvxLimitsFault fault :
         {TvxFindValueOutsideLimitsSinceClean(&t.root), TvxFindValueOutsideLimits(&t.root)}) {
      EXPECT_EQ(fault.record, t.*c.faulty) << c.what;
      EXPECT_EQ(fault.column, 0) << c.what;
    }
  }
}

// A tree made anew where another was checked clean (a document opened after
// one was closed) is walked as new, though its lists may take the places the
// old ones had.
TEST(InputLimits, ATreeMadeWhereACheckedOneWasIsWalkedAnew) {
  for (int round = 0; round < 3; ++round) {
    auto t = std::make_unique<CheckedTree>();
    ASSERT_FALSE(TvxFindValueOutsideLimits(&t->root));
    t.reset();
    t = std::make_unique<CheckedTree>();
    LimRecord* late = AppendNew<LimRecord>(t->inner[round]->m_pChildren);
    late->m_factor = 11;
    EXPECT_EQ(TvxFindValueOutsideLimits(&t->root).record, late) << round;
  }
}

namespace {
// A document whose calculation is running while the test says so.
class RunningDocument : public CHvnDocument {
 public:
  void SetRunning(bool on) { m_bCalcRunning = on ? 1 : 0; }
};
}  // namespace

// A run that stores into the same records again and again (a search writing
// its best variant on every step) leaves the next check as many records to
// look at as it stored into, however many values it stored; a value outside
// its limits stored on the way is still found.
TEST(InputLimits, ARunKeepsEachRecordItStoredInOnce) {
  struct Case {
    int stores;
    bool faultLast;
  };
  for (const Case c : {Case{1, false}, Case{1000, false}, Case{100000, false}, Case{100000, true}}) {
    CheckedTree t;
    RunningDocument doc;
    LimRecord* records[] = {&t.root, t.input};
    for (LimRecord* r : records) r->SetDocument(&doc);
    ASSERT_FALSE(TvxFindValueOutsideLimitsSinceClean(&t.root)) << c.stores;
    doc.SetRunning(true);
    for (int i = 0; i < c.stores; ++i) {
      LimRecord* r = records[static_cast<size_t>(i % 2)];
      r->StoreFloat(static_cast<float>(i % 97), 0);
      r->StoreFloat(static_cast<float>(i % 89), 1);
    }
    if (c.faultLast) t.input->StoreFloat(-1, 0);
    doc.SetRunning(false);
    EXPECT_LE(TvxRecordsStoredByRun(), 2u) << c.stores;
    const TvxLimitsFault fault = TvxFindValueOutsideLimitsSinceClean(&t.root);
    EXPECT_EQ(fault.record, c.faultLast ? t.input : nullptr) << c.stores;
    for (LimRecord* r : records) r->SetDocument(nullptr);
  }
}

namespace {
// A moment stored with the opposite sign (the user types a sagging moment
// as positive), its form's limits -100000..100000, the program's -1e7..1e7.
class NegatedRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(NegatedRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddFloatCol(dx, &m_moment, 0,
                {.flags = TVX_CF_NEGATED | kLimits | kUserLimits,
                 .format = "%.0f",
                 .min = -1e7f,
                 .max = 1e7f,
                 .userMin = -100000,
                 .userMax = 100000});
    AddFloatCol(dx, &m_lifted, 1, {.flags = TVX_CF_NEGATED | TVX_CF_PROGRAM_MIN, .format = "%.1f", .min = -5});
  }
  float m_moment = 0, m_lifted = 0;
};
TVX_IMPLEMENT_SERIAL(NegatedRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)
}  // namespace

// A value stored with the opposite sign is refused as the user typed it,
// with the limits of its form in the user's sign.
TEST(InputLimits, ARefusedNegatedValueShowsTheUsersSignAndTheFormsLimits) {
  struct Case {
    int column;
    float stored;
    const char* text;
  };
  const Case cases[] = {
      {0, -1e30f, "Grensene for gyldige verdier er -100000 og 100000.\nVerdien 1e+30 i felt 0 av NegatedRecord"},
      {0, 2e7f, "Grensene for gyldige verdier er -100000 og 100000.\nVerdien -2e+07 i felt 0 av NegatedRecord"},
      {1, -6, "Grensene for gyldige verdier er -1e+15 og 5,0.\nVerdien 6 i felt 1 av NegatedRecord"},
  };
  for (const Case& c : cases) {
    NegatedRecord r;
    if (c.column == 0) r.m_moment = c.stored;
    if (c.column == 1) r.m_lifted = c.stored;
    const TvxLimitsFault fault = TvxFindValueOutsideLimits(&r);
    ASSERT_EQ(fault.column, c.column) << c.stored;
    EXPECT_EQ(TvxLimitsFaultText(fault), std::string(c.text) + " ligger utenfor grensene.") << c.stored;
  }
}
