// The ends of what the forms take, typed into each model as File New makes
// it and into each example (its loads, bars and combinations too): every
// field and grid column a user can change (each named by the program's
// input-name tables) set alone to its form's lower end and then to its upper
// end, and a few seeded draws of several at once, each at one of its ends. Each document is calculated, calculated
// again, saved, opened again and calculated once more. After each step the input check takes the whole tree (a value a
// run stores that the next check refuses is the run's fault), and whatever a run refuses it says by the form and field,
// never as "felt N av <class>".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <cstdint>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/input_limits.h"
#include "framework/records/input_names.h"
#include "framework/records/record_list.h"
#include "framework/shell/doc_template.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "tests/footings_app/app_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/form_input_names.h"
#include "tests/support/scripted_message_box.h"

namespace {

// A value a form lets the user change: the record by its place in the tree
// of the document as it opens, and the ends the form takes.
struct Changeable {
  size_t record = 0;
  std::string recordClass;
  int column = -1;
  double lower = 0, upper = 0;
  std::string name;
};

// The form's ends of a cell: a list's least and largest choice, else the
// field's limits, and on a side the field leaves open, the check's.
bool FormEnds(const CTvxDataCell& cell, const std::vector<int>& choices, double& lower, double& upper) {
  if (!cell.m_pRecord || !TvxInputLimitsOf(cell.m_pRecord, cell.m_nColumn, lower, upper)) return false;
  const CTvxColInfo* info = cell.m_pRecord->GetColInfo(cell.m_nColumn);
  if (!info) return false;
  if (!choices.empty() && tvxtest::formlimits::IsWhole(*info)) {
    lower = *std::min_element(choices.begin(), choices.end());
    upper = *std::max_element(choices.begin(), choices.end());
    return true;
  }
  TvxFormLimitOf(*info, false, lower);
  TvxFormLimitOf(*info, true, upper);
  return true;
}

// Every value the forms of the frame's tree let the user change, each once.
std::vector<Changeable> ChangeablesOf(C3WaySplitterFrame& frame, CTvxRecord& root) {
  std::vector<Changeable> out;
  std::set<std::pair<CTvxRecord*, int>> seen;
  tvxtest::ForEachTreeView(frame, [&](const std::string&, CView& view) {
    const std::vector<CTvxRecord*> records = RecordsOf(root);
    tvxtest::ForEachChangeableCell(view, [&](const CTvxDataCell& cell, const std::vector<int>& choices) {
      Changeable c;
      if (!FormEnds(cell, choices, c.lower, c.upper)) return;
      if (!seen.insert({cell.m_pRecord, cell.m_nColumn}).second) return;
      const auto place = std::find(records.begin(), records.end(), cell.m_pRecord);
      if (place == records.end()) return;
      c.record = static_cast<size_t>(place - records.begin());
      c.recordClass = cell.m_pRecord->GetRuntimeClass()->m_lpszClassName;
      c.column = cell.m_nColumn;
      c.name = TvxInputNameOf(*cell.m_pRecord, cell.m_nColumn);
      out.push_back(c);
    });
  });
  return out;
}

// The value typed into the record as its field stores it.
void Type(CTvxRecord& record, int column, double value) {
  const CTvxColInfo* info = record.GetColInfo(column);
  constexpr DWORD typed = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
  // A column stored with the opposite sign takes the user's sign from a field.
  if (info->GetFlags() & TVX_CF_NEGATED) value = -value;
  switch (info->GetType()) {
    case TVX_COL_BYTE: record.SetByte(static_cast<BYTE>(value), typed, nullptr, column); break;
    case TVX_COL_INT: record.SetInt(static_cast<int>(value), typed, nullptr, column); break;
    case TVX_COL_LONG: record.SetLong(static_cast<LONG>(value), typed, nullptr, column); break;
    case TVX_COL_FLOAT: record.SetFloat(static_cast<float>(value), typed, nullptr, column); break;
    case TVX_COL_DOUBLE: record.SetDouble(value, typed, nullptr, column); break;
    default: break;
  }
}

// What a step came to: a box that names a value by class and column, or a
// value of the tree the input check refuses; "" when neither.
std::string Verdict(const std::vector<std::string>& shown, CTvxRecord* root) {
  static const std::regex unnamed("felt -?[0-9]+ av ");
  for (const std::string& text : shown)
    if (std::regex_search(text, unnamed)) return "said: " + text;
  if (const TvxLimitsFault fault = TvxFindValueOutsideLimits(root)) return "stored: " + TvxLimitsFaultText(fault);
  return "";
}

// A document the values are typed into: a model as File New makes it, or
// an example.
struct Origin {
  const char* label;
  int model;
  const char* example;  // null for a new document
};

class TypedRuns : public FootingsAppTest {
 protected:
  CTvxHemsyWinDoc& Make(const Origin& start) {
    if (!start.example) return NewFromChooser(start.model);
    const std::filesystem::path path = m_work / start.example;
    std::filesystem::copy_file(std::filesystem::path(TVX_EXAMPLES_DIR) / start.example, path,
                               std::filesystem::copy_options::overwrite_existing);
    auto* doc = DynamicDowncast<CTvxHemsyWinDoc>(m_app->OpenDocumentFile(path.string()));
    if (!doc) throw std::runtime_error(std::string("the example did not open: ") + start.example);
    return *doc;
  }

