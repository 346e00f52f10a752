#pragma once
// The bars and stirrups the user enters for the section: the longitudinal
// bars of a face as a list of layers (254 first face, 255 second face, 256
// the ring of a circular column, 260 the T-beam's flange) and the stirrups as
// a list of one record (258). One list class per element kind; they differ in
// their clipboard format and in the lists that travel with a copy, which are
// always read from the document's own section, so that copying any face
// copies the element's whole set.
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/stirrup.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"

class CKolmiru1TvxRec;
class CHvnPrintFile;

// A face list holds at most this many layers, so that a paste cannot make
// thousands of them.
inline constexpr int kSectMaxLayers = 50;

// The grid of one bar list: diameter, bars per bundle, cover and either the
// spacing (slabs and walls) or the count of bars.
class CBTArmSB1Info : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTArmSB1Info)
 public:
  enum ViewColumn { vcDiameter = 0, vcCover = 1, vcSpacing = 2, vcCount = 3, vcBundle = 4 };
  // Binds the list `listId` of the root's section engine; nothing for other ids.
  void AttachBarList(int listId, int model, CKolmiru1TvxRec* root);
  // Whether the layout shows the spacing (else the count).
  static bool ShowsSpacing(int listId, int model);
};

// The grid of the stirrups: diameter, cover and spacing of the list's one record.
class CBTArmBB1Info : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTArmBB1Info)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

class CBTArmSB1List : public CBTArmStrekk {
  TVX_DECLARE_SERIAL(CBTArmSB1List)
 public:
  CBTArmSB1List() { SetMaxCount(kSectMaxLayers); }

  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  int GetCalcState() override { return 1; }

  // The list's clipboard format; empty for the base.
  virtual const char* GetClipboardFormat() const { return ""; }
  // The table of the section's list `listId` in the report, titled by list
  // and element type; the first face waits for the second to print beside
  // it (the single wall's one face prints at once).
  static void PrintTable(int listId, int model, CHvnPrintFile& file, CBTArmSB1Info& info);

  // The bar lists a copy carries, in order, and whether the stirrups follow.
  virtual std::vector<int> GetCopiedLists() const { return {}; }
  virtual bool CopiesStirrups() const { return false; }
};

#define SECT_BAR_LIST_CLASS(cls, format, stirrups, ...)                        \
  class cls : public CBTArmSB1List {                                           \
    TVX_DECLARE_SERIAL(cls)                                                    \
   public:                                                                     \
    const char* GetClipboardFormat() const override { return format; }         \
    std::vector<int> GetCopiedLists() const override { return {__VA_ARGS__}; } \
    bool CopiesStirrups() const override { return stirrups; }                  \
  };

SECT_BAR_LIST_CLASS(CBTArmDekkeList, "HVNW2 Kolmir StrekkArmering Dekke", false, 254, 255)
SECT_BAR_LIST_CLASS(CBTArmBjelkeList, "HVNW2 Kolmir StrekkArmering Bjelke", true, 254, 255)
SECT_BAR_LIST_CLASS(CBTArmRSoylList, "HVNW2 Kolmir StrekkArmering Rekt Soyle", true, 254, 255)
SECT_BAR_LIST_CLASS(CBTArmSSoylList, "HVNW2 Kolmir StrekkArmering Sirk Soyle", true, BET_LIST_PROVIDED_ALL_ROUND)
SECT_BAR_LIST_CLASS(CBTArmFlensList, "HVNW2 Kolmir StrekkArmering Flens", false, 260)
SECT_BAR_LIST_CLASS(CBTArmDVeggList, "HVNW Kolmir Strekkarmering Dobbel Vegg", false, 254, 255)
SECT_BAR_LIST_CLASS(CBTArmEVeggList, "HVNW Kolmir Strekkarmering Enkel Vegg", false, 254)

// The provided stirrups of the section (one record).
class CBTArmBB1List : public CBTArmBoyleRec {
  TVX_DECLARE_SERIAL(CBTArmBB1List)
 public:
  CBTArmBB1List() { SetMaxCount(1); }
  int GetCalcState() override { return 1; }
  // The stirrups as a key/value group of the report.
  void PrintGroup(int model, CHvnPrintFile& file);
};

// The entered bars and stirrups of a section as they stood before a design
// replaced them. A design runs while the undo list records nothing; this
// item, kept as the design's undo action, puts the rows back through the
// lists' own operations, so that the designed rows are recorded for redo.
class CSectEnteredBarsItem : public CTvxUndoItem {
  TVX_DECLARE_DYNAMIC(CSectEnteredBarsItem)
 public:
  // Copies the rows of the section's bar and stirrup lists.
  explicit CSectEnteredBarsItem(CKolmiru1TvxRec& root);
  void Undo() override;
  const CRuntimeClass* GetRecordClass() const override;
  std::vector<const CObject*> GetNamedObjects() const override;
  void Forget(const CObject* gone) override;

 private:
  struct Saved {
    CTvxRecordList* list;
    std::vector<std::unique_ptr<CTvxRecord>> rows;
  };
  std::vector<Saved> m_lists;
};
