// The document dump: a document as JSON, the same document written back from
// that JSON byte for byte, and clear failures for damaged files and JSON.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "framework/records/program_document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"
#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

// Saves small documents of its own record classes to a temporary folder, turns them into JSON and
// back, and compares the result with what went in. SaveSample makes the document that several
// tests start from: AppScope sets the program's ids, DumpDoc brings a root with two lists, and
// DumpItem records fill them. The faulty inputs are made by changing the saved bytes or by writing
// headers and JSON by hand. The record classes stand outside the unnamed namespace, and the tests
// name them in plain strings, so a class and those strings must be renamed together.
class DumpItem : public CTvxRecord {
  TVX_DECLARE_SERIAL(DumpItem)
 public:
  // The third argument is the column id that the JSON shows as "id". The tests look columns up by
  // it, and StorePtr takes the same number, 2, for the pointer.
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddFloatCol(dx, &m_float, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddStringCol(dx, &m_text, 1, 0, 0, nullptr);
    AddPtrCol(dx, &m_ptr, 2, 0);
    AddByteCol(dx, &m_byte, 3, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  float m_float = 0;
  std::string m_text;
  CTvxRecordPtr m_ptr;
  BYTE m_byte = 0;
};
TVX_IMPLEMENT_SERIAL(DumpItem, CTvxRecord, VERSIONABLE_SCHEMA | 510)

class DumpRoot : public CTvxRecord {
  // The root of the sample. Its two number columns have ids 0 and 5, not neighbouring ones, so
  // that the order of the dump can be told from the order of declaration.
  TVX_DECLARE_SERIAL(DumpRoot)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddIntCol(dx, &m_value, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddLongCol(dx, &m_long, 5, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  // Both list fields are null until this has run. The order of the AddChild calls fixes the
  // numbers used in pointer paths: m_pFirst is list 0 and m_pSecond is list 1, so swapping them
  // would turn the expected target "/1/0" into "/0/0".
  void CreateChildLists() override {
    for (auto** list : {&m_pFirst, &m_pSecond}) {
      *list = new CTvxRecordList;
      (*list)->SetOwned(true);
      AddChild(*list);
    }
    CTvxRecord::CreateChildLists();
  }
  int m_value = 0;
  LONG m_long = 0;
  CTvxRecordList* m_pFirst = nullptr;
  CTvxRecordList* m_pSecond = nullptr;
};
TVX_IMPLEMENT_SERIAL(DumpRoot, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// A root whose second column came with data version 600: older files lack it.
class DumpGatedRoot : public CTvxRecord {
  TVX_DECLARE_SERIAL(DumpGatedRoot)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddIntCol(dx, &m_old, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddIntCol(dx, &m_new, 1, 0, 0, nullptr, 0, 0, 0, 0, 0);
  }
  // The base class decides first, and its refusal stands. The bound of 600 here must stay the same
  // as the one in IsColumnStored, since both describe the absence of column 1 from older files.
  bool IsLoadableVersion(DWORD& loadFlags) override {
    if (!CTvxRecord::IsLoadableVersion(loadFlags)) return false;
    if (GetFileVersion() < 600) loadFlags |= 0x2;
    return true;
  }
  // Column 0 is stored in every version. Column 1 depends on the file's version: 599 leaves it
  // out, 600 has it.
  bool IsColumnStored(int column) override { return column != 1 || GetFileVersion() >= 600; }
  int m_old = 0;
  int m_new = 0;
};
TVX_IMPLEMENT_SERIAL(DumpGatedRoot, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {

// Puts a document app of known ids in place for one scope and gives the earlier one back at the
// end. The app is a member, so the pointer handed over is good only as long as this object lives.
class AppScope {
 public:
  AppScope() {
    app.m_nModuleId = 20;
    app.m_nNormId = 2;
    // Data version 624 appears in the file's version word as 1234567890 + 624 = 1234568514, which
    // the header checks and the handwritten headers repeat.
    app.m_nDataVersion = 624;
    app.m_nLanguageId = 1043;
    app.m_strUserId = "OLA";
    previous = TvxSetDocumentApp(&app);
  }
  ~AppScope() { TvxSetDocumentApp(previous); }
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};

class DumpDoc : public CHvnDocument {
 public:
  DumpDoc() {
    auto* root = new DumpRoot;
    // The lists are made before the document gets the root, so that Root() gives a record whose
    // lists can be appended to at once.
    root->CreateChildLists();
    SetRootRecord(root);
  }
  DumpRoot* Root() const { return static_cast<DumpRoot*>(GetRootRecord()); }
};

// The whole file as raw bytes. Binary mode keeps line-end bytes as they are on every platform; a
// file that does not open gives an empty vector.
std::vector<char> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// A saved document: two items in the first list, one in the second; the
// first item points at the second list's item.
std::string SaveSample(const std::filesystem::path& dir) {
  // Declared before the document, so that the app is in place while the document is built and
  // saved, and is taken away only after the document is gone.
  AppScope app;
  DumpDoc doc;
  // EXPECT and not ASSERT here and at the save: a fatal gtest assertion returns without a value,
  // which a function returning a string cannot do.
  EXPECT_TRUE(doc.OnNewDocument());
  // The quotes here, the letters beyond ASCII and the line break below are characters the JSON
  // must escape or carry through unchanged.
  doc.SetContentText("Bjelke \"A\"");
  DumpRoot* root = doc.Root();
  root->m_value = -3;
  root->m_long = 123456;
  auto* a = new DumpItem;
  auto* b = new DumpItem;
  auto* c = new DumpItem;
  root->m_pFirst->Append(a, 0, nullptr);
  root->m_pFirst->Append(b, 0, nullptr);
  root->m_pSecond->Append(c, 0, nullptr);
  a->m_float = 0.1f;
  a->m_text = "æøå";
  // Above 127, so a byte read as a signed value would come back as -6.
  a->m_byte = 250;
  b->m_float = 3.4028235e38f;
  c->m_text = "linje\n2";
  // Stored after the target has its place in the second list. The dump names the target by that
  // place, "/1/0": list 1, record 0, both counted from 0.
  a->StorePtr(c, 2);
  doc.SetCalcState(6);
  const std::string path = (dir / "sample.tvxk").string();
  EXPECT_TRUE(doc.OnSaveDocument(path));
  return path;
}

}  // namespace

TEST(TvxDump, PrintsHeaderAndTreeAsJson) {
  auto dir = tvxtest::MakeTempDir("dump");
  const std::string path = SaveSample(dir);
  std::string json, error;
  ASSERT_TRUE(TvxDumpDocument(path, "DumpRoot", json, error)) << error;
  const tvxjson::Value v = tvxjson::Parse(json);
  const tvxjson::Value& header = v.Member("header", "");
  EXPECT_EQ(header.Member("versionWord", "").AsInt(""), 1234568514);
  EXPECT_EQ(header.Member("dataVersion", "").AsInt(""), 624);
  EXPECT_EQ(header.Member("signature", "").AsString(""), "<This is a KALVX document>");
  EXPECT_EQ(header.Member("module", "").AsInt(""), 20);
  EXPECT_EQ(header.Member("createdBy", "").AsString(""), "OLA");
  EXPECT_EQ(header.Member("content", "").AsString(""), "Bjelke \"A\"");
  EXPECT_EQ(v.Member("calcState", "").AsInt(""), 6);
  const tvxjson::Value& root = v.Member("root", "");
  EXPECT_EQ(root.Member("class", "").AsString(""), "DumpRoot");
  const auto& rootColumns = root.Member("columns", "").items;
  // ASSERT, because the lines below index the two columns; a wrong count must stop the test before
  // that.
  ASSERT_EQ(rootColumns.size(), 2u);
  // In the file's order: 0 and 5 share a bucket, the newer first.
  EXPECT_EQ(rootColumns[0].Member("id", "").AsInt(""), 5);
  EXPECT_EQ(rootColumns[0].Member("value", "").AsInt(""), 123456);
  EXPECT_EQ(rootColumns[1].Member("id", "").AsInt(""), 0);
  EXPECT_EQ(rootColumns[1].Member("value", "").AsInt(""), -3);
  const auto& lists = root.Member("lists", "").items;
  ASSERT_EQ(lists.size(), 2u);
  const auto& first = lists[0].Member("records", "").items;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].Member("class", "").AsString(""), "DumpItem");
  // The checks in the loop run only for columns that are found. The two flags make the test fail
  // if the pointer or the text is missing from the dump altogether.
  bool sawPointer = false, sawText = false;
  for (const auto& col : first[0].Member("columns", "").items) {
    const auto id = col.Member("id", "").AsInt("");
    if (id == 2) {
      sawPointer = true;
      EXPECT_EQ(col.Member("kind", "").AsString(""), "pointer");
      EXPECT_EQ(col.Member("value", "").Member("target", "").AsString(""), "/1/0");
      EXPECT_EQ(col.Member("value", "").Member("index", "").AsInt(""), 0);
    }
    if (id == 1) {
      sawText = true;
      EXPECT_EQ(col.Member("value", "").AsString(""), "æøå");
    }
  }
  EXPECT_TRUE(sawPointer && sawText);
}

TEST(TvxDump, WritingTheJsonBackGivesTheSameBytes) {
  auto dir = tvxtest::MakeTempDir("dump-back");
  const std::string path = SaveSample(dir);
  std::string json, error;
  ASSERT_TRUE(TvxDumpDocument(path, "DumpRoot", json, error)) << error;
  const std::string again = (dir / "again.tvxk").string();
  ASSERT_TRUE(TvxWriteDocument(json, again, error)) << error;
  // Equal bytes mean that the created and saved times also come from the JSON and not from the
  // clock at writing. The sample holds a single pointer, so the order in which several back
  // references were made cannot make the files differ.
  EXPECT_EQ(ReadAll(again), ReadAll(path));
}

// Floats as "%.9g" gives them (a whole number with ".0", so that a reader
// does not take it for an integer); a document never holds one that is not a
// number (the save writes the unset value); the dump written straight to a
// stream is the same text.
TEST(TvxDump, FloatsAreWrittenWithNineDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The texts tell apart what a comparison of numbers would not, such as 0.0 and -0.0. 123456789
  // has no exact float; the nearest is 123456792, which gets ".0", while 1e+09 has an exponent and
  // gets none.
  const Case cases[] = {{0.0f, "0.0"},
                        {-0.0f, "-0.0"},
                        {1.0f, "1.0"},
                        {-8.0f, "-8.0"},
                        {2.5f, "2.5"},
                        {0.1f, "0.100000001"},
                        {-1234.5678f, "-1234.56775"},
                        {123456789.0f, "123456792.0"},
                        {1e9f, "1e+09"},
                        {1.5e-7f, "1.50000005e-07"},
                        {3.4028235e38f, "3.40282347e+38"},
                        // A value that is not a number is never written: the
                        // unset value, which shows as not computed, instead.
                        {std::numeric_limits<float>::quiet_NaN(), "3.40282347e+38"},
                        {inf, "3.40282347e+38"},
                        {-inf, "-3.40282347e+38"}};
  auto dir = tvxtest::MakeTempDir("dump-floats");
  const std::string path = (dir / "floats.tvxk").string();
  {
    // The inner scope ends the document and takes its app away before the file is dumped.
    AppScope app;
    DumpDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    for (const Case& c : cases) {
      auto* item = new DumpItem;
      doc.Root()->m_pFirst->Append(item, 0, nullptr);
      item->m_float = c.value;
    }
    ASSERT_TRUE(doc.OnSaveDocument(path));
  }
  std::string json, error;
  ASSERT_TRUE(TvxDumpDocument(path, "DumpRoot", json, error)) << error;
  // The search goes on from the last value found, so each case meets its own item. This needs the
  // items appended in the order of the cases, and float columns nowhere but in the items, one in
  // each.
  size_t at = 0;
  for (const Case& c : cases) {
    const std::string mark = "\"kind\": \"float\", \"value\": ";
    at = json.find(mark, at);
    ASSERT_NE(at, std::string::npos) << c.text;
    at += mark.size();
    // The value is the last member of its column object, so its text runs up to the next closing
    // brace.
    EXPECT_EQ(json.substr(at, json.find('}', at) - at), c.text);
  }
  std::ostringstream streamed;
  ASSERT_TRUE(TvxDumpDocument(path, "DumpRoot", streamed, error)) << error;
  EXPECT_EQ(streamed.str(), json);
}

TEST(TvxDump, DamagedFilesFailWithAClearMessage) {
  auto dir = tvxtest::MakeTempDir("dump-bad");
  const std::string path = SaveSample(dir);
  const auto bytes = ReadAll(path);
  // Writes the bytes under the given name and returns the path. The stream closes as the lambda
  // returns, so the file is complete before the dump opens it.
  const auto write = [&](const std::string& name, const std::vector<char>& data) {
    const std::string p = (dir / name).string();
    std::ofstream out(p, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return p;
  };
  std::vector<char> notDoc = bytes;
  // The file starts with the 4-byte version word and a length byte, so index 5 is the signature's
  // first character, "<". The length still fits; only the text is wrong.
  notDoc[5] = 'X';  // inside the signature
  std::vector<char> longer = bytes;
  longer.push_back(0);
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {write("short.tvxk", std::vector<char>(bytes.begin(), bytes.end() - 3)), "damaged document: the file ends early"},
      {write("empty.tvxk", {}), "damaged document: the file ends early"},
      {write("notdoc.tvxk", notDoc), "Dette er ikke en KALVX fil."},
      {write("longer.tvxk", longer), "damaged document: data after the record tree"},
      {(dir / "missing.tvxk").string(), "cannot be opened"},
  };
  for (const Case& c : cases) {
    std::string json, error;
    EXPECT_FALSE(TvxDumpDocument(c.path, "DumpRoot", json, error)) << c.path;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::string json, error;
  // The file is the undamaged sample here, so only the class name can be the cause of the failure.
  EXPECT_FALSE(TvxDumpDocument(path, "NoSuchRecord", json, error));
  EXPECT_NE(error.find("unknown root record class"), std::string::npos) << error;
}

TEST(TvxDump, JsonThatDescribesNoDocumentIsRefused) {
  auto dir = tvxtest::MakeTempDir("dump-json");
  // A complete header shared by the cases, so that each failure comes from what follows it.
  const std::string header =
      R"("header": {"versionWord": 1234568514, "signature": "<This is a KALVX document>", "module": 20, "norm": 2,
         "language": 1043, "created": 0, "createdBy": "", "saved": 0, "savedBy": "", "content": ""}, "calcState": 0)";
  struct Case {
    std::string json;
    std::string message;
  };
  const Case cases[] = {
      {"{" + header + R"(, "root": {"class": "Nothing"}})", "unknown record class Nothing"},
      {"{" + header + R"(, "root": {"class": "DumpRoot", "lists": [{"records": [{"class": "DumpItem",
          "columns": [{"id": 2, "value": {"target": "/5/5", "index": 0}}]}]}]}})",
       "pointer to /5/5"},
      {"{" + header + R"(, "root": {"class": "DumpRoot", "columns": [{"id": 9, "value": 1}]}})", "has no column 9"},
      {"{" + header + R"(, "root": {"class": "DumpRoot", "columns": [{"id": 0, "value": 1.5}]}})", "not an integer"},
      {"{" + header + "}", "missing the root record"},
      {"{" + header + R"(, "root": {"class": "DumpRoot"})", "JSON:"},
      {"[1, 2", "JSON:"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(TvxWriteDocument(c.json, (dir / "out.tvxk").string(), error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The module id that picks the root class has the header's width: 16 bits in
// files of version 0, 32 bits in every other.
TEST(TvxDump, ModuleIdOfTheHeaderInBothWidths) {
  auto dir = tvxtest::MakeTempDir("dump-module");
  const auto header = [&](const std::string& name, std::uint32_t word, bool narrow) {
    std::vector<char> b;
    // Appends the low `bytes` bytes of `v`, lowest first: 1043 (0x0413) in two bytes becomes 13
    // 04.
    const auto le = [&](std::uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    le(word, 4);
    const std::string sig = "<This is a KALVX document>";
    // One length byte, 26, stands before the signature, so the module id starts at offset 4 + 1 +
    // 26 = 31 in both widths.
    b.push_back(static_cast<char>(sig.size()));
    b.insert(b.end(), sig.begin(), sig.end());
    // Module, norm and language in the header's order. The norm behind the module shows a wrong
    // width: a narrow 19 and 2 read as one 32-bit number would give 19 + 2 x 65536 = 131091.
    for (std::uint32_t id : {19u, 2u, 1043u}) le(id, narrow ? 2 : 4);
    const std::string p = (dir / name).string();
    std::ofstream out(p, std::ios::binary);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    return p;
  };
  struct Case {
    std::string path;
    int module;
  };
  const Case cases[] = {
      {header("v0.tvxj", 1234567890u, true), 19},
      {header("v623.tvxj", 1234568513u, false), 19},
  };
  for (const Case& c : cases) {
    // Starts at -1, which no case expects, so a call that reports success without setting the id
    // is caught.
    int module = -1;
    ASSERT_TRUE(TvxReadModuleId(c.path, module)) << c.path;
    EXPECT_EQ(module, c.module) << c.path;
  }
  int module = -1;
  EXPECT_FALSE(TvxReadModuleId((dir / "missing.tvxj").string(), module));
}

// Our writer gives 32-bit ids and values, which a file of version 0 does not
// hold: such a header would make a file that reads back wrong.
TEST(TvxDump, JsonOfAVersionZeroDocumentIsNotWritten) {
  auto dir = tvxtest::MakeTempDir("dump-v0");
  const std::string json =
      R"({"header": {"versionWord": 1234567890, "signature": "<This is a KALVX document>", "module": 20, "norm": 2,
         "language": 1043, "created": 0, "createdBy": "", "saved": 0, "savedBy": "", "content": ""},
         "calcState": 0, "root": {"class": "DumpRoot"}})";
  const auto out = dir / "v0.tvxk";
  std::string error;
  EXPECT_FALSE(TvxWriteDocument(json, out.string(), error));
  EXPECT_NE(error.find("version 0"), std::string::npos) << error;
  // A message alone is not enough: no file may remain under the target name.
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Our writer gives every record in its current form; a header of a version
// before a column came makes the reader skip that column, so such a file
// would read back wrong and is not left behind.
TEST(TvxDump, JsonWhoseVersionReadsTheTreeOtherwiseIsNotWritten) {
  auto dir = tvxtest::MakeTempDir("dump-gated");
  const auto json = [](int dataVersion) {
    // The version word is the base number plus the data version, so 599 gives 1234568489. The
    // columns carry no "kind", so the versions that are written also show that the writer can do
    // without it.
    return R"({"header": {"versionWord": )" + std::to_string(1234567890 + dataVersion) +
           R"(, "signature": "<This is a KALVX document>", "module": 20, "norm": 2,
         "language": 1043, "created": 0, "createdBy": "", "saved": 0, "savedBy": "", "content": ""},
         "calcState": 0, "root": {"class": "DumpGatedRoot", "columns": [{"id": 0, "value": 7}, {"id": 1, "value": 9}]}})";
  };
  struct Case {
    int dataVersion;
    bool written;
  };
  // 599 and 600 lie on either side of the bound in DumpGatedRoot. At 599 the value 9 of column 1
  // would be lost in reading; from 600 on both values come back.
  const Case cases[] = {{599, false}, {600, true}, {624, true}};
  for (const Case& c : cases) {
    const auto out = dir / ("v" + std::to_string(c.dataVersion) + ".tvxk");
    std::string error;
    EXPECT_EQ(TvxWriteDocument(json(c.dataVersion), out.string(), error), c.written) << c.dataVersion << error;
    EXPECT_EQ(std::filesystem::exists(out), c.written) << c.dataVersion;
    if (!c.written) {
      EXPECT_NE(error.find("read back"), std::string::npos) << error;
    }
  }
}

