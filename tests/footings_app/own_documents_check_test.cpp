// What footings makes itself passes its own input check: every model made as
// File New makes it (the chooser's choice), calculated in each mode, saved,
// opened again and calculated again; and each example after its design run
// calculated again. After each run the tree holds no value the next check
// would refuse, and no run is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/concrete/material.h"
#include "engine/statics/loads.h"
#include "framework/records/col_info.h"
#include "framework/records/input_limits.h"
#include "framework/records/record_list.h"
#include "framework/records/program_document.h"
#include "framework/shell/shell_ids.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "tests/footings_app/app_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/form_input_names.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/typed_numbers.h"

namespace {

constexpr UINT kModes[] = {IDC_FOOTINGS_MODE_DESIGN, IDC_FOOTINGS_MODE_CHECK, IDC_FOOTINGS_MODE_STATICS};

const char* ModeName(UINT mode) {
  return mode == IDC_FOOTINGS_MODE_DESIGN ? "design" : mode == IDC_FOOTINGS_MODE_CHECK ? "check" : "statics";
}

class OwnDocumentsCheck : public FootingsAppTest {
 protected:
  // F9 in the mode, every box answered by its default; what a refused run
  // said or what the next check would refuse, else "".
  std::string CalculateIn(CTvxHemsyWinDoc& doc, UINT mode) {
    tvxtest::AnyMessageBox boxes;
    tvxtest::DialogScript options([mode](CDialog& d) {
      if (CControlWnd* button = d.GetControl(static_cast<int>(mode)); button && button->IsWindowEnabled()) {
        for (UINT other : kModes)
          if (CControlWnd* b = d.GetControl(static_cast<int>(other))) b->SetCheck(BST_UNCHECKED);
        button->SetCheck(BST_CHECKED);
        button->Click();
      }
      d.PressButton(IDOK);
      return d.GetResult();
    });
    doc.OnCalculate();
    for (const std::string& text : boxes.shown)
      if (text.find("utenfor grensene") != std::string::npos) return "refused: " + text;
    if (const TvxLimitsFault fault = TvxFindValueOutsideLimits(doc.GetRootRecord()))
      return "stored: " + TvxLimitsFaultText(fault);
    return "";
  }
};

TEST_F(OwnDocumentsCheck, EveryModelMadeNewCalculatesInEachModeAndAfterReopening) {
  CTvxHemsyApp& app = Start();
  for (int model : {GEO_MODEL_WALL, GEO_MODEL_PAD, GEO_MODEL_STRIP}) {
    SCOPED_TRACE(model);
    CTvxHemsyWinDoc* doc = &NewFromChooser(model);
    for (UINT mode : kModes) EXPECT_EQ(CalculateIn(*doc, mode), "") << ModeName(mode);
    const std::string path = (m_work / ("ny" + std::to_string(model) + ".tvxp")).string();
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->OnCloseDocument();
    auto* opened = DynamicDowncast<CTvxHemsyWinDoc>(app.OpenDocumentFile(path));
    ASSERT_NE(opened, nullptr);
    for (UINT mode : kModes) EXPECT_EQ(CalculateIn(*opened, mode), "") << "reopened, " << ModeName(mode);
    opened->SetModifiedFlag(false);
    opened->OnCloseDocument();
  }
}

TEST_F(OwnDocumentsCheck, EachExampleAfterItsDesignCalculatesAgainInEachMode) {
  CTvxHemsyApp& app = Start();
  for (const char* name : {"footings-fundament.tvxp", "footings-stottemur.tvxp", "footings-stripefundament.tvxp"}) {
    SCOPED_TRACE(name);
    const std::string path = (m_work / name).string();
    std::filesystem::copy_file(std::filesystem::path(TVX_EXAMPLES_DIR) / name, path,
                               std::filesystem::copy_options::overwrite_existing);
    auto* doc = DynamicDowncast<CTvxHemsyWinDoc>(app.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(CalculateIn(*doc, IDC_FOOTINGS_MODE_DESIGN), "");
    for (UINT mode : kModes) EXPECT_EQ(CalculateIn(*doc, mode), "") << "again, " << ModeName(mode);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->OnCloseDocument();
    auto* opened = DynamicDowncast<CTvxHemsyWinDoc>(app.OpenDocumentFile(path));
    ASSERT_NE(opened, nullptr);
    for (UINT mode : kModes) EXPECT_EQ(CalculateIn(*opened, mode), "") << "reopened, " << ModeName(mode);
    opened->SetModifiedFlag(false);
    opened->OnCloseDocument();
  }
}

// Every form the record tree shows of each model made new and of each
// example once calculated (its result tables too): the input check takes
// every value a field takes, and a field that offers a list (the soil's kind,
// the column's type, the punching formula) holds the check to the list's
// least and largest choice, so that a file's kind outside the list is
// refused by name.
TEST_F(OwnDocumentsCheck, EveryFormHoldsTheCheckToItsFieldsLimits) {
  Start();
  for (int model : {GEO_MODEL_WALL, GEO_MODEL_PAD, GEO_MODEL_STRIP}) {
    SCOPED_TRACE(model);
    CTvxHemsyWinDoc& doc = NewFromChooser(model);
    ASSERT_NE(Frame(), nullptr);
    int items = 0;
    EXPECT_EQ(tvxtest::TreeLimitMismatches(*Frame(), items), std::vector<std::string>());
    EXPECT_GT(items, 3);
    doc.SetModifiedFlag(false);
    doc.OnCloseDocument();
  }
  for (const char* name : {"footings-fundament.tvxp", "footings-stottemur.tvxp", "footings-stripefundament.tvxp"}) {
    SCOPED_TRACE(name);
    CTvxHemsyWinDoc& doc = Open(name);
    EXPECT_EQ(CalculateIn(doc, IDC_FOOTINGS_MODE_DESIGN), "");
    ASSERT_NE(Frame(), nullptr);
    int items = 0;
    EXPECT_EQ(tvxtest::TreeLimitMismatches(*Frame(), items), std::vector<std::string>());
    EXPECT_GT(items, 5);
    doc.SetModifiedFlag(false);
    doc.OnCloseDocument();
  }
}

// A material value at the end of what its field takes, typed into the
// example's material, then the example calculated twice: each run keeps no
// value the next check refuses. The lowest steel strain limit makes the
// design steel strain that low; the most negative cover allowance takes the
// durability cover below the 10 mm every cover keeps.
TEST_F(OwnDocumentsCheck, AMaterialValueAtTheEndOfItsFieldCalculatesTwice) {
  struct Store {
    int column;
    float value;
  };
  struct Case {
    const char* what;
    std::vector<Store> typed;
  };
  const Case cases[] = {
      {"Eps.lim 5, then steel class B",
       {{BetMaterialColumns::colEpsLim, 5.0f}, {BetMaterialColumns::colDuctilityClass, 1.0f}}},
      {"Delta c -100", {{BetMaterialColumns::colDeltaCdur, -100.0f}}},
  };
  CTvxHemsyApp& app = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (m_work / "footings-fundament.tvxp").string();
    std::filesystem::copy_file(std::filesystem::path(TVX_EXAMPLES_DIR) / "footings-fundament.tvxp", path,
                               std::filesystem::copy_options::overwrite_existing);
    auto* doc = DynamicDowncast<CTvxHemsyWinDoc>(app.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    CBMatEuroRec* material = FirstRecordOf<CBMatEuroRec>(*doc->GetRootRecord());
    ASSERT_NE(material, nullptr);
    for (const Store& store : c.typed) {
      constexpr DWORD typed = TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
      if (store.column == BetMaterialColumns::colDuctilityClass)
        ASSERT_TRUE(material->SetInt(static_cast<int>(store.value), typed, nullptr, store.column));
      else
        ASSERT_TRUE(material->SetFloat(store.value, typed, nullptr, store.column));
    }
    EXPECT_EQ(CalculateIn(*doc, IDC_FOOTINGS_MODE_DESIGN), "");
    EXPECT_EQ(CalculateIn(*doc, IDC_FOOTINGS_MODE_DESIGN), "") << "again";
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
  }
}

// What is typed into a number field of the program's forms (and of a grid
// cell, where a table of a new document takes 7.5 in its first row) is the
// number stored: "7.5" and "7,5" 7.5, "1e3" 1000 or the limits message, and
// "12.5.3" a message with the value kept.
TEST_F(OwnDocumentsCheck, ANumberTypedIntoAnEditAndAGridCellIsStoredAsTyped) {
  Start();
  CTvxHemsyWinDoc& doc = NewOfModel(GEO_MODEL_PAD);
  ASSERT_NE(Frame(), nullptr);
  int found = 0;
  EXPECT_EQ(tvxtest::TypedNumbersOfTree(*Frame(), found), std::vector<std::string>());
  EXPECT_GE(found, 1);
  doc.SetModifiedFlag(false);
}

// A combination row's kind the table does not offer (footings offers a
// permanent and a variable row) is refused by the table's title and the
// column's heading, with the table's choices as its limits.
TEST_F(OwnDocumentsCheck, ACombinationRowsKindOutsideTheTablesChoicesIsRefusedByName) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  CEnkKombTvxRec* row = FirstRecordOf<CEnkKombTvxRec>(*doc.GetRootRecord());
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(TvxFindValueOutsideLimits(doc.GetRootRecord()));
  for (const int kind : {2, 9, -1}) {
    row->StoreInt(kind, CEnkKombTvxRec::colKind);
    const TvxLimitsFault fault = TvxFindValueOutsideLimits(doc.GetRootRecord());
    EXPECT_EQ(TvxLimitsFaultText(fault), "Grensene for gyldige verdier er 0 og 1.\nVerdien " + std::to_string(kind) +
                                             " i Lastkombinasjon: Ltype ligger utenfor grensene.")
        << kind;
  }
  row->StoreInt(CEnkKombTvxRec::kindVariable, CEnkKombTvxRec::colKind);
  EXPECT_FALSE(TvxFindValueOutsideLimits(doc.GetRootRecord()));
  doc.SetModifiedFlag(false);
}

}  // namespace
