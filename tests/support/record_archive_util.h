#pragma once
// Writing a record tree the way a document does, and a scoped data version,
// for tests that read models back from their stored form.
#include <vector>

#include "framework/records/document.h"
#include "framework/records/page_layout.h"
#include "framework/records/record.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

namespace tvxtest {

// Sets the program's data version for one test and puts it back afterwards.
struct DataVersionScope {
  explicit DataVersionScope(int version) : previous(TvxDocumentApp().m_nDataVersion) {
    TvxDocumentApp().m_nDataVersion = version;
  }
  ~DataVersionScope() { TvxDocumentApp().m_nDataVersion = previous; }
  DataVersionScope(const DataVersionScope&) = delete;
  DataVersionScope& operator=(const DataVersionScope&) = delete;
  int previous;
};

// The bytes of a root record serialized in place, as the document writes it.
inline std::vector<BYTE> StoreRecordTree(CTvxRecord& root, CTvxDocument& doc) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    root.Serialize(ar);
    ar.Close();
  }
  return file.GetBytes();
}

// Reads a stored tree into a new root of class Root and puts it in the
// document's place as an open does: read while opening, the old root closed,
// then the root's open hook.
template <class Root>
Root* ReloadRecordTree(CTvxDocument& doc, const std::vector<BYTE>& bytes) {
  auto* fresh = new Root;
  fresh->SetDocument(&doc);
  {
    CTvxDocumentModeScope opening(TVX_MODE_OPENING);
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    fresh->Serialize(ar);
  }
  {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(fresh);
  }
  {
    CTvxDocumentModeScope opening(TVX_MODE_OPENING);
    fresh->OnOpenDocument("");
  }
  return fresh;
}

}  // namespace tvxtest
