// Typed column access: set flags, validation, negation, calculation state,
// display texts and copying columns.
#include <gtest/gtest.h>

#include <limits>

#include "framework/records/country_settings.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/exceptions.h"
#include "platform/core/services.h"
#include "tests/records/records_fixtures.h"

using namespace recfix;

namespace {

// Listens to one column of a row source and logs what reaches it.
struct Listener {
  // Connects a LogDestination to one column of the source through a spread info of its own. The
  // destination writes into the caller's log, so the log has to outlive the listener; the tests
  // declare it first for that reason.
  Listener(CTvxDataSource* source, int column, std::vector<std::string>* log, const std::string& name)
      : dest(new LogDestination(log, name, this)) {
    info.SetMainSource(source);
    info.SetColumn(0, column);
    info.SetColumnDestination(0, dest);
  }
  CTvxSpreadInfo info;
  LogDestination* dest;
};

// Counts OnChange calls.
class CountingRecord : public ItemRecord {
 public:
  void OnChange(CTvxDataSource*, DWORD, CObject*, int, int) override { ++changes; }
  int changes = 0;
};

// Ratio columns of each kind; the last one is a result column of bit 2.
class RatioRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(RatioRecord)

 public:
  enum Column { colInt = 0, colLong = 1, colFloat = 2, colResult = 3 };
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddIntCol(dx, &m_int, colInt, 0x400, 0, nullptr, 0, 0, 0, 0, 0);
    AddLongCol(dx, &m_long, colLong, 0x400, 0, nullptr, 0, 0, 0, 0, 0);
    AddFloatCol(dx, &m_float, colFloat, 0x400, 0, nullptr, 0, 0, 0, 0, 0);
    // The 2 is the calculation-state mask that makes this a result column; the other three pass 0
    // there and count as input.
    AddFloatCol(dx, &m_result, colResult, 0x400, 2, nullptr, 0, 0, 0, 0, 0);
  }
  int m_int = 0;
  LONG m_long = 0;
  float m_float = 0;
  float m_result = 0;
};

TVX_IMPLEMENT_SERIAL(RatioRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

struct RatioCase {
  int column;
  double value;
  bool exceeded;
};

}  // namespace

TEST(RecordSet, StoresAndNotifiesWithoutValidation) {
  Model m;
  ItemRecord* r = m.Add();
  std::vector<std::string> log;
  Listener l(r, ItemRecord::colInt, &log, "v");
  // A code of 0 asks for no validation, so the record's hook is not called and the limits are not
  // checked. Listeners are told all the same.
  EXPECT_TRUE(r->SetInt(50, 0, nullptr, ItemRecord::colInt));  // outside the limits, but not validated
  EXPECT_EQ(r->m_int, 50);
  EXPECT_TRUE(r->hookCalls.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"v:cell:2"}));
}

TEST(RecordSet, RefusalBeforeStoringKeepsTheValueAndSendsOneRejectedNotice) {
  Model m;
  ItemRecord* r = m.Add();
  r->m_int = 4;
  r->refuseBefore = true;
  std::vector<std::string> log;
  Listener l(r, ItemRecord::colInt, &log, "view");
  // A second destination that is not connected to the column. It plays the control the value comes
  // from and is passed to SetInt as the sender.
  LogDestination control(&log, "control", &control);
  // 0x2800 is 0x800, validate before storing, plus 0x2000, the value comes from a control. The
  // refusal comes before the write, so the 4 stays and the connected view has nothing to hear
  // about.
  EXPECT_FALSE(r->SetInt(7, 0x2800, &control, ItemRecord::colInt));
  EXPECT_EQ(r->m_int, 4);
  // Only the sending control hears, so that it shows the stored value again.
  EXPECT_EQ(log, (std::vector<std::string>{"control:cell:2"}));
  ASSERT_EQ(r->hookCalls.size(), 1u);
  EXPECT_EQ(r->hookCalls[0].code, 0x2800u | TVX_TYPE_INT);
}

