// What sectlab makes itself passes its own input check: every element type
// made as File New makes it (the chooser's choice), calculated checking and
// designing, saved, opened again and calculated again; and each example
// after "Beregne" calculated again in either mode. After each run the tree
// holds no value the next check would refuse, and no run is refused.
#include <QApplication>
#include <filesystem>
#include <string>

#include "engine/concrete/geometry_beam.h"
#include "framework/records/input_limits.h"
#include "framework/shell/shell_ids.h"
#include "programs/sectlab/app/sect_calc_dialogs.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_ids.h"
#include "tests/sectlab_ui/sectui_fixture.h"
#include "tests/support/form_input_names.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/typed_numbers.h"

namespace sectui {
namespace {

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

class OwnDocumentsCheck : public SectUiTest {
 protected:
  // F9 in the mode (design or check), every box answered by its default;
  // what a failed check would have said, or "".
  static std::string CalculateIn(CTvxKolm1Doc& doc, int mode) {
    ModeChoice script(mode);
    tvxtest::AnyMessageBox boxes;
    doc.OnCalculate();
    for (const std::string& text : boxes.shown)
      if (text.find("utenfor grensene") != std::string::npos) return "refused: " + text;
    if (const TvxLimitsFault fault = TvxFindValueOutsideLimits(doc.GetRoot()))
      return "stored: " + TvxLimitsFaultText(fault);
    return "";
  }
  static std::string ModeName(int mode) { return mode == IDC_SECT_MODE_DESIGN ? "design" : "check"; }
  // File New with the element type of the chooser's button `index`; the
  // document it made, or null.
  CTvxKolm1Doc* NewOfType(size_t index) {
    DialogScript chooser([index](CDialog& d) {
      d.PressButton(IDC_SECT_MODEL_FIRST + static_cast<int>(index));
      d.PressButton(IDOK);
      return d.GetResult();
    });
    return Command(ID_FILE_NEW) ? ActiveDocument() : nullptr;
  }
};

constexpr int kModes[] = {IDC_SECT_MODE_CHECK, IDC_SECT_MODE_DESIGN};

TEST_F(OwnDocumentsCheck, EveryElementTypeMadeNewCalculatesInEachModeAndAfterReopening) {
  Start();
  for (size_t index = 0; index < std::size(kSectModelTypes); ++index) {
    const int model = kSectModelTypes[index];
    SCOPED_TRACE(model);
    CTvxKolm1Doc* doc = NewOfType(index);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetRoot()->GetModelType(), model);
    for (const int mode : kModes) EXPECT_EQ(CalculateIn(*doc, mode), "") << ModeName(mode);
    const std::string path = (m_work / ("ny" + std::to_string(model) + ".tvxi")).string();
    ASSERT_TRUE(doc->OnSaveDocument(path));
    Command(ID_FILE_CLOSE);
    auto* opened = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile(path));
    ASSERT_NE(opened, nullptr);
    for (const int mode : kModes) EXPECT_EQ(CalculateIn(*opened, mode), "") << "reopened, " << ModeName(mode);
    opened->SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

TEST_F(OwnDocumentsCheck, EachExampleAfterADesignCalculatesAgainInEachMode) {
  Start();
  for (const char* name : {"sectlab-bjelke.tvxi", "sectlab-soyle.tvxi"}) {
    SCOPED_TRACE(name);
    const std::string source = (kExamples / name).string(), path = (m_work / name).string();
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
    auto* doc = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(CalculateIn(*doc, IDC_SECT_MODE_DESIGN), "");
    for (const int mode : kModes) EXPECT_EQ(CalculateIn(*doc, mode), "") << "again, " << ModeName(mode);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    Command(ID_FILE_CLOSE);
    auto* opened = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile(path));
    ASSERT_NE(opened, nullptr);
    for (const int mode : kModes) EXPECT_EQ(CalculateIn(*opened, mode), "") << "reopened, " << ModeName(mode);
    opened->SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

// Every form the record tree shows of each element type as File New makes
// it (the arbitrary beam given four corners) and of each example: the input check takes every value a field takes,
// a field that offers a list holds the check to the list's least and
// largest choice, and every field the user can change has a name. The examples are designed
// first, so that their results show too.
TEST_F(OwnDocumentsCheck, EveryFormOfEachElementTypeAndExampleHoldsTheCheckToItsFieldsLimits) {
  Start();
  const auto check = [&](CTvxKolm1Doc* doc) {
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(ActiveFrame(), nullptr);
    int items = 0;
    EXPECT_EQ(tvxtest::TreeLimitMismatches(*ActiveFrame(), items), std::vector<std::string>());
    EXPECT_GT(items, 3);
    doc->SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  };
  for (size_t index = 0; index < std::size(kSectModelTypes); ++index) {
    SCOPED_TRACE(kSectModelTypes[index]);
    CTvxKolm1Doc* doc = NewOfType(index);
    ASSERT_NE(doc, nullptr);
    // The arbitrary beam's corner table shows its columns once it has a row.
    if (CTvxRecordList* corners = doc->GetRoot()->GetGeometry()->GetList(BET_LIST_POLYGON_POINTS))
      for (auto [z, y] : {std::pair{0.0f, 0.0f}, {300.0f, 0.0f}, {300.0f, 500.0f}, {0.0f, 500.0f}}) {
        CTvxRecord* corner = CTvxRecordList::GetAt(corners->Append(nullptr, 0, nullptr));
        ASSERT_NE(corner, nullptr);
        corner->StoreFloat(z, CBTGPunktTvxRec::colY);
        corner->StoreFloat(y, CBTGPunktTvxRec::colZ);
      }
    check(doc);
  }
  for (const char* name : {"sectlab-bjelke.tvxi", "sectlab-soyle.tvxi"}) {
    SCOPED_TRACE(name);
    auto* doc = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile((kExamples / name).string()));
    ASSERT_NE(doc, nullptr);
    // Designed, so that the tree shows its results too.
    EXPECT_EQ(CalculateIn(*doc, IDC_SECT_MODE_DESIGN), "");
    check(doc);
  }
}

// What is typed into a number field of an edit and of a grid cell of the
// program's forms is the number stored: "7.5" and "7,5" 7.5, "1e3" 1000,
// and "12.5.3" a message with the value kept.
TEST_F(OwnDocumentsCheck, ANumberTypedIntoAnEditAndAGridCellIsStoredAsTyped) {
  Start();
  auto* doc = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile((kExamples / "sectlab-bjelke.tvxi").string()));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(ActiveFrame(), nullptr);
  int found = 0;
  EXPECT_EQ(tvxtest::TypedNumbersOfTree(*ActiveFrame(), found), std::vector<std::string>());
  EXPECT_EQ(found, 2);
  doc->SetModifiedFlag(false);
  Command(ID_FILE_CLOSE);
}

}  // namespace
}  // namespace sectui
