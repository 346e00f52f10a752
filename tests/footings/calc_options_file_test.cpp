// The calculation options read from files of older versions: the columns each
// version stored, the mode made from the design choice for files before it was
// stored, and a record newer than the program refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/program_document.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "programs/footings/model/calc_options.h"
#include "tests/support/scripted_message_box.h"

namespace {

using Bytes = std::vector<BYTE>;

class AppScope {
 public:
  AppScope() {
    app.m_nModuleId = 25;
    app.m_nNormId = 2;
    app.m_nDataVersion = 624;
    previous = TvxSetDocumentApp(&app);
  }
  ~AppScope() { TvxSetDocumentApp(previous); }
  AppScope(const AppScope&) = delete;
  AppScope& operator=(const AppScope&) = delete;
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};

// The stored columns (id and value) as 32-bit values in the record's map
// order, as the writer goes through them, then the null tag of the back
// references.
Bytes Stored(const std::vector<std::pair<int, std::int32_t>>& values) {
  CRarovaBerRec layout;
  Bytes b;
  for (WORD id : layout.GetRecordInfo()->GetMapOrder())
    for (const auto& [column, v] : values)
      if (column == id)
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
  b.push_back(0);
  b.push_back(0);
  return b;
}

void Load(CRarovaBerRec& options, const Bytes& bytes, int version) {
  CTvxDocument doc;
  doc.SetFileVersion(version);
  options.SetDocument(&doc);
  // A refused record throws: the options must not keep the document that goes with this scope.
  struct Detach {
    CRarovaBerRec& record;
    ~Detach() { record.SetDocument(nullptr); }
  } detach{options};
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  options.Serialize(ar);
}

}  // namespace

TEST(CalcOptionsFile, OlderFilesReadTheColumnsTheyStoredAndMakeTheMode) {
  AppScope app;
  // A column a file did not store takes its described default, TRUE.
  constexpr int kDefault = 1;
  const struct {
    const char* name;
    int version;
    std::vector<std::pair<int, std::int32_t>> stored;
    int options[7];
    int mode;
  } cases[] = {
      // Before 520: columns 0, 2, 3, 5, 6; design on is "Beregne" (0).
      {"510 designing",
       510,
       {{0, 1}, {2, 1}, {3, 0}, {5, 0}, {6, 0}},
       {1, kDefault, 1, 0, kDefault, 0, 0},
       GEO_MODE_DESIGN},
      // Design off is "Kontrollere" (1).
      {"510 checking",
       510,
       {{0, 0}, {2, 0}, {3, 1}, {5, 0}, {6, 1}},
       {0, kDefault, 0, 1, kDefault, 0, 1},
       GEO_MODE_CHECK},
      // From 520 the mode is stored; bearing and crack still take their defaults.
      {"600",
       600,
       {{0, 1}, {2, 0}, {3, 1}, {5, 0}, {6, 0}, {7, GEO_MODE_STATICS_ONLY}},
       {1, kDefault, 0, 1, kDefault, 0, 0},
       GEO_MODE_STATICS_ONLY},
      // From 604 every column.
      {"624",
       624,
       {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {7, GEO_MODE_CHECK}},
       {0, 0, 1, 0, 0, 0, 1},
       GEO_MODE_CHECK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRarovaBerRec options;
    for (int& option : options.m_options) option = 0;
    options.m_mode = -1;
    Load(options, Stored(c.stored), c.version);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(options.m_options[i], c.options[i]) << "column " << i;
    EXPECT_EQ(options.m_mode, c.mode);
  }
}

TEST(CalcOptionsFile, ARecordNewerThanTheProgramIsRefused) {
  AppScope app;
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();  // the framework's word on a newer file
  CRarovaBerRec options;
  EXPECT_THROW(Load(options, Stored({{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 0}, {6, 1}, {7, 0}}), 625),
               CArchiveException);
}
