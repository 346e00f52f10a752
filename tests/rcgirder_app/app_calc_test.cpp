// The example T-beam calculated from the menu: the result chapters appear by
// the result bits, the first result window is chosen by what was asked, and
// the chapter follows later changes of the state entry by entry.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/statics/list_ids.h"
#include "framework/records/record_list.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "platform/core/resources.h"
#include "beam/statics_ui/beam_dialogs_ids.h"
#include "programs/rcgirder/app/rcg_app_ids.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace rcgapp {
namespace {

class CalcTest : public AppTest {
 protected:
  // The example opened and calculated through "B&eregning..." as stored: it
  // passes its own checks, so no warning box comes.
  CTvxRudalDoc* OpenAndCalculate() {
    CTvxRudalApp& app = Start();
    tvxtest::ScriptedMessageBox boxes;
    if (!app.OpenDocumentFile(ExampleCopy())) return nullptr;
    EXPECT_EQ(Active()->GetCalcState(), 0);
    EXPECT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE));
    return Active();
  }
  CBetBjeBerRec* Request(CTvxRudalDoc* doc) {
    return DynamicDowncast<CBetBjeBerRec>(doc->GetGirder()->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  }
  std::string Selected() { return CTreeItemRef(Tree().GetSelectedItem(), &Tree()).GetLabel(); }
};

const std::vector<std::string> kAllEntries = {"Nødvendig armeringsareal",
                                              "Sammendrag av kapasitetskontroll",
                                              "Kapasitetskontroll for moment i underkant",
                                              "Kapasitetskontroll for moment i overkant",
                                              "Kapasitetskontroll for skjærkraft",
                                              "Kapasitetskontroll for riss",
                                              "Spenningskontroll",
                                              "Minimumskrav som ikke er oppfylt",
                                              "Effektive flensbredder",
                                              "Mengder"};

TEST_F(CalcTest, TheExampleCalculatedFromTheMenuShowsEveryResultChapter) {
  CTvxRudalDoc* doc = OpenAndCalculate();
  ASSERT_NE(doc, nullptr);
  // Statics, deflections, minimum, required, capacity, quantities, cracks,
  // placed reinforcement, ULS and SLS forces.
  EXPECT_EQ(doc->GetCalcState() & 0xFDE, 0xFDE);
  CTreeItemRef chapter = FindItem("Kapasitetskontroll");
  ASSERT_FALSE(chapter.IsEmpty());
  EXPECT_EQ(ChildLabels(chapter), kAllEntries);
  // The check chapters list the spans of the beam.
  for (const char* entry : {"Nødvendig armeringsareal", "Kapasitetskontroll for skjærkraft", "Spenningskontroll"})
    EXPECT_EQ(ChildLabels(FindItem(entry)),
              (std::vector<std::string>{"Feltnummer: 1", "Feltnummer: 2", "Feltnummer: 3"}))
        << entry;
  EXPECT_TRUE(ChildLabels(FindItem("Effektive flensbredder")).empty());
  // The example checks its entered reinforcement: a result comes first, the
  // summary of the capacity checks.
  EXPECT_NE(Request(doc)->m_mode, 0);
  EXPECT_EQ(Selected(), "Sammendrag av kapasitetskontroll");
}

struct FirstWindow {
  int mode, capacity, deflections;
  const char* shown;
};

TEST_F(CalcTest, TheFirstResultWindowFollowsWhatWasAsked) {
  CTvxRudalDoc* doc = OpenAndCalculate();
  ASSERT_NE(doc, nullptr);
  const FirstWindow cases[] = {{1, 1, 1, "Sammendrag av kapasitetskontroll"},
                               {1, 0, 0, "Snittkrefter"},
                               {0, 1, 0, "Sammendrag av kapasitetskontroll"},
                               {0, 0, 1, "Sammendrag av kapasitetskontroll"},
                               {0, 0, 0, "Snittkrefter"}};
  for (const FirstWindow& c : cases) {
    CBetBjeBerRec* request = Request(doc);
    request->m_mode = c.mode;
    request->m_capacity = c.capacity;
    request->m_deflections = c.deflections;
    FindItem("Materialdata").Select();
    doc->AfterCalculation(1);
    EXPECT_EQ(Selected(), c.shown) << c.mode << c.capacity << c.deflections;
  }
  // A failed run says so and shows nothing new.
  FindItem("Materialdata").Select();
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kunne ikke utføre beregning.");
  doc->AfterCalculation(0);
  EXPECT_EQ(Selected(), "Materialdata");
}

