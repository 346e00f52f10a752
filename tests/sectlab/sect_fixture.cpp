/*
 * Gives each test an installed program identity, a temporary directory and documents that can be
 * built, saved and reopened. The application object must be in place before a document is made and
 * outlive it, which holds for documents local to a test body because the fixture owns the
 * application. Saving numbers its files, so one test can save repeatedly without overwriting, and
 * reopening goes through the same save.
 */
#include "tests/sectlab/sect_fixture.h"

#include <cstdint>
#include <fstream>

#include "framework/records/record_archive.h"
#include "tests/support/test_env.h"

void tvx_strings_sectlab_link();

namespace secttest {

// Keeps the application it replaces, so that the destructor can put it back.
SectApp::SectApp() : m_previous(TvxSetDocumentApp(this)) {
  m_nModuleId = SECT_MODULE_ID;
  m_nNormId = SECT_NORM_ID;
  m_nDataVersion = SECT_DATA_VERSION;
  tvx_strings_sectlab_link();
}

SectApp::~SectApp() { TvxSetDocumentApp(m_previous); }

// The root is released here, under the closing mode, while the base document still exists.
SectDocument::~SectDocument() {
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  SetRootRecord(nullptr);
}

void SectTest::SetUp() { m_dir = tvxtest::MakeTempDir("sectlab"); }

std::unique_ptr<SectDocument> SectTest::NewDocument(int model, int annex) {
  auto doc = std::make_unique<SectDocument>();
  EXPECT_TRUE(doc->OnNewDocument());
  SectNewDocument(*doc, model, annex);
  return doc;
}

std::string SectTest::SaveAs(SectDocument& doc, int version) {
  const std::string path = (m_dir / ("doc" + std::to_string(++m_files) + ".tvx")).string();
  if (version) {
    doc.SetFileVersion(version);
    CTvxOlderFormatScope older;
    EXPECT_TRUE(doc.OnSaveDocument(path));
    // The version word (the first four bytes) names that version too.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const auto word = static_cast<std::uint32_t>(version + TVX_FILE_VERSION_BASE);
    // Low byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    const char bytes[4] = {static_cast<char>(word & 0xFF), static_cast<char>((word >> 8) & 0xFF),
                           static_cast<char>((word >> 16) & 0xFF), static_cast<char>((word >> 24) & 0xFF)};
    // Opening for both in and out does not truncate, so just these four bytes are replaced.
    file.write(bytes, 4);
  } else {
    EXPECT_TRUE(doc.OnSaveDocument(path));
  }
  return path;
}

std::unique_ptr<SectDocument> SectTest::SaveAndOpen(SectDocument& doc, int version) {
  const std::string path = SaveAs(doc, version);
  auto opened = std::make_unique<SectDocument>();
  auto* root = new CKolmiru1TvxRec;
  opened->SetRootRecord(root);
  // The root and its child lists are set up before the file is read into the document.
  root->CreateChildLists();
  EXPECT_TRUE(opened->OnOpenDocument(path)) << path;
  return opened;
}

}  // namespace secttest
