#pragma once
// Headless sectlab documents for the model tests: the program's module and
// data version, a document built for an element type, and the save and open
// road through a file (of an older data version when asked).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/records/program_document.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/support/scripted_message_box.h"

namespace secttest {

// The program's identity while a test runs.
class SectApp : public CTvxDocumentApp {
 public:
  SectApp();
  ~SectApp() override;
  SectApp(const SectApp&) = delete;
  SectApp& operator=(const SectApp&) = delete;

 private:
  CTvxDocumentApp* m_previous;
};

class SectDocument : public CHvnDocument {
 public:
  ~SectDocument() override;
  CKolmiru1TvxRec* Root() { return CKolmiru1TvxRec::FromObject(GetRootRecord()); }
};

class SectTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // A new document of the element type under the Norwegian annex.
  std::unique_ptr<SectDocument> NewDocument(int model, int annex = 1);
  // Saves `doc` (as a file of `version` when given); the path.
  std::string SaveAs(SectDocument& doc, int version);
  // Saves `doc` (as a file of `version` when given) and opens it again.
  std::unique_ptr<SectDocument> SaveAndOpen(SectDocument& doc, int version = 0);

  SectApp m_app;
  std::filesystem::path m_dir;
  int m_files = 0;
};

}  // namespace secttest