TEST(RecordSet, RefusalAfterStoringKeepsTheNewValueAndSendsNothing) {
  Model m;
  ItemRecord* r = m.Add();
  r->refuseAfter = true;
  std::vector<std::string> log;
  Listener l(r, ItemRecord::colInt, &log, "view");
  // 0x1800 asks for both validations, and the hook is called once for each: with 0x800 before the
  // value is written and with 0x1000 after. The second refusal comes too late to keep the old
  // value, so a false result does not mean that nothing changed.
  EXPECT_FALSE(r->SetInt(7, 0x1800, nullptr, ItemRecord::colInt));
  EXPECT_EQ(r->m_int, 7);
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(r->hookCalls.size(), 2u);
  EXPECT_EQ(r->hookCalls[0].code, 0x800u | TVX_TYPE_INT);
  EXPECT_EQ(r->hookCalls[1].code, 0x1000u | TVX_TYPE_INT);
}

TEST(RecordSet, TypeBitsOfEachKind) {
  Model m;
  ItemRecord* r = m.Add();
  r->SetByte(3, 0x800, nullptr, ItemRecord::colByte);
  r->SetInt(1, 0x800, nullptr, ItemRecord::colBool);
  r->SetInt(1, 0x800, nullptr, ItemRecord::colInt);
  r->SetLong(1, 0x800, nullptr, ItemRecord::colLong);
  r->SetFloat(0.5f, 0x800, nullptr, ItemRecord::colFloat);
  r->SetString("x", 0x800, nullptr, ItemRecord::colString);
  r->SetPtr(nullptr, 0x800, nullptr, ItemRecord::colPtr);
  std::vector<DWORD> codes;
  // Keeps the low nine bits, where the kind is, and drops the 0x800 of the request.
  for (auto& c : r->hookCalls) codes.push_back(c.code & 0x1ff);
  // The bool column is set with SetInt like the int column, yet reports 0x2 and not 0x4: the kind
  // comes from the column, not from the function called.
  EXPECT_EQ(codes, (std::vector<DWORD>{0x1, 0x2, 0x4, 0x8, 0x10, 0x40, 0x100}));
}

TEST(RecordSet, NegatedColumnTakesControlValuesWithTheOppositeSign) {
  Model m;
  ItemRecord* r = m.Add();
  std::vector<std::string> log;
  Listener l(r, ItemRecord::colNegated, &log, "view");
  // The sign is turned before validation, so the hook already sees -12, the value that will be
  // stored, and not the 12 that was typed.
  r->SetInt(12, 0x2800, nullptr, ItemRecord::colNegated);
  EXPECT_EQ(r->m_negated, -12);
  ASSERT_EQ(r->hookCalls.size(), 1u);
  EXPECT_EQ(r->hookCalls[0].intValue, -12);
  // Without 0x2000 the value is taken as it is.
  r->SetInt(12, 0x800, nullptr, ItemRecord::colNegated);
  EXPECT_EQ(r->m_negated, 12);
  std::string text;
  // The display turns the sign back: a stored 12 shows as -12. Input from a control and the shown
  // text therefore agree, while code that stores directly works with the internal sign.
  r->GetColumnText(text, ItemRecord::colNegated, 0, 0);
  EXPECT_EQ(text, "-12");
}

