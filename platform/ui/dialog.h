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
inline constexpr DWORD UDS_WRAP = 0x0001;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;

// Button messages and check states (BS_3STATE and BS_AUTO3STATE boxes have
// the third, indeterminate state).
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;
inline constexpr DWORD BS_3STATE = 0x5;
inline constexpr DWORD BS_AUTO3STATE = 0x6;
inline constexpr DWORD BS_USERBUTTON = 0x8;
inline constexpr DWORD BS_OWNERDRAW = 0xB;

// Combo-box and list-box messages. Texts go in as UTF-8 (lParam a const
// char*) and come out into a std::string (lParam a std::string*); indexes
// start at 0, CB_ERR and LB_ERR (-1) answer a missing item or selection.
// CB_FINDSTRINGEXACT and LB_FINDSTRINGEXACT search from the item after
// wParam (-1: from the start), without regard to case, and wrap around.
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT LB_ERR = -1;
// The control id of a combo box's edit part.
inline constexpr int TVX_COMBO_EDIT_ID = 1001;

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
  // Check boxes and radio buttons: BST_UNCHECKED, BST_CHECKED, and for
  // three-state boxes BST_INDETERMINATE.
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
  // Owner-drawn buttons: the pictures of the states up, down, focused and
  // disabled from the icon resources named by the caption followed by "U",
  // "D", "F" and "X" (".xpm"); false without the "U" picture.
  bool AutoLoadPictures();
  // A combo box's edit part (class "Edit", id TVX_COMBO_EDIT_ID, a child of
  // the box), null for a drop-down list or any other control.
  CControlWnd* GetEditPart() const { return m_pEditPart.get(); }
  // Sends a notification code to the parent as WM_COMMAND (id, code), with
  // the control's window in lParam.
  void Notify(UINT code);

 protected:
  // Edits answer WM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and the EM_
  // messages of window.h (EM_GETSEL: low word start, high word end;
  // EM_REPLACESEL: lParam a UTF-8 text); buttons BM_GETCHECK and BM_SETCHECK;
  // combo and list boxes their CB_ and LB_ messages above.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The edit part of a combo box over the box's own line edit.
  CControlWnd(CControlWnd* combo, QWidget* lineEdit);
  LRESULT EditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
  LRESULT ChoiceMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
  std::unique_ptr<CControlWnd> m_pEditPart;
  bool m_bSettingSelection = false;
  // Win32's default range runs from 100 at the bottom to 0 at the top.
  int m_nLower = 100, m_nUpper = 0, m_nPos = 0;
  CWnd* m_pBuddy = nullptr;
};

class CDialog;

// Dialog data exchange: values between the dialog's members and its controls
// (to the controls when loading, back when saving and validating).
class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, bool saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  // The control a value is exchanged with next (the one Fail names).
  CWnd* PrepareCtrl(int id);
  // A value that does not do: the focus goes to the control prepared last and
  // the exchange ends with CUserException.
  [[noreturn]] void Fail();

  CDialog* m_pDlgWnd;
  bool m_bSaveAndValidate;
  CWnd* m_pLastControl = nullptr;
};

// Gives a window (a form view) the dialogs' font, so that dialog units mean
// the same in it.
void TvxSetDialogFont(CWnd& wnd);
// What a window built from a dialog template does with its controls, as
// Win32 does for dialogs, form views and dialog bars alike: radio groups
// by WS_GROUP, a static text's "&" marks the mnemonic of the control after
// it ("&&" shows one ampersand), the template's tab order.
void TvxLinkTemplateControls(CWnd& owner, const std::vector<std::unique_ptr<CControlWnd>>& controls);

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

  // Loads the controls from the members (UpdateData(false)).
  virtual bool OnInitDialog();
  // Saves and validates the controls into the members, then ends with IDOK;
  // a failed exchange leaves the dialog open.
  virtual void OnOK();
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  // Runs DoDataExchange in one direction; false when a value failed.
  bool UpdateData(bool saveAndValidate = true);
  virtual void DoDataExchange(CDataExchange* /*exchange*/) {}

  // The button's command as a click would send it.
  void PressButton(int id);
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  CControlWnd* GetControl(int id) const;
  // Centres the window over a window (null: its parent), else the screen.
  void CenterWindow(CWnd* over = nullptr);
  // Lets the user resize and maximise the dialog, never below its template's
  // size, and places it over the whole of a window (null: where it is). The
  // dialog lays out its controls on WM_SIZE.
  void AllowResize(CWnd* fillOver = nullptr);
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
  // The window DoModal and Create show: the template's (a property sheet
  // builds its own).
  virtual bool BuildWindow(CWnd* parent) { return BuildFromTemplate(parent); }
  // The empty dialog window with its caption and size in pixels.
  void BuildFrame(CWnd* parent, const std::string& caption, int cx, int cy);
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

// The colour dialog. Tests install their own answers.
class ITvxColourDialogService {
 public:
  virtual ~ITvxColourDialogService() = default;
  // Starts at the colour and gives the chosen one; false when the user cancels.
  virtual bool ChooseColour(CWnd* owner, COLORREF& colour) = 0;
};
// Installs the service (null: the Qt colour dialog). Answers the previous one.
ITvxColourDialogService* TvxSetColourDialogService(ITvxColourDialogService* service);
ITvxColourDialogService& TvxColourDialogs();
