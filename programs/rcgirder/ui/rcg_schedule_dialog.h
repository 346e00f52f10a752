#pragma once
// The bending-schedule settings: how stirrups, main bars and hairpins are
// shaped in the schedule, the limit between a main-bar end and a hairpin,
// the width over which slab bars are counted, and the steel grade of each
// group, kept in the root's settings record; the user may store the
// choices as the defaults of new documents.
#include <string>

#include "beam/statics_ui/beam_dialogs_props.h"

class CTvxDocument;

class CBoyeListeKonvDial : public CBeamPropertyDialog {
  TVX_DECLARE_DYNAMIC(CBoyeListeKonvDial)
 public:
  CBoyeListeKonvDial(CTvxRecord* settings, bool slab, CWnd* parent = nullptr);
  void InitControls() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

  // "Hent standard": the columns' initial values into the controls.
  void OnFetchDefaults();
  // "Sett standard": the controls' values become the columns' initial
  // values, kept in the user's settings for new documents.
  void OnStoreDefaults();

 protected:
  void AfterStore() override;

 private:
  int CheckedKind(int first, int count) const;
  void CheckKind(int first, int count, int kind);
  std::string GradeText(int comboId) const;
  void ShowGrade(int comboId, const std::string& grade);
  bool m_bSlab;
};

// The export's settings dialog for a document (its slab variant for the
// slab model); true on OK.
bool RcgRunScheduleDialog(CTvxDocument& doc, bool slab);