TEST(RecordSet, OwnerChainValidatesWhenTheInfoAsksForIt) {
  TestDocument doc;
  auto* owner = new OwnerRecord;
  doc.SetRootRecord(owner);
  owner->CreateChildLists();
  CTvxRecordList& list = *owner->m_pItems;
  auto* checked = new CheckedRecord;
  list.Append(checked, 0, nullptr);
  ASSERT_EQ(owner->ownerCodes.size(), 1u);  // the insertion was announced to the owner
  // 0x2000000 is in both codes checked in this test and marks a call that arrives at the owner
  // from a record below it; 0x800000 is the insertion itself.
  EXPECT_EQ(owner->ownerCodes[0], 0x800000u | 0x2000000u);
  owner->refuse = true;
  // The owner's refusal counts like the record's own: the call fails before the write and the
  // value stays 0.
  EXPECT_FALSE(checked->SetInt(5, 0x800, nullptr, 0));
  EXPECT_EQ(checked->m_value, 0);
  EXPECT_EQ(owner->ownerCodes.back(), 0x800u | TVX_TYPE_INT | 0x2000000u);
  owner->refuse = false;
  EXPECT_TRUE(checked->SetInt(5, 0x800, nullptr, 0));
  EXPECT_EQ(checked->m_value, 5);
}

TEST(RecordStore, SameValueRecordsNoUndoItem) {
  Model m;
  ItemRecord* r = m.Add();
  r->m_float = 0.5f;
  r->m_int = 3;
  CTvxUndoList* undo = m.doc.GetUndoList();
  // Undo items are collected in the current action, so one has to be open before the stores below
  // can be counted.
  ASSERT_TRUE(undo->BeginAction(27446));
  r->StoreFloat(0.5f, ItemRecord::colFloat);
  r->StoreInt(3, ItemRecord::colInt);
  r->StoreString("abc", ItemRecord::colString);
  // Three stores of values the columns already hold leave the action empty; the change from 3 to 4
  // is the first one to add an item.
  EXPECT_FALSE(undo->GetCurrentAction()->HasItems());
  r->StoreInt(4, ItemRecord::colInt);
  EXPECT_EQ(undo->GetCurrentAction()->GetItemCount(), 1);
  undo->EndAction();
}

TEST(RecordStore, ValueOfAnotherKindIsNotWritten) {
  ItemRecord r;
  r.GetRecordInfo();
  r.m_byte = 9;
  // The column's kind has to be checked before the write. A four-byte int written to the address
  // of a one-byte member would run over the fields behind it, and a float written over a string
  // object would destroy it.
  r.StoreInt(0x12345678, ItemRecord::colByte);
  r.StoreFloat(1.0f, ItemRecord::colString);
  EXPECT_EQ(r.m_byte, 9);
  EXPECT_EQ(r.m_string, "");
}

TEST(CalcState, InputValueCutsTheStateToWhatTheListKeeps) {
  Model m;
  ItemRecord* r = m.Add();
  m.doc.SetCalcState(6);
  m.doc.SetModifiedFlag(false);
  // The preparation above may itself mark the document and send messages, so both are cleared last
  // and just the effect of the store is left to check.
  m.doc.messages.clear();
  r->StoreInt(5, ItemRecord::colInt);
  EXPECT_TRUE(m.doc.IsModified());
  // The state is masked with the bits the list keeps: 6 & 4 = 4. Results that depend on bit 2 are
  // no longer valid after the input has changed.
  EXPECT_EQ(m.doc.GetCalcState(), 4);  // the list keeps bit 4
  ASSERT_EQ(m.doc.messages.size(), 2u);
  // The first message carries the new state in wParam; the second follows it, so a view that
  // reacts to the second already knows the state.
  EXPECT_EQ(m.doc.messages[0].message, 0x8016u);
  EXPECT_EQ(m.doc.messages[0].wParam, 4u);
  EXPECT_EQ(m.doc.messages[1].message, 0x802du);
}

TEST(CalcState, ResultValueOnlyMarksModified) {
  Model m;
  ItemRecord* r = m.Add();
  m.doc.SetCalcState(6);
  m.doc.SetModifiedFlag(false);
  // A result is what a calculation produces, so storing one must not invalidate the calculation:
  // the state stays 6, where an input value would cut it to 4.
  r->StoreFloat(1.5f, ItemRecord::colResult);
  EXPECT_TRUE(m.doc.IsModified());
  EXPECT_EQ(m.doc.GetCalcState(), 6);
}

