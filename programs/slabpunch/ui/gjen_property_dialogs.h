#pragma once
// The property dialogs of the slab editor's objects: the loaded area, one
// slab edge, and one or several openings. Their fields store only on OK,
// inside one undo action "Egenskaper..."; a refused value keeps the dialog
// open, and what OK stored before it stays stored and undoable.
#include <string>
#include <utility>
#include <vector>

#include "framework/shell/tvx_dialog.h"
#include "programs/slabpunch/model/result_infos.h"

class CTvxGjennomKjor;

inline constexpr UINT IDD_GJEN_OPENING_PROPERTIES = 111;
inline constexpr UINT IDD_GJEN_EDGE_PROPERTIES = 112;
inline constexpr UINT IDD_GJEN_AREA_PROPERTIES = 113;
// The edge's coordinate field.
inline constexpr int IDC_GJEN_EDGE_COORDINATE = 1288;
// The opening dialog's fields.
inline constexpr int IDC_GJEN_OPENING_FORM = 1260;
inline constexpr int IDC_GJEN_OPENING_HEIGHT = 1268;
inline constexpr int IDC_GJEN_OPENING_WIDTH = 1272;
inline constexpr int IDC_GJEN_OPENING_DIAMETER = 1276;
inline constexpr int IDC_GJEN_OPENING_X = 1280;
inline constexpr int IDC_GJEN_OPENING_Z = 1284;

// What the three dialogs share: the document, the store on OK, the enabling.
class CGjenPropertyDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CGjenPropertyDialog)
 public:
  CGjenPropertyDialog(UINT templateId, CWnd* parent);
  void SetDocument(CTvxDocument* document) { m_pDocument = document; }
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void Bind() = 0;
  // h and b for a rectangle, d for a circle, by the form list's choice.
  virtual void UpdateEnabling() {}
  virtual int FormControl() const { return 0; }
  // The fields whose typed values a new form must not overwrite.
  virtual std::vector<int> SizeControls() const { return {}; }
  // Stores the form list before the other fields; false when refused.
  bool StoreFormFirst();
  // Whether the presentation is this dialog's own.
  virtual bool OwnsInfo(const CTvxSpreadInfo*) const { return false; }
  void EnableBySelectedForm(int formId, int heightId, int widthId, int diameterId);
  void FillForms(int id, UINT firstText);
  CTvxGjennomKjor* Run() const;

  CTvxDocument* m_pDocument = nullptr;
};

class CGjenLastflateProp : public CGjenPropertyDialog {
  TVX_DECLARE_DYNAMIC(CGjenLastflateProp)
 public:
  explicit CGjenLastflateProp(CWnd* parent = nullptr);

 protected:
  void Bind() override;
  void UpdateEnabling() override;
  int FormControl() const override;
  std::vector<int> SizeControls() const override;
  bool OwnsInfo(const CTvxSpreadInfo* info) const override;

 private:
  CTvxSpreadInfo m_info;
};

class CGjenPlatekantProp : public CGjenPropertyDialog {
  TVX_DECLARE_DYNAMIC(CGjenPlatekantProp)
 public:
  explicit CGjenPlatekantProp(int edgeKind, CWnd* parent = nullptr);

 protected:
  void Bind() override;

 private:
  int m_nEdge;
  CStatGjenPlateInfo m_info;
};

class CGjenUtsparProp : public CGjenPropertyDialog {
  TVX_DECLARE_DYNAMIC(CGjenUtsparProp)
 public:
  CGjenUtsparProp(int row, bool several, CWnd* parent = nullptr);

 protected:
  void Bind() override;
  void UpdateEnabling() override;
  int FormControl() const override;
  std::vector<int> SizeControls() const override;
  bool OwnsInfo(const CTvxSpreadInfo* info) const override;

 private:
  int m_nRow;
  bool m_bSeveral;
  CTvxSpreadInfo m_info;
};

// Installs the three dialogs for the slab figure (at the program's start).
void GjenInstallPropertyDialogs();
