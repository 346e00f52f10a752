// The record clipboard payload: any bytes pasted into a list of records with
// a column of every kind (and one the records lack), in both paste modes.
#include <string>

#include "framework/records/clipboard_payload.h"
#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "tests/fuzz/fuzz_support.h"

// Pastes the input into a list of three rows, once per paste mode, with document, rows and column
// layout built afresh each time. The owner supplies the list and makes the rows, and the rows bind
// their columns 0 to 5 to members. No result is checked, so a run passes when both pastes end
// without a crash.
class FuzzRow : public CTvxRecord {
  TVX_DECLARE_SERIAL(FuzzRow)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    AddByteCol(dx, &m_byte, 0, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddIntCol(dx, &m_int, 1, 0x6, 0, nullptr, 0, -1000, 1000, 0, 0);
    AddFloatCol(dx, &m_float, 2, 0, 0, nullptr, 0, 0, 0, 0, 0);
    AddStringCol(dx, &m_text, 3, 0, 0, nullptr);
    AddPtrCol(dx, &m_ptr, 4, 0);
    AddBoolCol(dx, &m_bool, 5, 0, 0, 0);
  }
  BYTE m_byte = 0;
  int m_int = 0;
  float m_float = 0;
  std::string m_text;
  CTvxRecordPtr m_ptr;
  int m_bool = 0;
};
TVX_IMPLEMENT_SERIAL(FuzzRow, CTvxRecord, VERSIONABLE_SCHEMA | 510)

class FuzzOwner : public CTvxRecord {
  TVX_DECLARE_SERIAL(FuzzOwner)
 public:
  void CreateChildLists() override {
    m_pRows = new CTvxRecordList;
    m_pRows->SetOwned(true);
    AddChild(m_pRows);
    CTvxRecord::CreateChildLists();
  }
  CTvxRecord* CreateRecord(CTvxRecordList*, int, int) override { return new FuzzRow; }
  CTvxRecordList* m_pRows = nullptr;
};
TVX_IMPLEMENT_SERIAL(FuzzOwner, CTvxRecord, VERSIONABLE_SCHEMA | 510)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvxfuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (TvxPasteMode mode : {TVX_PASTE_REPLACE_ALL, TVX_PASTE_OVERWRITE}) {
    CTvxDocument doc;
    auto* owner = new FuzzOwner;
    doc.SetRootRecord(owner);
    // Sets m_pRows, which is null until then; the appends and the column layout below need it.
    owner->CreateChildLists();
    for (int i = 0; i < 3; ++i) owner->m_pRows->Append(nullptr, 0, nullptr);
    CTvxSpreadInfo info;
    info.SetMainSource(owner->m_pRows);
    // Positions 0 to 5 map to the row columns of the same number, so position 4 and position 6
    // below both name m_ptr.
    for (int column = 0; column < 6; ++column) info.SetColumn(column, column);
    info.SetColumn(6, 4, -2, owner->m_pRows);  // the pointer as an index into the list
    info.SetColumn(7, 99);                     // a column the rows lack
    TvxPastePayload(data, size, info, mode);
    // Declared after doc, so it is in force while the root is taken out and ends before doc is
    // destroyed.
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  return 0;
}