TEST_F(CalcTest, TheChapterFollowsTheStateEntryByEntry) {
  CTvxRudalDoc* doc = OpenAndCalculate();
  ASSERT_NE(doc, nullptr);
  doc->SetCalcState(0x4E);
  CTreeItemRef chapter = FindItem("Kapasitetskontroll");
  ASSERT_FALSE(chapter.IsEmpty());
  EXPECT_EQ(ChildLabels(chapter),
            (std::vector<std::string>{"Nødvendig armeringsareal", "Sammendrag av kapasitetskontroll",
                                      "Kapasitetskontroll for moment i underkant",
                                      "Kapasitetskontroll for moment i overkant", "Kapasitetskontroll for skjærkraft",
                                      "Minimumskrav som ikke er oppfylt", "Effektive flensbredder"}));
  const HTREEITEM summary = FindItem("Sammendrag av kapasitetskontroll").GetHandle();
  // The crack and stress checks join at the end; the others stay as they were.
  doc->SetCalcState(0x14E);
  EXPECT_EQ(FindItem("Sammendrag av kapasitetskontroll").GetHandle(), summary);
  std::vector<std::string> labels = ChildLabels(FindItem("Kapasitetskontroll"));
  ASSERT_EQ(labels.size(), 9u);
  EXPECT_EQ(labels[7], "Kapasitetskontroll for riss");
  EXPECT_EQ(labels[8], "Spenningskontroll");
  // Below the minimum bit the whole chapter goes, change view and all.
  CTvxChangeView* capacity = doc->GetCapacityChapter();
  ASSERT_NE(capacity, nullptr);
  doc->SetCalcState(0x6);
  EXPECT_TRUE(FindItem("Kapasitetskontroll").IsEmpty());
  // (the chapter's change view is freed with its items: nothing of it may be read here)
  EXPECT_EQ(doc->GetCapacityChapter(), nullptr);
  // And comes back with the state.
  doc->SetCalcState(0x4E);
  EXPECT_FALSE(FindItem("Kapasitetskontroll").IsEmpty());
}

// A new beam cannot be calculated before it has spans, a cross-section, load
// cases and combinations: the command stays open and says what is missing.
TEST_F(CalcTest, ACalculationThatCannotStartSaysWhy) {
  Start();
  CTvxRudalDoc* doc = NewDocument(1);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->HasInput());
  CBetBjelkeTvxRec* root = doc->GetGirder();
  const UINT expected = root->GetSpans()->GetCount() == 0        ? IDS_BEAM_NO_SPANS
                        : root->GetGeometries()->GetCount() == 0 ? IDS_BEAM_NO_SECTIONS
                        : root->GetLoadCases()->GetCount() == 0  ? IDS_BEAM_NO_LOAD_CASES
                                                                 : IDS_BEAM_NO_COMBINATIONS;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(expected));
  EXPECT_FALSE(doc->ChooseCalculation());
  EXPECT_EQ(boxes.Pending(), 0u);
}

TEST_F(CalcTest, TheDefaultAnnexIsWarnedAboutBeforeTheRun) {
  CTvxRudalApp& app = Start();
  {
    tvxtest::ScriptedMessageBox none;
    ASSERT_NE(app.OpenDocumentFile(ExampleCopy()), nullptr);
  }
  CTvxRudalDoc* doc = Active();
  doc->GetGirder()->SetNationalAnnex(0, 0);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(
      "Advarsel! Beregninger etter default eurokode kan ikke benyttes for å verifisere valgte dimensjoner!");
  EXPECT_TRUE(doc->ChooseCalculation());
}

