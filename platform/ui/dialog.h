#pragma once
// Dialogs built from dialog templates, their standard controls, the file
// dialogs, and the hooks through which tests answer modal dialogs without a
// user.
#include <string>
#include <vector>

#include "platform/core/services.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"

// Up-down control styles.
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;

// A standard control of a dialog by its Win32 window class, with the style
// bits of its template: "Button" (push, check, three-state, radio, group
// box, owner-draw), "Edit", "Static" (texts, frames, rectangles, icons),
// "ComboBox", "ListBox", "msctls_updown32", "SysTreeView32", "RICHEDIT",
// "msctls_trackbar32"; any other class is an empty panel for the program to
// subclass (the spreadsheet control's place).
class CControlWnd : public CWnd {
  TVX_DECLARE_DYNAMIC(CControlWnd)
 public:
  // Makes the Qt widget of the control inside the parent window.
  CControlWnd(CWnd* parent, const TvxDialogControl& control);

  void SetWindowText(const std::string& text) override;
  std::string GetWindowText() const override;
  // Check boxes and radio buttons: 0 clear, 1 checked.
  int GetCheck() const;
  void SetCheck(int check);
  // Combo and list boxes.
  int AddString(const std::string& text);
  int GetCurSel() const;
  void SetCurSel(int index);
  int GetCount() const;
  // Up-down controls: range and position (SetPos sends nothing), and the
  // buddy window (with UDS_AUTOBUDDY the control made before it). A click on
  // an arrow (or Step) sends UDN_DELTAPOS to the parent; unless the answer
  // refuses the step, the position moves within the range, a buddy with
  // UDS_SETBUDDYINT shows it, and WM_VSCROLL (SB_THUMBPOSITION, position)
  // follows, then WM_VSCROLL (SB_ENDSCROLL).
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  int SetPos32(int pos);
  int GetPos32() const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const { return m_pBuddy; }
  // One arrow's step: +1 the up arrow, -1 the down arrow.
  void Step(int delta);
  // What a click on a button does: WM_COMMAND (id, BN_CLICKED) to the parent.
  void Click();
  // Sends a notification code to the parent as WM_COMMAND (id, code), with
  // the control's window in lParam.
  void Notify(UINT code);

 protected:
  // Edits answer WM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and the EM_
  // messages of window.h (EM_GETSEL: low word start, high word end;
  // EM_REPLACESEL: lParam a UTF-8 text).
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool m_bSettingSelection = false;
  int m_nLower = 0, m_nUpper = 100, m_nPos = 0;
  CWnd* m_pBuddy = nullptr;
};

// Runs modal dialogs instead of the user (tests). The script gets the dialog
// after its initialisation and answers the dialog's result; it may type into
// controls and press buttons (CDialog::PressButton) meanwhile.
class ITvxDialogScript {
 public:
  virtual ~ITvxDialogScript() = default;
  virtual int RunModal(class CDialog& dialog) = 0;
};
// Installs the script (null: real modal dialogs). Answers the previous one.
ITvxDialogScript* TvxSetDialogScript(ITvxDialogScript* script);
ITvxDialogScript* TvxGetDialogScript();

class CDialog : public CWnd {
  TVX_DECLARE_DYNAMIC(CDialog)
 public:
  CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Shows the dialog modally (or hands it to the installed script) and
  // answers IDOK, IDCANCEL or what EndDialog was given; -1 when the template
  // is missing.
  virtual int DoModal();
  // Creates the dialog modeless and shows it; false when the template is missing.
  virtual bool Create(CWnd* parent = nullptr);
  // Ends a modal dialog with the result (a modeless one keeps its window).
  void EndDialog(int result);
  int GetResult() const { return m_nResult; }
  bool IsModal() const { return m_bModal; }

  virtual bool OnInitDialog() { return true; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  // The button's command as a click would send it.
  void PressButton(int id);
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  CControlWnd* GetControl(int id) const;
  // Centres the window over a window (null: its parent), else the screen.
  void CenterWindow(CWnd* over = nullptr);
  UINT GetTemplateId() const { return m_nTemplateId; }
  // Once EndDialog ran, focus changes no longer commit controls.
  bool SendsFocusMessages() const override { return !m_bEnded && CWnd::SendsFocusMessages(); }
  const TvxDialogTemplate* GetTemplate() const { return m_pTemplate; }
  // The texts that do not fit their controls in the dialog font ("id: text"),
  // empty when every text fits.
  std::vector<std::string> FindCutTexts() const;

 protected:
  // Builds the window and its controls from the template; false without one.
  bool BuildFromTemplate(CWnd* parent);
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Radio groups by WS_GROUP, static texts' mnemonics, the tab order.
  void LinkControls();
  UINT m_nTemplateId;
  const TvxDialogTemplate* m_pTemplate = nullptr;
  int m_nResult = 0;
  bool m_bModal = false;
  bool m_bEnded = false;
  std::vector<std::unique_ptr<CControlWnd>> m_controls;
};

// File dialogs. Tests install their own answers.
class ITvxFileDialogService {
 public:
  virtual ~ITvxFileDialogService() = default;
  // `filter` as "Name (*.ext)"; false when the user cancels.
  virtual bool GetOpenFileName(const std::string& title, const std::string& filter, std::string& path) = 0;
  virtual bool GetSaveFileName(const std::string& title, const std::string& filter, const std::string& suggested,
                               std::string& path) = 0;
};
// Installs the service (null: the Qt file dialogs). Answers the previous one.
ITvxFileDialogService* TvxSetFileDialogService(ITvxFileDialogService* service);
ITvxFileDialogService& TvxFileDialogs();