  // F9 with the design mode chosen, every box answered by its default.
  void Calculate(CTvxHemsyWinDoc& doc, std::vector<std::string>& shown) {
    tvxtest::AnyMessageBox boxes;
    tvxtest::DialogScript options([](CDialog& d) {
      if (CControlWnd* design = d.GetControl(IDC_FOOTINGS_MODE_DESIGN); design && design->IsWindowEnabled()) {
        for (UINT other : {IDC_FOOTINGS_MODE_CHECK, IDC_FOOTINGS_MODE_STATICS})
          if (CControlWnd* b = d.GetControl(static_cast<int>(other))) b->SetCheck(BST_UNCHECKED);
        design->SetCheck(BST_CHECKED);
        design->Click();
      }
      d.PressButton(IDOK);
      return d.GetResult();
    });
    doc.OnCalculate();
    shown = boxes.shown;
  }

  // The document with the values typed, through its runs, the save and the
  // reopening; the first fault as "step: fault", else "".
  std::string RunWith(const Origin& start, const std::vector<Changeable>& cells,
                      const std::vector<std::pair<size_t, double>>& typed) {
    CTvxHemsyWinDoc* doc = &Make(start);
    std::vector<std::string> shown;
    {
      tvxtest::AnyMessageBox boxes;
      for (const auto& [index, value] : typed) {
        const Changeable& c = cells[index];
        // A kind typed before may have replaced a record; the place then
        // holds another, which is left alone.
        const std::vector<CTvxRecord*> records = RecordsOf(*doc->GetRootRecord());
        if (c.record >= records.size() || c.recordClass != records[c.record]->GetRuntimeClass()->m_lpszClassName)
          continue;
        Type(*records[c.record], c.column, value);
      }
      shown = boxes.shown;
    }
    std::string fault = Verdict(shown, doc->GetRootRecord());
    if (!fault.empty()) return "typed: " + fault;
    for (const char* step : {"calculated", "calculated again"}) {
      Calculate(*doc, shown);
      if (fault = Verdict(shown, doc->GetRootRecord()); !fault.empty()) return std::string(step) + ": " + fault;
    }
    const std::string path = (m_work / "extreme.tvxp").string();
    if (!doc->OnSaveDocument(path)) return "not saved";
    TvxCloseDocument(*doc);
    {
      tvxtest::AnyMessageBox boxes;
      doc = DynamicDowncast<CTvxHemsyWinDoc>(m_app->OpenDocumentFile(path));
      shown = boxes.shown;
    }
    if (!doc) return "not opened";
    fault = Verdict(shown, doc->GetRootRecord());
    if (fault.empty()) {
      Calculate(*doc, shown);
      fault = Verdict(shown, doc->GetRootRecord());
      if (!fault.empty()) fault = "reopened and calculated: " + fault;
    } else {
      fault = "reopened: " + fault;
    }
    doc->SetModifiedFlag(false);
    TvxCloseDocument(*doc);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fault;
  }
};

class ExtremeValues : public TypedRuns, public testing::WithParamInterface<Origin> {};

std::string Described(const Changeable& c, double value) {
  return c.name + " (" + c.recordClass + " column " + std::to_string(c.column) + ") = " + std::to_string(value);
}

TEST_P(ExtremeValues, EachFieldAtTheEndsOfItsFormCalculatesSavesAndReopens) {
  const Origin& start = GetParam();
  Start();
  const auto cellsOf = [&](const Origin& origin) {
    CTvxHemsyWinDoc& doc = Make(origin);
    std::vector<Changeable> found = ChangeablesOf(*Frame(), *doc.GetRootRecord());
    doc.SetModifiedFlag(false);
    TvxCloseDocument(doc);
    return found;
  };
  const std::vector<Changeable> cells = cellsOf(start);
  ASSERT_GT(cells.size(), 10u);
  // An example's fields that a new document of its model shows too (its
  // material, soil, geometry and general bar data) are typed at their ends
  // there; the example types its loads, bars and combinations alone.
  std::set<std::pair<std::string, int>> shownNew;
  if (start.example)
    for (const Changeable& c : cellsOf({start.label, start.model, nullptr})) shownNew.insert({c.name, c.column});
  int typedAlone = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_FALSE(cells[i].name.empty()) << Described(cells[i], 0);
    if (shownNew.count({cells[i].name, cells[i].column})) continue;
    ++typedAlone;
    for (const double end : {cells[i].lower, cells[i].upper})
      EXPECT_EQ(RunWith(start, cells, {{i, end}}), "") << Described(cells[i], end);
  }
  EXPECT_GT(typedAlone, 5);
  // Several values at once, each at an end, drawn from a seed per document.
  std::mt19937 rng(static_cast<uint32_t>(9600 + start.model + (start.example ? 10 : 0)));
  for (int draw = 0; draw < 12; ++draw) {
    std::vector<std::pair<size_t, double>> typed;
    std::string what;
    for (int n = 0; n < 4; ++n) {
      const size_t i = rng() % cells.size();
      const double end = rng() % 2 ? cells[i].upper : cells[i].lower;
      typed.emplace_back(i, end);
      what += Described(cells[i], end) + "; ";
    }
    EXPECT_EQ(RunWith(start, cells, typed), "") << what;
  }
}