TEST_F(CalcTest, ResultWarningsHaveTheirTextsOnlyAtIndexZero) {
  const std::pair<UINT, UINT> cases[] = {
      {0x20, 20021},      {0x400, 20022},      {0x800, 20023},      {0x1000, 20024}, {0x8000, 20043}, {0x400000, 20027},
      {0x4000000, 20033}, {0x20000000, 20034}, {0x40000000, 20035}, {0x10, 0},       {0x2000, 0}};
  for (auto [bit, id] : cases) {
    EXPECT_EQ(RcgWarningMessageId(bit, 0), id) << bit;
    EXPECT_EQ(RcgWarningMessageId(bit, 1), 0u) << bit;
  }
}

TEST_F(CalcTest, TheExportNameLosesOnlyTheFileNamesExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/a/bjelke.tvxk", "/home/a/bjelke"},
      {"/home/a.b/bjelke", "/home/a.b/bjelke"},
      {"/home/a.b/bjelke.tvxk", "/home/a.b/bjelke"},
      {"bjelke.1.tvxk", "bjelke.1"},
      {"Dokument1", "Dokument1"},
  };
  for (auto [path, proposal] : cases) EXPECT_EQ(RcgExportProposal(path), proposal) << path;
}

// Answers the save dialog with a path and keeps what it was offered.
class SaveDialog : public ITvxFileDialogService {
 public:
  explicit SaveDialog(std::string answer) : m_answer(std::move(answer)), m_prev(TvxSetFileDialogService(this)) {}
  ~SaveDialog() override { TvxSetFileDialogService(m_prev); }
  bool GetOpenFileName(const std::string&, const std::string&, std::string&) override { return false; }
  bool GetSaveFileName(const std::string&, const std::string& filter, const std::string& suggested,
                       std::string& path) override {
    offeredFilter = filter;
    offeredName = suggested;
    path = m_answer;
    return !m_answer.empty();
  }
  std::string offeredFilter, offeredName;

 private:
  std::string m_answer;
  ITvxFileDialogService* m_prev;
};

TEST_F(CalcTest, TheBendingScheduleIsExportedBesideTheDocumentAndLeavesItAsItWas) {
  CTvxRudalDoc* doc = OpenAndCalculate();
  ASSERT_NE(doc, nullptr);
  const std::string path = doc->GetPathName();
  const std::string title = doc->GetTitle();
  doc->SetModifiedFlag(true);
  const std::filesystem::path target = m_work / "boeyeliste";
  SaveDialog dialog(target.string());
  ASSERT_TRUE(doc->OnBendingSchedule());
  // The name offered is the document's without its extension, the filter
  // the export's; a name typed without the extension gets it.
  EXPECT_EQ(dialog.offeredName, RcgExportProposal(path) + ".qzv");
  EXPECT_NE(dialog.offeredFilter.find(".qzv"), std::string::npos);
  std::ifstream file(target.string() + ".qzv", std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytes.empty());
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  // The document keeps its path, title and unsaved state; the extension is
  // the document's again.
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(doc->GetTitle(), title);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(doc->IsExporting());
  std::string ext;
  m_app->GetFileExtension(ext, true);
  EXPECT_EQ(ext, ".tvxk");
  // Cancel writes nothing.
  SaveDialog cancel("");
  EXPECT_FALSE(doc->OnBendingSchedule());
}

// The first record of the tree of class `name`, or null.
CTvxRecord* FirstOfClass(CTvxRecord* record, const std::string& name) {
  if (!record || name == record->GetRuntimeClass()->m_lpszClassName) return record;
  for (CTvxRecordList* list : record->GetChildLists())
    if (list)
      for (CTvxRecord* child : list->Records())
        if (CTvxRecord* found = FirstOfClass(child, name)) return found;
  return nullptr;
}