TEST(CalcState, InfoFlag2KeepsTheState) {
  TestDocument doc;
  auto* owner = new OwnerRecord;
  doc.SetRootRecord(owner);
  owner->CreateChildLists();
  auto* rec = new KeepStateRecord;
  owner->m_pItems->Append(rec, 0, nullptr);
  // Set after the record is inserted, so that the insertion cannot influence the state being
  // checked.
  doc.SetCalcState(7);
  doc.SetModifiedFlag(false);
  rec->StoreInt(3, 0);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetCalcState(), 7);
}

TEST(CalcState, EqualStateSendsNothing) {
  TestDocument doc;
  // A new document already has state 0; setting it again is no change and must not make the views
  // redraw.
  doc.SetCalcState(0);
  EXPECT_TRUE(doc.messages.empty());
}

namespace {
int pumped = 0;
void CountPump() { ++pumped; }
struct ProgressScope {
  ProgressScope() {
    TvxSetEventPump(&CountPump);
    // The address of the counter serves as a window pointer that is merely not null. There is no
    // window behind it, so nothing may be called through it while the scope lives.
    TvxSetProgressWindow(reinterpret_cast<CWnd*>(&pumped));
  }
  // Takes both hooks out again; the event pump and the progress window are global and would
  // otherwise change how stores behave in later tests.
  ~ProgressScope() {
    TvxSetProgressWindow(nullptr);
    TvxSetEventPump(nullptr);
  }
};
}  // namespace

TEST(CalcState, DuringACalculationWithProgressStoresPumpAndMarkNothing) {
  Model m;
  ItemRecord* r = m.Add();
  m.doc.SetCalcState(6);
  m.doc.SetModifiedFlag(false);
  pumped = 0;
  // Opened after the state is set, since a store behaves differently once a progress window
  // exists: it runs the event pump and leaves the document's modified flag and state alone.
  ProgressScope progress;
  r->StoreInt(5, ItemRecord::colInt);
  r->StoreFloat(2.0f, ItemRecord::colResult);
  // One pump for each store, for the input column and the result column alike.
  EXPECT_EQ(pumped, 2);
  EXPECT_FALSE(m.doc.IsModified());
  EXPECT_EQ(m.doc.GetCalcState(), 6);
}

TEST(CalcState, CancelDuringACalculationEndsItWithAUserException) {
  Model m;
  ItemRecord* r = m.Add();
  ProgressScope progress;
  // Stands for the user pressing cancel. The flag is looked at during a store, which makes each
  // stored value a point where a long calculation can stop.
  TvxCancelRequested = true;
  EXPECT_THROW(r->StoreInt(5, ItemRecord::colInt), CUserException);
  // The value is written before the exception leaves the store, so a cancelled calculation leaves
  // a partly updated record behind.
  EXPECT_EQ(r->m_int, 5);
  // Removing the progress window also clears the cancel request; otherwise the next calculation
  // would be cancelled at its first store. The scope's destructor removes the window a second
  // time, which does no harm.
  TvxSetProgressWindow(nullptr);
  EXPECT_FALSE(TvxCancelRequested);
}

TEST(CalcState, ChangeTrackingOffLeavesTheDocumentAlone) {
  Model m;
  ItemRecord* r = m.Add();
  m.doc.SetCalcState(6);
  m.doc.SetModifiedFlag(false);
  TvxChangeTracking = false;
  r->StoreInt(5, ItemRecord::colInt);
  // The switch is global, so it is turned on again before the checks; other tests rely on stores
  // marking the document.
  TvxChangeTracking = true;
  EXPECT_FALSE(m.doc.IsModified());
  EXPECT_EQ(m.doc.GetCalcState(), 6);
}

