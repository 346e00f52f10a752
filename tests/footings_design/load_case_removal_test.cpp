// Deleting a load case that combinations use asks first, as the beam
// programs do: Yes removes the combinations' rows of it with the case, No
// removes the case only, Cancel keeps both.
#include <gtest/gtest.h>

#include "framework/records/record_list.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {
constexpr const char* kAsk = "Denne lasten inngår i kombinasjoner. Skal de fjernes fra disse?";
}  // namespace

TEST(LoadCaseRemoval, ACaseInACombinationAsksAndCancelKeepsIt) {
  const struct {
    const char* name;
    int answer;
    int casesLeft, rowsLeft;
  } cases[] = {{"Cancel", IDCANCEL, 1, 1}, {"Yes", IDYES, 0, 0}, {"No", IDNO, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each answer needs a fresh document, since Yes and No use up the case.
    designfix::Document d(GEO_MODEL_PAD);
    CKombGeoRec* combination = d.AddTestCombination(GEO_COMBINATION_STR, 500);
    CTvxRecordList* loadCases = d.List(TEK_LIST_LOAD_CASES);
    // The helper that adds the combination also adds the load case its row uses, so index 0 below
    // is a case in use.
    ASSERT_EQ(loadCases->GetCount(), 1);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(kAsk, c.answer);
    loadCases->RemoveIndex(0, 0, nullptr);
    EXPECT_EQ(loadCases->GetCount(), c.casesLeft);
    EXPECT_EQ(combination->GetRows()->GetCount(), c.rowsLeft);
  }
}

TEST(LoadCaseRemoval, ACaseNoCombinationUsesGoesWithoutAQuestion) {
  designfix::Document d(GEO_MODEL_PAD);
  d.AddTestCombination(GEO_COMBINATION_STR, 500);
  CTvxRecordList* loadCases = d.List(TEK_LIST_LOAD_CASES);
  // The spare case comes second, at index 1, and no combination row is made for it.
  auto* spare = CTvxRecordList::GetAt(loadCases->Append(nullptr, 0, nullptr));
  spare->StoreString("Ubrukt", CLastTvxRec::colName);
  tvxtest::ScriptedMessageBox boxes;
  loadCases->RemoveIndex(1, 0, nullptr);
  EXPECT_EQ(loadCases->GetCount(), 1);
  // The list is down to the case in use, and no box was shown on the way.
  EXPECT_TRUE(boxes.Shown().empty());
}