// A value no form lets in stops the export as it stops a calculation: the
// limits message naming the value, and no file.
TEST_F(CalcTest, TheBendingScheduleOfADamagedValueIsRefusedWithTheLimitsMessage) {
  CTvxRudalDoc* doc = OpenAndCalculate();
  ASSERT_NE(doc, nullptr);
  CTvxRecord* material = FirstOfClass(doc->GetRootRecord(), "CBMatKBRec");
  ASSERT_NE(material, nullptr);
  *static_cast<float*>(material->GetColumnData(5)) = -30.0f;  // fck
  const std::filesystem::path target = m_work / "skadet";
  SaveDialog dialog(target.string());
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_FALSE(doc->OnBendingSchedule());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text.rfind("Grensene for gyldige verdier er ", 0), 0u) << boxes.Shown()[0].text;
  EXPECT_NE(boxes.Shown()[0].text.find("Verdien -30"), std::string::npos) << boxes.Shown()[0].text;
  EXPECT_TRUE(dialog.offeredName.empty());
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".qzv"));
}

// A stirrup region as a damaged file holds it: a value beyond the stirrup
// form's limits stops the export with the limits message; a region that
// runs backwards (x1 beyond x2, each within the form's limits) would give a
// count below 0, and the export refuses it naming the count. Either way an
// earlier schedule of the name stays as it was.
TEST_F(CalcTest, AStirrupRegionNoMachineCanBendIsNotExported) {
  struct Case {
    const char* what;
    int column;
    float value;
    const char* message;  // the start of the message, then a part of it
    const char* part;
  };
  const Case cases[] = {
      {"x2 of 1e15 mm", 6, 1e15f, "Grensene for gyldige verdier er ", "Bøylearmering: x2"},
      {"a diameter of 4000 mm", 1, 4000.0f, "Grensene for gyldige verdier er ", "Bøylearmering: Ø"},
      {"a cover of 10000 mm", 3, 10000.0f, "Grensene for gyldige verdier er ", "Bøylearmering: c"},
      // (5000 - 50000) / 200 + 1.5 = -223.5, truncated: -223 stirrups.
      {"x1 of 50000 mm beyond x2 of 5000 mm", 5, 50000.0f, "Bøyelisten er ikke skrevet: pos. ",
       "et antall på -223, som ikke kan lages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTvxRudalDoc* doc = OpenAndCalculate();
    ASSERT_NE(doc, nullptr);
    CTvxRecord* stirrups = FirstOfClass(doc->GetRootRecord(), "CKLArmBKBRec");
    ASSERT_NE(stirrups, nullptr);
    *static_cast<float*>(stirrups->GetColumnData(c.column)) = c.value;
    const std::filesystem::path target = m_work / "boeyeliste.qzv";
    std::ofstream(target, std::ios::binary) << "forrige bøyeliste";
    SaveDialog dialog(target.string());
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    EXPECT_FALSE(doc->OnBendingSchedule());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.rfind(c.message, 0), 0u) << boxes.Shown()[0].text;
    EXPECT_NE(boxes.Shown()[0].text.find(c.part), std::string::npos) << boxes.Shown()[0].text;
    std::ifstream file(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()),
              "forrige bøyeliste");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_work), std::filesystem::directory_iterator()), 2)
        << "a file was left beside";
    Stop();
  }
}

// A calculation the input check refuses changes nothing: the document stays
// unmodified (no asterisk in the title, no question at closing), with the
// limits message and the failed run said.
TEST_F(CalcTest, ACalculationRefusedByTheInputCheckLeavesTheDocumentUnmodified) {
  CTvxRudalApp& app = Start();
  {
    tvxtest::ScriptedMessageBox opening;
    ASSERT_TRUE(app.OpenDocumentFile(ExampleCopy()));
  }
  CTvxRudalDoc* doc = Active();
  ASSERT_NE(doc, nullptr);
  CTvxRecord* material = FirstOfClass(doc->GetRootRecord(), "CBMatKBRec");
  ASSERT_NE(material, nullptr);
  *static_cast<float*>(material->GetColumnData(5)) = -30.0f;  // fck, as a damaged file holds it
  ASSERT_FALSE(doc->IsModified());
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect().Expect();
  EXPECT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE));
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_EQ(boxes.Shown()[0].text.rfind("Grensene for gyldige verdier er ", 0), 0u) << boxes.Shown()[0].text;
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetCalcState(), 0);
}

}  // namespace
}  // namespace rcgapp