TEST(ResultColumns, ActiveOnlyWhileTheStateHoldsEveryMaskBit) {
  Model m;
  ItemRecord* r = m.Add();
  r->m_result = 2.5f;
  std::string text;
  r->GetColumnText(text, ItemRecord::colResult, 0, 0);
  EXPECT_FALSE(r->IsColumnActive(ItemRecord::colResult));
  // A result that is not valid shows blank, not a 0 that reads as a result.
  EXPECT_EQ(text, "");
  // State 1 lacks bit 2, so the column stays inactive; state 3 is 1 + 2 and makes it active.
  m.doc.SetCalcState(1);
  r->GetColumnText(text, ItemRecord::colResult, 0, 0);
  EXPECT_EQ(text, "");
  m.doc.SetCalcState(3);
  EXPECT_TRUE(r->IsColumnActive(ItemRecord::colResult));
  r->GetColumnText(text, ItemRecord::colResult, 0, 0);
  EXPECT_EQ(text, "2,50");
  // An input column has no mask to satisfy and is active in this state as well.
  EXPECT_TRUE(r->IsColumnActive(ItemRecord::colInt));
}

TEST(DisplayText, RatioAndUncomputedValues) {
  Model m;
  ItemRecord* r = m.Add();
  std::string text;
  r->m_ratio = 150;
  r->GetColumnText(text, ItemRecord::colRatio, 0, 0);
  EXPECT_EQ(text, "> 100");
  EXPECT_TRUE(r->IsRatioExceeded(ItemRecord::colRatio));
  // The limit applies to the magnitude: -101 shows the same text as 150.
  r->m_ratio = -101;
  r->GetColumnText(text, ItemRecord::colRatio, 0, 0);
  EXPECT_EQ(text, "> 100");
  // The largest int means not computed. It has to be recognised before the comparison with 100, or
  // an empty result would read as an exceeded ratio.
  r->m_ratio = 2147483647;
  r->GetColumnText(text, ItemRecord::colRatio, 0, 0);
  EXPECT_EQ(text, "****");
  EXPECT_FALSE(r->IsRatioExceeded(ItemRecord::colRatio));
  r->m_ratio = 1;
  // Exactly 1 is still within the limit; a ratio is exceeded above it.
  EXPECT_FALSE(r->IsRatioExceeded(ItemRecord::colRatio));
  // The negative marker is -2147483647, the mirror image of the positive one, and not the smallest
  // int.
  r->m_int = -2147483647;
  r->GetColumnText(text, ItemRecord::colInt, 0, 0);
  EXPECT_EQ(text, "****");
  r->m_float = TVX_FLOAT_UNSET;
  r->GetColumnText(text, ItemRecord::colFloat, 0, 0);
  EXPECT_EQ(text, "****");
  r->m_long = 2147483647;
  r->GetColumnText(text, ItemRecord::colLong, 0, 0);
  EXPECT_EQ(text, "****");
}

