// The soil data over the clipboard: values and partial factors travel,
// a kind change makes a record of the new class, a damaged payload changes
// nothing.
#include <gtest/gtest.h>

#include "framework/records/clipboard_payload.h"
#include "framework/records/record_list.h"
#include "programs/footings/model/backfill.h"
#include "programs/footings/model/soil_clipboard.h"
#include "programs/footings/model/soil_factors.h"
#include "tests/support/scripted_message_box.h"

namespace {

// The wall's soil lists: each makes the class of a kind.
class SubsoilList : public CTvxRecordList {
 public:
  // The list key is passed on as the soil kind, so the kind alone decides the class of the record
  // made.
  CTvxRecord* CreateRecord(int key, int) override { return CreateSubsoil(key); }
};
class BackfillList : public CTvxRecordList {
 public:
  CTvxRecord* CreateRecord(int key, int) override { return CreateBackfill(key); }
};

// One side of a copy or paste: each list holds a single record at index 0, and subsoil and
// backfill point at those entries. The factor record is declared before the lists, so it is
// destroyed after them.
struct WallSoil {
  CGJordMatFaktRec factors;
  SubsoilList subsoils;
  BackfillList backfills;
  CGJordUnderRec* subsoil;
  CGJordBakRec* backfill;
  WallSoil(int underKind, int fillKind) {
    subsoil =
        DynamicDowncast<CGJordUnderRec>(CTvxRecordList::GetAt(subsoils.Append(CreateSubsoil(underKind), 0, nullptr)));
    backfill =
        DynamicDowncast<CGJordBakRec>(CTvxRecordList::GetAt(backfills.Append(CreateBackfill(fillKind), 0, nullptr)));
    // The kind is given twice, to the factory for the class and here as a column value, and the
    // two must agree.
    subsoil->StoreInt(underKind, CGJordMatRec::colKind);
    backfill->StoreInt(fillKind, CGJordMatRec::colKind);
    // Both records share one factor record, so a partial factor set once applies to the subsoil
    // and the backfill alike.
    subsoil->SetFactorRecord(&factors);
    backfill->SetFactorRecord(&factors);
  }
};

TEST(SoilClipboard, ValuesKindsAndFactorsTravel) {
  WallSoil from(SOIL_DRAINED_D4, SOIL_CLAY_JANBU);
  from.subsoil->StoreFloat(18.5f, CGJordMatRec::colWeight);
  from.subsoil->StoreFloat(0.65f, CGJordMatRec::colTanPhi);
  from.subsoil->StoreFloat(4.0f, CGJordMatRec::colCohesion);
  from.backfill->StoreFloat(35.0f, CGJordMatRec::colUndrained);
  from.backfill->StoreInt(1, CGJordBakRec::colPassive);
  from.factors.StoreFloat(1.3f, CGJordMatFaktRec::colFriction);
  const std::string bytes = GeoCopySoil(from.backfill, from.subsoil);

  // Both targets start as Janbu sand, so drained soil below and clay behind force a change of
  // class on each side.
  WallSoil to(SOIL_SAND_JANBU, SOIL_SAND_JANBU);
  ASSERT_TRUE(GeoPasteSoil(to.backfill, to.subsoil, bytes));
  // The kinds changed: records of the new classes stand in the lists.
  EXPECT_NE(DynamicDowncast<CGDrenerUnderRec>(to.subsoil), nullptr);
  EXPECT_NE(DynamicDowncast<CGLeireBakRec>(to.backfill), nullptr);
  // The paste must move the caller's pointer along with the list entry, or the pointer would still
  // refer to the replaced record.
  EXPECT_EQ(to.subsoils.GetRecord(0), to.subsoil);
  EXPECT_FLOAT_EQ(to.subsoil->m_weight, 18.5f);
  EXPECT_FLOAT_EQ(to.subsoil->m_tanPhi, 0.65f);
  EXPECT_FLOAT_EQ(to.subsoil->m_cohesion, 4.0f);
  EXPECT_FLOAT_EQ(to.backfill->m_undrained, 35.0f);
  EXPECT_TRUE(to.backfill->IsPassiveUsed());
  EXPECT_FLOAT_EQ(to.factors.Factor(CGJordMatFaktRec::colFriction), 1.3f);
}

TEST(SoilClipboard, ADamagedPayloadChangesNothing) {
  WallSoil from(SOIL_DRAINED_D4, SOIL_CLAY_JANBU);
  const std::string bytes = GeoCopySoil(from.backfill, from.subsoil);
  WallSoil to(SOIL_SAND_JANBU, SOIL_SAND_JANBU);
  CGJordUnderRec* before = to.subsoil;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TVX_PASTE_FAILED_TEXT);
  // Only the last two bytes are cut, so a paste that stored values while still reading would
  // already have altered the target.
  EXPECT_FALSE(GeoPasteSoil(to.backfill, to.subsoil, bytes.substr(0, bytes.size() - 2)));
  EXPECT_EQ(to.subsoil, before);
  EXPECT_EQ(to.backfill->GetKind(), SOIL_SAND_JANBU);
  EXPECT_FLOAT_EQ(to.subsoil->m_weight, 20.0f);
}

}  // namespace
