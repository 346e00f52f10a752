#pragma once
// The record tree in a document file: records with their column values and
// back references, child lists in place, record lists with their records,
// pointer values and the version gates of older and newer files. The
// Serialize members of the record classes are defined beside these helpers.
#include "platform/core/types.h"

class CArchive;
class CTvxDataSource;
class CTvxRecord;

// Load flags that the version gates hand out.
enum TvxLoadFlags : DWORD {
  TVX_LOAD_16BIT = 0x1,           // bool and int values, list fields and indexes in 16 bits
  TVX_LOAD_COLUMN_STORED = 0x2,   // ask IsColumnStored per column
  TVX_LOAD_AFTER_COLUMN = 0x4,    // call AfterColumnRead after each column
  TVX_LOAD_CHILD_UPDATE = 0x40,   // call OnChildUpdate in the update walk
  TVX_LOAD_SHIFT_COLUMN = 0x100,  // shift the column ids of back references
};

// Asks the source whether its stored form can be read, giving its load
// flags. A refusal throws the archive's bad-schema exception, after telling
// the user when the file is newer than the program.
void TvxVersionGate(CTvxDataSource* source, DWORD& loadFlags);

// While one lives, records are written as a file of their document's data
// version holds them, whatever the program's own version: the columns and
// child lists that version did not have are left out, so that the version
// gates of the reader find what they expect. Documents of older versions are
// made with it (of versions whose values are 32 bits wide).
class CTvxOlderFormatScope {
 public:
  CTvxOlderFormatScope();
  ~CTvxOlderFormatScope();
  CTvxOlderFormatScope(const CTvxOlderFormatScope&) = delete;
  CTvxOlderFormatScope& operator=(const CTvxOlderFormatScope&) = delete;
  static bool IsActive();

 private:
  bool m_bPrevious;
};

// A record that goes away while a tree is being read (the archive deletes a
// record whose reading failed after its base part was read) leaves every list
// of the running reads, so that nothing deletes or links it again.
void TvxForgetRecordOfLoad(CTvxRecord* record);