// Results start from markers before a run (extremes at +-1e20, envelopes at
// +-1e19); a result column that still holds one, or any value that is not a
// finite number, was not computed and shows "****". An input column keeps
// showing a large number that was entered.
TEST(DisplayText, AResultColumnShowsValuesThatWereNotComputedAsStars) {
  Model m;
  ItemRecord* r = m.Add();
  // State 3 makes the result column active. In an inactive column the text would be blank and the
  // stars could not be seen.
  m.doc.SetCalcState(3);
  std::string text;
  const float inf = std::numeric_limits<float>::infinity();
  for (float marker :
       {1e20f, -1e20f, 1e19f, -1e19f, TVX_FLOAT_UNSET, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
    r->m_result = marker;
    r->GetColumnText(text, ItemRecord::colResult, 0, 0);
    EXPECT_EQ(text, "****") << marker;
  }
  // An ordinary negative value goes through the same column, so the markers are not recognised by
  // their sign. Without the thousands flag the digits are not grouped.
  r->m_result = -1234.5f;
  r->GetColumnText(text, ItemRecord::colResult, 0, 0);
  EXPECT_EQ(text, "-1234,50");
  r->m_float = inf;
  r->GetColumnText(text, ItemRecord::colFloat, 0, 0);
  EXPECT_EQ(text, "****");
  // The same 1e20 that is a marker in a result column is a number somebody entered in an input
  // column; infinity, just above, shows stars in both.
  r->m_float = 1e20f;
  r->GetColumnText(text, ItemRecord::colFloat, 0, 0);
  EXPECT_NE(text, "****");
  EXPECT_TRUE(TvxIsComputedResult(-1234.5));
  // The limit itself counts as not computed, because 1e19 is the start value of the envelopes.
  EXPECT_FALSE(TvxIsComputedResult(1e19));
}

TEST(DisplayText, NumbersUseTheRegionalFormat) {
  Model m;
  ItemRecord* r = m.Add();
  std::string text;
  r->m_long = 1234567;
  r->GetColumnText(text, ItemRecord::colLong, TVX_SHOW_THOUSANDS, 0);
  EXPECT_EQ(text, "1 234 567");
  r->m_float = -0.25f;
  r->GetColumnText(text, ItemRecord::colFloat, 0, 0);
  EXPECT_EQ(text, "-0,25");
  // 200 is above the range of a signed byte; read as signed it would show -56.
  r->m_byte = 200;
  r->GetColumnText(text, ItemRecord::colByte, 0, 0);
  EXPECT_EQ(text, "200");
}

TEST(DisplayText, BoolStringAndEnumerationTexts) {
  Model m;
  ItemRecord* r = m.Add();
  std::string text;
  // A value of 5 shows that the text depends on zero or not zero and is not looked up by the
  // number.
  r->m_bool = 5;
  r->GetColumnText(text, ItemRecord::colBool, 0, 0);
  EXPECT_EQ(text, "Ja");
  r->m_bool = 0;
  r->GetColumnText(text, ItemRecord::colBool, 0, 0);
  EXPECT_EQ(text, "Nei");
  // The enumeration column stores the string id itself: 27401 is the id of "Nei".
  r->m_enum = 27401;
  r->GetColumnText(text, ItemRecord::colEnum, 0, 0);
  EXPECT_EQ(text, "Nei");
  EXPECT_EQ(r->GetString(ItemRecord::colEnum), "Nei");
  // Display flag 0x10 adds the string base to any int column.
  r->m_int = 1;
  // Base 27399 plus the value 1 gives string 27400, which is "Ja". A value of 2 would give 27401,
  // the "Nei" from above.
  r->GetColumnText(text, ItemRecord::colInt, TVX_SHOW_STRING_BASE, 27399);
  EXPECT_EQ(text, "Ja");
  r->m_string = "tekst";
  r->GetColumnText(text, ItemRecord::colString, 0, 0);
  EXPECT_EQ(text, "tekst");
}

TEST(DisplayText, TimeOfDayAloneHasNoLeadingBlank) {
  ItemRecord r;
  r.GetRecordInfo();
  CTime t(2012, 1, 5, 14, 3, 9);
  std::string expected, text;
  // The expected texts come from the same country settings the record uses, so the test checks how
  // the parts are joined and not one regional format.
  TvxCountrySettings().FormatTime(t, expected);
  r.FormatTimeValue(t, text, ItemRecord::colInt, TVX_SHOW_TIME);
  EXPECT_EQ(text, expected);
  std::string date;
  TvxCountrySettings().FormatDate(t, date, TvxCountrySettings().GetShortDatePicture());
  r.FormatTimeValue(t, text, ItemRecord::colInt, TVX_SHOW_SHORT_DATE | TVX_SHOW_TIME);
  // The blank belongs between date and time, and is added when both are asked for.
  EXPECT_EQ(text, date + " " + expected);
}

TEST(DisplayText, PointerShowsTheOneBasedIndexOfItsTarget) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  ItemRecord loose;
  std::string text;
  a->StorePtr(b, ItemRecord::colPtr);
  a->GetColumnText(text, ItemRecord::colPtr, 0, 0);
  // b is the second record added, so its index is 1 and the text shows 2.
  EXPECT_EQ(text, "2");
  // loose is in no list and so has no index to show; the text is empty although the pointer is
  // set.
  a->StorePtr(&loose, ItemRecord::colPtr);
  a->GetColumnText(text, ItemRecord::colPtr, 0, 0);
  EXPECT_EQ(text, "");
  // loose is destroyed before the model, so the pointer to it is cleared while both records still
  // exist.
  a->StorePtr(nullptr, ItemRecord::colPtr);
}

