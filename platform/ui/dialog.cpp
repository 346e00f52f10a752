#include "platform/ui/dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

TVX_IMPLEMENT_DYNAMIC(CControlWnd, CWnd)
TVX_IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {
ITvxDialogScript* g_pDialogScript = nullptr;
ITvxFileDialogService* g_pFileDialogs = nullptr;

// The dialog's Qt window: Escape, the close box and the mouse reach the
// dialog object as the window messages a dialog gets.
class TvxQDialog : public QDialog {
 public:
  TvxQDialog(CDialog* owner, QWidget* parent) : QDialog(parent), m_pOwner(owner) {}
  void reject() override {
    if (m_pOwner) m_pOwner->SendMessage(WM_COMMAND, IDCANCEL, 0);
  }
  void ForgetOwner() { m_pOwner = nullptr; }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (m_pOwner) {
      const WPARAM keys = (e->modifiers() & Qt::ControlModifier) ? MK_CONTROL : 0;
      const LPARAM pos = (static_cast<LPARAM>(e->position().y()) << 16) | (static_cast<LPARAM>(e->position().x()) & 0xFFFF);
      if (e->button() == Qt::LeftButton) m_pOwner->SendMessage(WM_LBUTTONDBLCLK, keys, pos);
      if (e->button() == Qt::RightButton) m_pOwner->SendMessage(WM_RBUTTONDBLCLK, keys, pos);
    }
    QDialog::mouseDoubleClickEvent(e);
  }

 private:
  CDialog* m_pOwner;
};

class QtFileDialogs : public ITvxFileDialogService {
 public:
  bool GetOpenFileName(const std::string& title, const std::string& filter, std::string& path) override {
    const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(title),
                                                   QString(), QString::fromStdString(filter));
    if (f.isEmpty()) return false;
    path = f.toStdString();
    return true;
  }
  bool GetSaveFileName(const std::string& title, const std::string& filter, const std::string& suggested,
                       std::string& path) override {
    const QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString::fromStdString(title),
                                                   QString::fromStdString(suggested), QString::fromStdString(filter));
    if (f.isEmpty()) return false;
    path = f.toStdString();
    return true;
  }
};

std::string ClassKey(const std::string& name) {
  std::string k;
  for (char c : name) k.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  return k;
}

// A Win32 mnemonic '&' is Qt's too; a static text shows it as a mnemonic
// only when it is a label, so plain statics keep "&&" as one '&'.
QString ControlText(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

ITvxDialogScript* TvxSetDialogScript(ITvxDialogScript* script) {
  ITvxDialogScript* previous = g_pDialogScript;
  g_pDialogScript = script;
  return previous;
}
ITvxDialogScript* TvxGetDialogScript() { return g_pDialogScript; }

ITvxFileDialogService* TvxSetFileDialogService(ITvxFileDialogService* service) {
  ITvxFileDialogService* previous = g_pFileDialogs;
  g_pFileDialogs = service;
  return previous;
}

ITvxFileDialogService& TvxFileDialogs() {
  static QtFileDialogs qt;
  return g_pFileDialogs ? *g_pFileDialogs : qt;
}

// ---- controls

CControlWnd::CControlWnd(CWnd* parent, const TvxDialogControl& c) {
  QWidget* host = parent ? parent->GetWidget() : nullptr;
  const std::string kind = ClassKey(c.className);
  QWidget* w = nullptr;
  if (kind == "button") {
    const DWORD type = c.style & BS_TYPEMASK;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
      w = new QCheckBox(ControlText(c.text), host);
    } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
      w = new QRadioButton(ControlText(c.text), host);
    } else if (type == BS_GROUPBOX) {
      w = new QGroupBox(ControlText(c.text), host);
    } else {
      auto* b = new QPushButton(ControlText(c.text), host);
      b->setDefault(type == BS_DEFPUSHBUTTON);
      b->setAutoDefault(false);
      w = b;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      QObject::connect(b, &QAbstractButton::clicked, [this]() { Click(); });
  } else if (kind == "edit") {
    if (c.style & ES_MULTILINE) {
      auto* e = new QPlainTextEdit(ControlText(c.text), host);
      e->setReadOnly(c.style & ES_READONLY);
      w = e;
    } else {
      auto* e = new QLineEdit(ControlText(c.text), host);
      e->setReadOnly(c.style & ES_READONLY);
      if (c.style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
      w = e;
    }
  } else if (kind == "combobox") {
    w = new QComboBox(host);
  } else if (kind == "listbox") {
    w = new QListWidget(host);
  } else {
    // Static texts and any class the layer does not draw itself.
    auto* l = new QLabel(ControlText(c.text), host);
    const DWORD align = c.style & 0x3;
    l->setAlignment(align == SS_CENTER ? Qt::AlignHCenter : align == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
    l->setWordWrap(true);
    w = l;
  }
  w->setGeometry(TvxDialogUnitsToPixelsX(c.x), TvxDialogUnitsToPixelsY(c.y), TvxDialogUnitsToPixelsX(c.cx),
                 TvxDialogUnitsToPixelsY(c.cy));
  w->setEnabled(!(c.style & WS_DISABLED));
  Attach(w, c.className, c.style, c.id);
  SetParent(parent);
  if (!(c.style & WS_VISIBLE)) w->hide();
}

void CControlWnd::SetWindowText(const std::string& text) {
  QWidget* w = GetWidget();
  const QString t = QString::fromStdString(text);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
  else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(t);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
  else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(t);
}

std::string CControlWnd::GetWindowText() const {
  QWidget* w = GetWidget();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText().toStdString();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return {};
}

int CControlWnd::GetCheck() const {
  auto* b = qobject_cast<QAbstractButton*>(GetWidget());
  return b && b->isChecked() ? 1 : 0;
}

void CControlWnd::SetCheck(int check) {
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) {
    b->setCheckable(true);
    b->setChecked(check != 0);
  }
}

int CControlWnd::AddString(const std::string& text) {
  if (auto* c = qobject_cast<QComboBox*>(GetWidget())) {
    c->addItem(QString::fromStdString(text));
    return c->count() - 1;
  }
  if (auto* l = qobject_cast<QListWidget*>(GetWidget())) {
    l->addItem(QString::fromStdString(text));
    return l->count() - 1;
  }
  return -1;
}

int CControlWnd::GetCurSel() const {
  if (auto* c = qobject_cast<QComboBox*>(GetWidget())) return c->currentIndex();
  if (auto* l = qobject_cast<QListWidget*>(GetWidget())) return l->currentRow();
  return -1;
}

void CControlWnd::SetCurSel(int index) {
  if (auto* c = qobject_cast<QComboBox*>(GetWidget())) c->setCurrentIndex(index);
  if (auto* l = qobject_cast<QListWidget*>(GetWidget())) l->setCurrentRow(index);
}

int CControlWnd::GetCount() const {
  if (auto* c = qobject_cast<QComboBox*>(GetWidget())) return c->count();
  if (auto* l = qobject_cast<QListWidget*>(GetWidget())) return l->count();
  return 0;
}

void CControlWnd::Click() {
  if (GetParent()) GetParent()->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()) | (BN_CLICKED << 16), 0);
}