// A wall whose slab is no wider than the top bars' cover at both ends: the
// design refuses it by the fields, and stores no layer of no length.
TEST_F(TypedRuns, AWallSlabTooNarrowForItsBarsEndCoversIsRefusedByName) {
  Start();
  CTvxHemsyWinDoc& doc = NewFromChooser(GEO_MODEL_WALL);
  std::vector<Changeable> cells = ChangeablesOf(*Frame(), *doc.GetRootRecord());
  const std::vector<CTvxRecord*> records = RecordsOf(*doc.GetRootRecord());
  // B 1000 as made; a thick slab and a thin stem put the top face in tension.
  for (const auto& [name, value] : {std::pair<std::string, double>{"Generelle armeringsdata: cOS", 500},
                                    {"Geometri: t", 1000},
                                    {"Geometri: c", 60}}) {
    const auto c = std::find_if(cells.begin(), cells.end(), [&](const Changeable& x) { return x.name == name; });
    ASSERT_NE(c, cells.end()) << name;
    Type(*records[c->record], c->column, value);
  }
  std::vector<std::string> shown;
  Calculate(doc, shown);
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "Dimensjonering: sålens bredde B gir ikke plass til armering med overdekningen cUS eller cOS "
                      "(Generelle armeringsdata) i begge ender. Øk B eller reduser overdekningen."),
            shown.end());
  EXPECT_EQ(Verdict(shown, doc.GetRootRecord()), "");
  doc.SetModifiedFlag(false);
}

// A bar layer's start typed beyond its end would leave it no length, and an
// end typed beyond the longest layer too long a one: each refused by the
// length's limits message, the layer as it was; an end within moves it.
TEST_F(TypedRuns, ABarLayersEndTypedPastTheOtherIsRefusedByTheLengthsLimits) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  CLArmSGeoRec* layer = FirstRecordOf<CLArmSGeoRec>(*doc.GetRootRecord());
  ASSERT_NE(layer, nullptr);
  const float start = layer->m_start, end = layer->m_end;
  ASSERT_GT(end - start, 1000.0f);
  constexpr DWORD typed = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
  const struct {
    int column;
    float value;
    const char* said;
  } cases[] = {
      {CLArmSGeoRec::colStart, end + 10,
       "Verdien 0 i Armering i underkant bredderetningen: X3 ligger utenfor grensene."},
      {CLArmSGeoRec::colEnd, start + 50,
       "Verdien 50 i Armering i underkant bredderetningen: X3 ligger utenfor grensene."},
      {CLArmSGeoRec::colEnd, start + 20000,
       "Verdien 20000 i Armering i underkant bredderetningen: X3 ligger utenfor grensene."},
  };
  for (const auto& c : cases) {
    tvxtest::AnyMessageBox boxes;
    EXPECT_FALSE(layer->SetFloat(c.value, typed, nullptr, c.column)) << c.said;
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], std::string("Grensene for gyldige verdier er 100 og 15000.\n") + c.said);
    EXPECT_EQ(layer->m_start, start);
    EXPECT_EQ(layer->m_end, end);
  }
  tvxtest::AnyMessageBox boxes;
  EXPECT_TRUE(layer->SetFloat(start + 500, typed, nullptr, CLArmSGeoRec::colEnd));
  EXPECT_EQ(layer->m_length, 500.0f);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(TvxFindValueOutsideLimits(doc.GetRootRecord()));
  doc.SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(Documents, ExtremeValues,
                         testing::Values(Origin{"NewWall", GEO_MODEL_WALL, nullptr},
                                         Origin{"NewPad", GEO_MODEL_PAD, nullptr},
                                         Origin{"NewStrip", GEO_MODEL_STRIP, nullptr},
                                         Origin{"Stottemur", GEO_MODEL_WALL, "footings-stottemur.tvxp"},
                                         Origin{"Fundament", GEO_MODEL_PAD, "footings-fundament.tvxp"},
                                         Origin{"Stripefundament", GEO_MODEL_STRIP, "footings-stripefundament.tvxp"}),
                         [](const testing::TestParamInfo<Origin>& info) { return std::string(info.param.label); });

}  // namespace