TEST(CopyColumns, StopsWhereTheKindsDiffer) {
  CopySourceRecord source;
  source.GetRecordInfo();
  source.m_byte = 77;
  source.m_bool = 1;
  source.m_text = "t";
  ItemRecord target;
  target.GetRecordInfo();
  target.m_int = 5;
  // Columns are paired by position. The byte and bool columns match and are copied; at the third
  // the source has a text and the target an int, so copying ends there and the 5 stays. The count
  // of -1 sets no earlier end.
  target.CopyColumns(&source, -1, false);
  EXPECT_EQ(target.m_byte, 77);
  EXPECT_EQ(target.m_bool, 1);
  EXPECT_EQ(target.m_int, 5);
}

TEST(CopyColumns, CopiesByPositionAndAnnouncesEachColumn) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  ItemRecord* c = m.Add();
  a->m_int = 8;
  a->m_string = "copied";
  // The pointer is set with StorePtr and not by assigning the member, because the target has to
  // learn who refers to it.
  a->StorePtr(c, ItemRecord::colPtr);
  std::vector<std::string> log;
  Listener l(b, TVX_ALL_COLUMNS, &log, "v");
  // Copies the first seven columns and announces them. Only three were given new values in a, yet
  // seven notices are expected: the announcement does not depend on a change.
  b->CopyColumns(a, 7, true);
  EXPECT_EQ(b->m_int, 8);
  EXPECT_EQ(b->m_string, "copied");
  EXPECT_EQ(b->m_ptr.m_pTarget, c);
  // Copying a pointer column must also register b with the target. Without that back reference c
  // would not know that b points to it.
  EXPECT_NE(c->FindReference(b, ItemRecord::colPtr), nullptr);
  EXPECT_EQ(log.size(), 7u);
  EXPECT_EQ(b->m_result, 0.0f);  // beyond the count
}

class RatioExceeded : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RatioExceeded, AboveOneOnlyForComputedIntAndFloatValues) {
  const RatioCase& c = GetParam();
  RatioRecord r;
  // Held within the int range: the float case's 3.4e38 does not fit.
  r.m_int = TvxRound(c.value);
  // The four columns all get the same value, so a different answer can come only from the column's
  // kind or its mask.
  r.m_long = TvxRound(c.value);
  r.m_float = static_cast<float>(c.value);
  r.m_result = static_cast<float>(c.value);
  EXPECT_EQ(r.IsRatioExceeded(c.column), c.exceeded) << "column " << c.column << " value " << c.value;
}

// Pairs worth reading together: 1.5 is exceeded in the float column but not in the result column,
// and 2 is exceeded in the int column but not in the long column. The largest int and the largest
// float mean not computed and are not exceeded, although they are far above 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatioExceeded,
    ::testing::Values(RatioCase{RatioRecord::colInt, 2, true}, RatioCase{RatioRecord::colInt, 1, false},
                      RatioCase{RatioRecord::colInt, 2147483647.0, false}, RatioCase{RatioRecord::colFloat, 1.5, true},
                      RatioCase{RatioRecord::colFloat, 1.0, false},
                      RatioCase{RatioRecord::colFloat, 3.4028235e38, false},
                      RatioCase{RatioRecord::colLong, 2, false},  // only int, float and double columns count
                      RatioCase{RatioRecord::colLong, 150, false},
                      RatioCase{RatioRecord::colResult, 1.5, false}));  // inactive without a document state