// ---- dialogs

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nTemplateId(templateId) { SetParent(parent); }

CDialog::~CDialog() {
  m_controls.clear();
  if (auto* d = dynamic_cast<TvxQDialog*>(GetWidget())) d->ForgetOwner();
}

bool CDialog::BuildFromTemplate(CWnd* parent) {
  m_pTemplate = TvxFindDialogTemplate(m_nTemplateId);
  if (!m_pTemplate) return false;
  if (parent) SetParent(parent);
  QWidget* host = GetParent() ? GetParent()->GetWidget() : nullptr;
  auto* dlg = new TvxQDialog(this, host);
  dlg->setWindowTitle(QString::fromStdString(m_pTemplate->caption));
  dlg->setFixedSize(TvxDialogUnitsToPixelsX(m_pTemplate->cx), TvxDialogUnitsToPixelsY(m_pTemplate->cy));
  Attach(dlg, "#32770", WS_BORDER, static_cast<int>(m_nTemplateId));
  for (const auto& c : m_pTemplate->controls) m_controls.push_back(std::make_unique<CControlWnd>(this, c));
  m_bEnded = false;
  m_nResult = 0;
  return true;
}

int CDialog::DoModal() {
  if (!BuildFromTemplate(GetParent())) return -1;
  m_bModal = true;
  SendMessage(WM_INITDIALOG, 0, 0);
  OnInitDialog();
  int result = 0;
  if (g_pDialogScript) {
    result = g_pDialogScript->RunModal(*this);
  } else {
    auto* dlg = static_cast<QDialog*>(GetWidget());
    if (!m_bEnded) dlg->exec();
    result = m_nResult;
  }
  m_bModal = false;
  m_controls.clear();
  DestroyWindow();
  return result;
}

bool CDialog::Create(CWnd* parent) {
  if (!BuildFromTemplate(parent)) return false;
  m_bModal = false;
  SendMessage(WM_INITDIALOG, 0, 0);
  OnInitDialog();
  if (GetWidget()) {
    static_cast<QDialog*>(GetWidget())->setModal(false);
    GetWidget()->show();
  }
  return true;
}

void CDialog::EndDialog(int result) {
  m_nResult = result;
  m_bEnded = true;
  if (m_bModal) {
    if (auto* dlg = qobject_cast<QDialog*>(GetWidget()); dlg && dlg->isVisible()) dlg->done(result);
  }
}

void CDialog::PressButton(int id) { SendMessage(WM_COMMAND, static_cast<WPARAM>(id) | (BN_CLICKED << 16), 0); }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const UINT id = static_cast<UINT>(wParam & 0xFFFF);
    if (DispatchOwnCommand(id)) return 0;
    if (id == IDOK) {
      OnOK();
      return 0;
    }
    if (id == IDCANCEL) {
      OnCancel();
      return 0;
    }
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
  if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(int id) const {
  CWnd* c = GetDlgItem(id);
  return c ? c->GetWindowText() : std::string();
}

CControlWnd* CDialog::GetControl(int id) const { return DynamicDowncast<CControlWnd>(GetDlgItem(id)); }

void CDialog::CenterWindow() {
  QWidget* w = GetWidget();
  if (!w) return;
  QRect area;
  if (GetParent() && GetParent()->GetWidget()) area = GetParent()->GetWidget()->frameGeometry();
  else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
  if (area.isEmpty()) return;
  w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}