// A header that lacks a field or holds a wrong one is refused before any file
// is made.
TEST(TvxDump, JsonWithABadHeaderLeavesNoFile) {
  auto dir = tvxtest::MakeTempDir("dump-badheader");
  // The sound remainder of the document, joined to each header below, which leaves the header as
  // the only fault.
  const std::string rest = R"("calcState": 0, "root": {"class": "DumpRoot"}})";
  // In turn: "norm" is missing, "created" is negative, and "content" is missing.
  const std::string cases[] = {
      R"({"header": {"versionWord": 1234568514, "signature": "<This is a KALVX document>", "module": 20,
         "language": 1043, "created": 0, "createdBy": "", "saved": 0, "savedBy": "", "content": ""}, )",
      R"({"header": {"versionWord": 1234568514, "signature": "<This is a KALVX document>", "module": 20, "norm": 2,
         "language": 1043, "created": -1, "createdBy": "", "saved": 0, "savedBy": "", "content": ""}, )",
      R"({"header": {"versionWord": 1234568514, "signature": "<This is a KALVX document>", "module": 20, "norm": 2,
         "language": 1043, "created": 0, "createdBy": "", "saved": 0, "savedBy": ""}, )",
  };
  for (const std::string& header : cases) {
    // The cases share one path. This works because none of them may leave a file; one left behind
    // would fail the later cases too.
    const auto out = dir / "bad.tvxk";
    std::string error;
    EXPECT_FALSE(TvxWriteDocument(header + rest, out.string(), error)) << header;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(out)) << header;
  }
}
