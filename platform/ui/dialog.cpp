#include "platform/ui/dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QWindow>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QFrame>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QSlider>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTreeView>
#include <QTreeWidget>

#include "platform/ui/spread_sheet.h"
#include "platform/core/exceptions.h"
#include "platform/core/gdi_types.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/handler_guard.h"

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
    TvxGuardHandler([this] {
      if (m_pOwner) m_pOwner->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
  }
  void ForgetOwner() { m_pOwner = nullptr; }
  // A template places its controls itself, without a layout: its size is the
  // template's. A property sheet's tabs size themselves to their pages by it.
  QSize sizeHint() const override { return layout() ? QDialog::sizeHint() : minimumSize(); }

 protected:
  // Enter in a dialog without a default button is OK, as on Win32.
  void keyPressEvent(QKeyEvent* e) override {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && m_pOwner && !e->modifiers() && !HasDefaultButton()) {
      TvxGuardHandler([this] { m_pOwner->SendMessage(WM_COMMAND, IDOK, 0); });
      return;
    }
    QDialog::keyPressEvent(e);
  }

 private:
  bool HasDefaultButton() const {
    for (QPushButton* b : findChildren<QPushButton*>())
      if (b->isDefault() && b->isVisible() && b->isEnabled()) return true;
    return false;
  }
  CDialog* m_pOwner;
};

// Qt's file model writes its dates in the system's locale (English where
// none is set): the file dialog shows them in Norwegian, as the rest.
class TvxNorwegianFileDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files && role == Qt::DisplayRole && index.column() == 3) {
      const QDateTime modified = files->lastModified(mapToSource(index));
      if (modified.isValid())
        return QLocale(QLocale::NorwegianBokmal, QLocale::Norway).toString(modified, QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Qt's own file dialog (never the desktop's, whose texts and questions are
// not the program's); it asks in the program's language before a save
// replaces a file (its labels come from qt_texts).
class TvxQFileDialog : public QFileDialog {
 public:
  TvxQFileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
      : QFileDialog(parent, caption, directory, filter) {
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new TvxNorwegianFileDates(this));
    // The date column holds a whole date and time.
    if (auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"))) {
      const int width = tree->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00")) +
                        2 * tree->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
      if (tree->header()->sectionSize(3) < width) tree->header()->resizeSection(3, width);
    }
  }

 protected:
  void accept() override {
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptSave && !files.isEmpty() && QFileInfo(files.first()).isFile()) {
      const QString question =
          QString("%1 finnes allerede.\nVil du erstatte den?").arg(QFileInfo(files.first()).fileName());
      if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
          QMessageBox::Yes)
        return;
    }
    QFileDialog::accept();
  }
};

class QtFileDialogs : public ITvxFileDialogService {
 public:
  bool GetOpenFileName(const std::string& title, const std::string& filter, std::string& path) override {
    return Run(QFileDialog::AcceptOpen, title, filter, std::string(), path);
  }
  bool GetSaveFileName(const std::string& title, const std::string& filter, const std::string& suggested,
                       std::string& path) override {
    return Run(QFileDialog::AcceptSave, title, filter, suggested, path);
  }

 private:
  static bool Run(QFileDialog::AcceptMode mode, const std::string& title, const std::string& filter,
                  const std::string& suggested, std::string& path) {
    TvxQFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title), QString(),
                          QString::fromStdString(filter));
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!suggested.empty()) dialog.selectFile(QString::fromStdString(suggested));
    int result = QDialog::Rejected;
    {
      CTvxModalScope modal;
      result = dialog.exec();
    }
    const QStringList files = dialog.selectedFiles();
    if (result != QDialog::Accepted || files.isEmpty() || files.first().isEmpty()) return false;
    path = files.first().toStdString();
    return true;
  }
};

// A combo box that tells its parent when its list opens and closes, and of
// the user's choice in Win32's order: CBN_SELCHANGE, CBN_SELENDOK, then
// CBN_CLOSEUP when the choice closed the list.
class TvxQComboBox : public QComboBox {
 public:
  TvxQComboBox(CControlWnd* owner, QWidget* parent)
      : QComboBox(parent), m_pOwner(owner), m_ownerAlive(owner->GetAliveFlag()) {
    QObject::connect(this, &QComboBox::activated, TvxGuardedSlot([this]() {
                       m_pOwner->Notify(CBN_SELCHANGE);
                       m_pOwner->Notify(CBN_SELENDOK);
                       if (m_bCloseUpPending) SendCloseUp();
                     }));
  }
  void showPopup() override {
    m_pOwner->Notify(CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    // Qt hides the list before it reports the chosen item; the close-up
    // waits for that report, or for the event loop when nothing was chosen.
    m_bCloseUpPending = true;
    const int generation = ++m_nGeneration;
    // The control may be gone by then (or already, while its widget waits
    // to be deleted and a disabled parent hides the list): its flag, taken
    // while it lived, tells.
    std::weak_ptr<bool> alive = m_ownerAlive;
    QTimer::singleShot(0, this, [this, generation, alive]() {
      const std::shared_ptr<bool> owner = alive.lock();
      if (owner && *owner && m_bCloseUpPending && generation == m_nGeneration) SendCloseUp();
    });
  }

 private:
  void SendCloseUp() {
    m_bCloseUpPending = false;
    m_pOwner->Notify(CBN_CLOSEUP);
  }
  CControlWnd* m_pOwner;
  std::weak_ptr<bool> m_ownerAlive;
  bool m_bCloseUpPending = false;
  int m_nGeneration = 0;
};

// A group box whose mnemonic moves the focus to the first control after it
// in the template (the controls it frames are not its Qt children). It is
// drawn as on Win32: an etched frame whose top line runs through the middle
// of the title. Qt's styles draw that line below the title, where templates
// made for Win32 place their first control.
class TvxQGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  QWidget* buddy = nullptr;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Shortcut && buddy) {
      buddy->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
    return QGroupBox::event(e);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFontMetrics fm(font());
    const QRect frame = rect().adjusted(0, fm.height() / 2, -2, -2);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) return;
    QStyleOption option;
    option.initFrom(this);
    const int flags =
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine |
        (style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    // The title on a gap in the line, a character in from the left.
    const int gap = fm.averageCharWidth() / 2;
    QRect text = fm.boundingRect(QRect(0, 0, width(), fm.height()), flags, title());
    text.moveTo(fm.averageCharWidth() + gap, 0);
    text.setRight(std::min(text.right(), width() - 1 - fm.averageCharWidth()));
    p.fillRect(text.adjusted(-gap, 0, gap, 0), palette().brush(backgroundRole()));
    style()->drawItemText(&p, text, flags, palette(), isEnabled(), title(), QPalette::WindowText);
  }
};

// Check boxes step as on Win32: unchecked, checked, then (three-state boxes)
// indeterminate.
class TvxQCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {
    const Qt::CheckState s = checkState();
    if (s == Qt::Unchecked)
      setCheckState(Qt::Checked);
    else if (s == Qt::Checked && isTristate())
      setCheckState(Qt::PartiallyChecked);
    else
      setCheckState(Qt::Unchecked);
  }
};

std::string ClassKey(const std::string& name) {
  std::string k;
  for (char c : name) k.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  return k;
}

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

namespace {
ITvxColourDialogService* g_pColourDialogs = nullptr;

class QtColourDialog : public ITvxColourDialogService {
 public:
  bool ChooseColour(CWnd* owner, COLORREF& colour) override {
    const QColor start(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    CTvxModalScope modal;
    const QColor chosen = QColorDialog::getColor(start, owner ? owner->GetWidget() : nullptr);
    if (!chosen.isValid()) return false;
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
  }
};
}  // namespace

ITvxColourDialogService* TvxSetColourDialogService(ITvxColourDialogService* service) {
  ITvxColourDialogService* previous = g_pColourDialogs;
  g_pColourDialogs = service;
  return previous;
}

ITvxColourDialogService& TvxColourDialogs() {
  static QtColourDialog qt;
  return g_pColourDialogs ? *g_pColourDialogs : qt;
}

// ---- controls

namespace {

QWidget* MakeButton(CControlWnd* self, const TvxDialogControl& c, QWidget* host) {
  const DWORD type = c.style & BS_TYPEMASK;
  const QString text = QString::fromStdString(c.text);
  QWidget* w = nullptr;
  if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
    auto* box = new TvxQCheckBox(text, host);
    box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    w = box;
  } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
    w = new QRadioButton(text, host);
  } else if (type == BS_GROUPBOX) {
    auto* group = new TvxQGroupBox(text, host);
    // Only a frame with a title: clicks go through to the controls it
    // surrounds (which lie below it in the Z order).
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->setFocusPolicy(Qt::NoFocus);
    return group;
  } else {
    auto* b = new QPushButton(text, host);
    b->setDefault(type == BS_DEFPUSHBUTTON);
    b->setAutoDefault(false);
    b->setFlat(type == BS_OWNERDRAW);  // owner-draw: the program's picture
    w = b;
  }
  QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked,
                   TvxGuardedSlot([self]() { self->Click(); }));
  return w;
}

QWidget* MakeEdit(CControlWnd* self, const TvxDialogControl& c, QWidget* host) {
  // EN_UPDATE then EN_CHANGE after every change of the text, typed or set.
  auto changed = [self]() {
    self->Notify(EN_UPDATE);
    self->Notify(EN_CHANGE);
  };
  const QString text = QString::fromStdString(c.text);
  if (c.style & ES_MULTILINE) {
    auto* e = new QPlainTextEdit(text, host);
    e->setReadOnly(c.style & ES_READONLY);
    QObject::connect(e, &QPlainTextEdit::textChanged, TvxGuardedSlot(changed));
    return e;
  }
  auto* e = new QLineEdit(text, host);
  e->setReadOnly(c.style & ES_READONLY);
  if (c.style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
  const DWORD align = c.style & 0x3;
  e->setAlignment((align == ES_RIGHT    ? Qt::AlignRight
                   : align == ES_CENTER ? Qt::AlignHCenter
                                        : Qt::AlignLeft) |
                  Qt::AlignVCenter);
  QObject::connect(e, &QLineEdit::textChanged, TvxGuardedSlot(changed));
  return e;
}

QWidget* MakeStatic(const TvxDialogControl& c, QWidget* host) {
  const DWORD type = c.style & 0x1F;
  if (type == 3 || type == 0xE) return new QLabel(host);  // icon, bitmap: the program sets the picture
  if ((type >= 4 && type <= 9) || (type >= 0x10 && type <= 0x12)) {
    auto* frame = new QFrame(host);
    if (type >= 4 && type <= 6) {
      frame->setAutoFillBackground(true);
      frame->setBackgroundRole(type == 4 ? QPalette::WindowText : type == 5 ? QPalette::Mid : QPalette::Window);
    } else if (type == 0x10) {
      frame->setFrameShape(QFrame::HLine);
      frame->setFrameShadow(QFrame::Sunken);
    } else if (type == 0x11) {
      frame->setFrameShape(QFrame::VLine);
      frame->setFrameShadow(QFrame::Sunken);
    } else {
      frame->setFrameShape(QFrame::Box);
      frame->setFrameShadow(type == 0x12 ? QFrame::Sunken : QFrame::Plain);
    }
    return frame;
  }
  auto* l = new QLabel(QString::fromStdString(c.text), host);
  l->setTextFormat(Qt::PlainText);
  const Qt::Alignment h = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
  // SS_CENTERIMAGE centres a single line vertically.
  l->setAlignment(h | ((c.style & 0x200) ? Qt::AlignVCenter : Qt::AlignTop));
  l->setWordWrap(type <= 2);
  return l;
}

// The text a mnemonic marks, as shown: single "&" dropped, "&&" one ampersand.
QString TvxStripMnemonic(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

}  // namespace

CControlWnd::CControlWnd(CWnd* parent, const TvxDialogControl& c) {
  QWidget* host = parent ? parent->GetWidget() : nullptr;
  const std::string kind = ClassKey(c.className);
  QWidget* w = nullptr;
  if (kind == "button") {
    w = MakeButton(this, c, host);
  } else if (kind == "edit") {
    w = MakeEdit(this, c, host);
  } else if (kind == "combobox") {
    auto* combo = new TvxQComboBox(this, host);
    const DWORD type = c.style & CBS_DROPDOWNLIST;
    combo->setEditable(type == CBS_SIMPLE || type == CBS_DROPDOWN);
    // A choice by the user (mouse or keys) is reported by the box; one set by
    // the program is not.
    if (combo->lineEdit())
      QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, TvxGuardedSlot([this]() {
                         Notify(CBN_EDITUPDATE);
                         Notify(CBN_EDITCHANGE);
                       }));
    w = combo;
  } else if (kind == "listbox") {
    auto* list = new QListWidget(host);
    QObject::connect(list, &QListWidget::currentRowChanged, TvxGuardedSlot([this]() {
                       if (!m_bSettingSelection) Notify(LBN_SELCHANGE);
                     }));
    QObject::connect(list, &QListWidget::itemDoubleClicked, TvxGuardedSlot([this]() { Notify(LBN_DBLCLK); }));
    w = list;
  } else if (kind == "static") {
    w = MakeStatic(c, host);
  } else if (kind == "msctls_updown32") {
    auto* box = new QWidget(host);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int delta : {+1, -1}) {
      auto* arrow = new QToolButton(box);
      arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
      arrow->setAutoRepeat(true);
      arrow->setFocusPolicy(Qt::NoFocus);
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      QObject::connect(arrow, &QToolButton::clicked, TvxGuardedSlot([this, delta]() { Step(delta); }));
      layout->addWidget(arrow);
    }
    box->setFocusPolicy(Qt::NoFocus);
    w = box;
  } else if (kind == "systreeview32") {
    w = TvxCreateTreeWidget(host);
  } else if (kind == "richedit") {
    w = new QTextEdit(host);
  } else if (kind == "msctls_trackbar32") {
    w = new QSlider(Qt::Horizontal, host);
  } else if (kind == "spr32x30_spreadsheet") {
    // The record grids' sheet; the template's text gives its column count.
    const int columns = std::atoi(c.text.c_str());
    w = TvxCreateSpreadWidget(host, columns > 0 ? columns : 1);
  } else {
    // A class the layer does not draw itself (the program subclasses it).
    auto* frame = new QFrame(host);
    frame->setFrameShape(QFrame::StyledPanel);
    w = frame;
  }
  const int x = TvxDialogUnitsToPixelsX(c.x), y = TvxDialogUnitsToPixelsY(c.y);
  const int cx = TvxDialogUnitsToPixelsX(c.cx), cy = TvxDialogUnitsToPixelsY(c.cy);
  // A combo box's own height is that of its closed field; the template's
  // height is its drop-down list's.
  const bool combo = kind == "combobox" && (c.style & CBS_DROPDOWNLIST) != CBS_SIMPLE;
  w->setGeometry(x, y, cx, combo ? w->sizeHint().height() : cy);
  w->setEnabled(!(c.style & WS_DISABLED));
  if (w->focusPolicy() != Qt::NoFocus && kind != "static")
    w->setFocusPolicy((c.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // Template order is Z order, the first control on top.
  w->lower();
  Attach(w, c.className, c.style, c.id);
  SetParent(parent);
  // A control made in a window that shows already (a form view in a frame)
  // must be shown itself, as a WS_VISIBLE child window is on Win32.
  w->setVisible((c.style & WS_VISIBLE) != 0);
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
    m_pEditPart.reset(new CControlWnd(this, combo->lineEdit()));
}

CControlWnd::CControlWnd(CControlWnd* combo, QWidget* lineEdit) {
  Attach(lineEdit, "Edit", WS_CHILD | WS_VISIBLE | (combo->GetStyle() & WS_DISABLED), TVX_COMBO_EDIT_ID);
  SetParent(combo);
}

void CControlWnd::SetWindowText(const std::string& text) {
  QWidget* w = GetWidget();
  const QString t = QString::fromStdString(text);
  if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(t);
  else if (auto* g = qobject_cast<QGroupBox*>(w))
    g->setTitle(t);
  else if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setText(t);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    p->setPlainText(t);
  else if (auto* r = qobject_cast<QTextEdit*>(w))
    r->setPlainText(t);
  else if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(t);
  else if (auto* c = qobject_cast<QComboBox*>(w))
    c->setEditText(t);
}

std::string CControlWnd::GetWindowText() const {
  QWidget* w = GetWidget();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText().toStdString();
  if (auto* r = qobject_cast<QTextEdit*>(w)) return r->toPlainText().toStdString();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return {};
}

int CControlWnd::GetCheck() const {
  if (auto* box = qobject_cast<QCheckBox*>(GetWidget()); box && box->checkState() == Qt::PartiallyChecked)
    return BST_INDETERMINATE;
  auto* b = qobject_cast<QAbstractButton*>(GetWidget());
  return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CControlWnd::SetCheck(int check) {
  if (auto* box = qobject_cast<QCheckBox*>(GetWidget())) {
    // Only a three-state box shows the third state.
    box->setCheckState(check == BST_INDETERMINATE && box->isTristate() ? Qt::PartiallyChecked
                       : check != BST_UNCHECKED                        ? Qt::Checked
                                                                       : Qt::Unchecked);
  } else if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) {
    b->setCheckable(true);
    // Win32 lets a program clear every radio button of a group; Qt keeps one
    // checked in an exclusive group unless the group lets go for the moment.
    QButtonGroup* group = b->group();
    const bool exclusive = group && group->exclusive();
    const bool autoExclusive = b->autoExclusive();
    if (check == BST_UNCHECKED) {
      if (exclusive) group->setExclusive(false);
      b->setAutoExclusive(false);
    }
    b->setChecked(check != BST_UNCHECKED);
    if (exclusive) group->setExclusive(true);
    b->setAutoExclusive(autoExclusive);
  }
}

int CControlWnd::AddString(const std::string& text) {
  if (auto* c = qobject_cast<QComboBox*>(GetWidget())) {
    // Adding leaves the selection and the edit's text as they were (Qt would
    // select the first item added to an empty box).
    const int selected = c->currentIndex();
    const QString editText = c->currentText();
    m_bSettingSelection = true;
    c->addItem(QString::fromStdString(text));
    if (selected < 0) {
      c->setCurrentIndex(-1);
      if (c->isEditable()) c->setEditText(editText);
    }
    m_bSettingSelection = false;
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
  // The program's choice is no user's selection: no notification.
  m_bSettingSelection = true;
  if (auto* c = qobject_cast<QComboBox*>(GetWidget())) c->setCurrentIndex(index);
  if (auto* l = qobject_cast<QListWidget*>(GetWidget())) l->setCurrentRow(index);
  m_bSettingSelection = false;
}

void CControlWnd::SetRange32(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
}

void CControlWnd::GetRange32(int& lower, int& upper) const {
  lower = m_nLower;
  upper = m_nUpper;
}

int CControlWnd::SetPos32(int pos) {
  const int old = m_nPos;
  m_nPos = std::clamp(pos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
  if (m_pBuddy && (GetStyle() & UDS_SETBUDDYINT)) m_pBuddy->SetWindowText(std::to_string(m_nPos));
  return old;
}

int CControlWnd::GetPos32() const { return m_nPos; }

CWnd* CControlWnd::SetBuddy(CWnd* buddy) { return std::exchange(m_pBuddy, buddy); }

void CControlWnd::Step(int delta) {
  // A range given upside down turns the arrows round, as on Win32.
  if (m_nLower > m_nUpper) delta = -delta;
  CWnd* parent = GetParent();
  if (parent) {
    NMUPDOWN nm;
    nm.hdr.hwndFrom = GetPermanent();
    nm.hdr.idFrom = static_cast<UINT>(GetDlgCtrlID());
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = m_nPos;
    nm.iDelta = delta;
    if (parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) != 0) return;
    delta = nm.iDelta;
  }
  int pos = m_nPos + delta;
  const int low = std::min(m_nLower, m_nUpper), high = std::max(m_nLower, m_nUpper);
  // UDS_WRAP goes round from one end of the range to the other.
  if (GetStyle() & UDS_WRAP) pos = pos > high ? low : pos < low ? high : pos;
  SetPos32(pos);
  if (parent && IsWindow()) {
    parent->SendMessage(WM_VSCROLL, MAKEWPARAM(static_cast<int>(SB_THUMBPOSITION), m_nPos),
                        reinterpret_cast<LPARAM>(GetPermanent()));
    parent->SendMessage(WM_VSCROLL, MAKEWPARAM(static_cast<int>(SB_ENDSCROLL), m_nPos),
                        reinterpret_cast<LPARAM>(GetPermanent()));
  }
}

LRESULT CControlWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  LRESULT answer = ChoiceMessage(message, wParam, lParam, &handled);
  if (handled) return answer;
  answer = EditMessage(message, wParam, lParam, &handled);
  return handled ? answer : CWnd::DefWindowProc(message, wParam, lParam);
}

namespace {

QString ItemText(LPARAM lParam) { return QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : ""); }

// The first item after `after` (-1: from the start) whose text equals the
// text without regard to case, searching round to the start; -1 when none.
int FindExact(const QStringList& items, int after, const QString& text) {
  const int n = static_cast<int>(items.size());
  const int start = after < 0 || after >= n ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    if (items[i].compare(text, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

}  // namespace

LRESULT CControlWnd::ChoiceMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  auto* combo = qobject_cast<QComboBox*>(GetWidget());
  auto* list = qobject_cast<QListWidget*>(GetWidget());
  auto items = [&] {
    QStringList out;
    const int n = combo ? combo->count() : list->count();
    for (int i = 0; i < n; ++i) out << (combo ? combo->itemText(i) : list->item(i)->text());
    return out;
  };
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  auto textOut = [&](const QString& t) {
    if (lParam) *reinterpret_cast<std::string*>(lParam) = t.toStdString();
    return static_cast<LRESULT>(t.toUtf8().size());
  };
  if (qobject_cast<QAbstractButton*>(GetWidget())) {
    if (message == BM_GETCHECK) return GetCheck();
    if (message == BM_SETCHECK) {
      SetCheck(index);
      return 0;
    }
  } else if (combo) {
    switch (message) {
      case CB_ADDSTRING: return AddString(ItemText(lParam).toStdString());
      case CB_GETCOUNT: return combo->count();
      case CB_GETCURSEL: return combo->currentIndex();
      case CB_GETLBTEXT:
        if (index < 0 || index >= combo->count()) return CB_ERR;
        return textOut(combo->itemText(index));
      case CB_RESETCONTENT:
        m_bSettingSelection = true;
        combo->clear();
        m_bSettingSelection = false;
        return 0;
      case CB_SETCURSEL:
        SetCurSel(index >= combo->count() ? -1 : index);
        return index >= 0 && index < combo->count() ? index : CB_ERR;
      case CB_SHOWDROPDOWN: wParam ? combo->showPopup() : combo->hidePopup(); return 1;
      case CB_GETDROPPEDSTATE: return combo->view() && combo->view()->isVisible();
      case CB_FINDSTRINGEXACT: return FindExact(items(), index, ItemText(lParam));
      default: break;
    }
  } else if (list) {
    switch (message) {
      case LB_ADDSTRING: return AddString(ItemText(lParam).toStdString());
      case LB_GETCOUNT: return list->count();
      case LB_GETCURSEL: return list->currentRow();
      case LB_GETTEXT:
        if (index < 0 || index >= list->count()) return LB_ERR;
        return textOut(list->item(index)->text());
      case LB_RESETCONTENT:
        m_bSettingSelection = true;
        list->clear();
        m_bSettingSelection = false;
        return 0;
      case LB_SETCURSEL:
        SetCurSel(index >= list->count() ? -1 : index);
        return index >= 0 && index < list->count() ? index : LB_ERR;
      case LB_FINDSTRINGEXACT: return FindExact(items(), index, ItemText(lParam));
      default: break;
    }
  }
  *handled = false;
  return 0;
}

LRESULT CControlWnd::EditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  auto* line = qobject_cast<QLineEdit*>(GetWidget());
  auto* text = qobject_cast<QPlainTextEdit*>(GetWidget());
  *handled = line || text;
  if (!*handled) return 0;
  switch (message) {
    case WM_UNDO: line ? line->undo() : text->undo(); return 1;
    case WM_CUT: line ? line->cut() : text->cut(); return 0;
    case WM_COPY: line ? line->copy() : text->copy(); return 0;
    case WM_PASTE: line ? line->paste() : text->paste(); return 0;
    case WM_CLEAR:
      if (line)
        line->del();
      else
        text->textCursor().removeSelectedText();
      return 0;
    case EM_CANUNDO: return line ? line->isUndoAvailable() : text->document()->isUndoAvailable();
    case EM_GETMODIFY: return line ? line->isModified() : text->document()->isModified();
    case EM_SETMODIFY:
      if (line)
        line->setModified(wParam != 0);
      else
        text->document()->setModified(wParam != 0);
      return 0;
    case EM_SETREADONLY:
      line ? line->setReadOnly(wParam != 0) : text->setReadOnly(wParam != 0);
      ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
      return 1;
    case EM_LIMITTEXT:
      if (line) line->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(wParam));
      return 0;
    case EM_REPLACESEL: {
      const QString t = QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : "");
      line ? line->insert(t) : text->insertPlainText(t);
      return 0;
    }
    case EM_GETSEL: {
      int start = 0, end = 0;
      if (line) {
        start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        end = line->hasSelectedText() ? line->selectionEnd() : start;
      } else {
        start = text->textCursor().selectionStart();
        end = text->textCursor().selectionEnd();
      }
      return MAKELPARAM(start, end);
    }
    case EM_SETSEL: {
      // -1 as start removes the selection; an end of -1 means the end of the text.
      const int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
      int end = static_cast<int>(lParam);
      if (line) {
        if (end < 0) end = static_cast<int>(line->text().size());
        if (start < 0)
          line->deselect();
        else
          line->setSelection(start, end - start);
      } else {
        QTextCursor cursor = text->textCursor();
        if (end < 0) end = static_cast<int>(text->toPlainText().size());
        if (start >= 0) {
          cursor.setPosition(start);
          cursor.setPosition(end, QTextCursor::KeepAnchor);
        } else {
          cursor.clearSelection();
        }
        text->setTextCursor(cursor);
      }
      return 0;
    }
    default: *handled = false; return 0;
  }
}

void CControlWnd::Notify(UINT code) {
  if (GetParent() && IsWindow())
    GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), static_cast<int>(code)),
                             reinterpret_cast<LPARAM>(GetPermanent()));
}

int CControlWnd::GetCount() const {
  if (auto* c = qobject_cast<QComboBox*>(GetWidget())) return c->count();
  if (auto* l = qobject_cast<QListWidget*>(GetWidget())) return l->count();
  return 0;
}

void CControlWnd::Click() { Notify(BN_CLICKED); }

bool CControlWnd::AutoLoadPictures() {
  auto* button = qobject_cast<QPushButton*>(GetWidget());
  if (!button) return false;
  std::string caption = button->text().toStdString();
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  auto picture = [&](const char* suffix, QPixmap& out) {
    const std::string* xpm = TvxFindResourceFile(caption + suffix + ".xpm");
    return xpm && out.loadFromData(reinterpret_cast<const uchar*>(xpm->data()), static_cast<uint>(xpm->size()), "XPM");
  };
  QPixmap up;
  if (!picture("U", up)) return false;
  QIcon icon(up);
  QPixmap other;
  if (picture("D", other)) icon.addPixmap(other, QIcon::Active, QIcon::On);
  if (picture("F", other)) icon.addPixmap(other, QIcon::Selected);
  if (picture("X", other)) icon.addPixmap(other, QIcon::Disabled);
  // The pictures are the button: no caption beside them.
  button->setText(QString());
  button->setIcon(icon);
  button->setIconSize(button->size());
  return true;
}

// ---- dialogs

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nTemplateId(templateId) { SetParent(parent); }

CDialog::~CDialog() {
  if (auto* d = dynamic_cast<TvxQDialog*>(GetWidget())) d->ForgetOwner();
  // The window goes before its controls' objects: WM_DESTROY reaches the
  // dialog, then its controls (and the wrappers that subclass them).
  if (IsWindow()) DestroyWindow();
  m_controls.clear();
}

void TvxSetDialogFont(CWnd& wnd) {
  if (QWidget* w = wnd.GetWidget()) w->setFont(TvxDialogFont());
}

bool CDialog::BuildFromTemplate(CWnd* parent) {
  m_pTemplate = TvxFindDialogTemplate(m_nTemplateId);
  if (!m_pTemplate) return false;
  // The controls of an earlier window of this dialog went with it.
  m_controls.clear();
  BuildFrame(parent, m_pTemplate->caption, TvxDialogUnitsToPixelsX(m_pTemplate->cx),
             TvxDialogUnitsToPixelsY(m_pTemplate->cy));
  for (const auto& c : m_pTemplate->controls) m_controls.push_back(std::make_unique<CControlWnd>(this, c));
  LinkControls();
  m_bEnded = false;
  m_nResult = 0;
  return true;
}

void CDialog::BuildFrame(CWnd* parent, const std::string& caption, int cx, int cy) {
  if (parent) SetParent(parent);
  QWidget* host = GetParent() ? GetParent()->GetWidget() : nullptr;
  auto* dlg = new TvxQDialog(this, host);
  dlg->setFont(TvxDialogFont());
  dlg->setWindowTitle(QString::fromStdString(caption));
  dlg->setFixedSize(cx, cy);
  Attach(dlg, "#32770", WS_BORDER, static_cast<int>(m_nTemplateId));
  m_bEnded = false;
  m_nResult = 0;
}

void TvxLinkTemplateControls(CWnd& owner, const std::vector<std::unique_ptr<CControlWnd>>& controls) {
  QButtonGroup* group = nullptr;
  QWidget* previousTab = nullptr;
  for (size_t i = 0; i < controls.size(); ++i) {
    CControlWnd& c = *controls[i];
    QWidget* w = c.GetWidget();
    // WS_GROUP starts a group: radio buttons are exclusive within theirs.
    if (c.GetStyle() & WS_GROUP) group = nullptr;
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      if (!group) {
        group = new QButtonGroup(owner.GetWidget());
        group->setExclusive(true);
      }
      group->addButton(radio);
    }
    // A static text's mnemonic moves the focus to the control after it.
    auto* label = qobject_cast<QLabel*>(w);
    if (label && !(c.GetStyle() & SS_NOPREFIX) && label->text().contains(QLatin1Char('&'))) {
      for (size_t k = i + 1; k < controls.size(); ++k) {
        QWidget* next = controls[k]->GetWidget();
        if (next->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(next)) {
          label->setBuddy(next);
          break;
        }
      }
      // Without a control to move to the mark still does not show.
      if (!label->buddy()) label->setText(TvxStripMnemonic(label->text()));
    }
    auto* box = dynamic_cast<TvxQGroupBox*>(w);
    if (box && box->title().contains(QLatin1Char('&'))) {
      for (size_t k = i + 1; k < controls.size() && !box->buddy; ++k) {
        QWidget* next = controls[k]->GetWidget();
        if ((next->focusPolicy() & Qt::TabFocus) && !qobject_cast<QLabel*>(next)) box->buddy = next;
      }
    }
    // An up-down control with UDS_AUTOBUDDY works on the control before it.
    if (c.GetClassName() == "msctls_updown32" && (c.GetStyle() & UDS_AUTOBUDDY) && i > 0)
      c.SetBuddy(controls[i - 1].get());
    // The tab order is the template's.
    if (w->focusPolicy() & Qt::TabFocus) {
      if (previousTab) QWidget::setTabOrder(previousTab, w);
      previousTab = w;
    }
  }
}

void CDialog::LinkControls() { TvxLinkTemplateControls(*this, m_controls); }

std::vector<std::string> CDialog::FindCutTexts() const {
  std::vector<std::string> cut;
  for (const auto& c : m_controls) {
    QWidget* w = c->GetWidget();
    if (!w || w->isHidden()) continue;
    const QFontMetrics fm(w->font());
    QString text;
    int room = w->width(), need = 0;
    bool wraps = false;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      text = l->text();
      if (l->buddy())
        text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&"));
      wraps = l->wordWrap();
      if (wraps) {
        const QRect r = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text);
        // Words longer than the line are cut as well.
        bool longWord = false;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
          if (fm.horizontalAdvance(word) > room) longWord = true;
        if (r.height() > w->height() || longWord)
          cut.push_back(std::to_string(c->GetDlgCtrlID()) + ": " + text.toStdString());
        continue;
      }
      need = fm.horizontalAdvance(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      text = g->title();
      text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
      need = fm.horizontalAdvance(text) + 2 * TvxDialogUnitsToPixelsX(4);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      text = b->text();
      text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
      need = fm.horizontalAdvance(text);
      if (qobject_cast<QPushButton*>(w)) {
        need += 2 * TvxDialogUnitsToPixelsX(2);
      } else {
        // The box or circle, its gap, then the text.
        need += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
      }
    } else {
      continue;
    }
    if (!text.isEmpty() && need > room) cut.push_back(std::to_string(c->GetDlgCtrlID()) + ": " + text.toStdString());
  }
  return cut;
}

int CDialog::DoModal() {
  if (!BuildWindow(GetParent())) return -1;
  m_bModal = true;
  SendMessage(WM_INITDIALOG, 0, 0);
  OnInitDialog();
  int result = 0;
  CTvxModalScope modal;
  if (g_pDialogScript) {
    result = g_pDialogScript->RunModal(*this);
  } else {
    auto* dlg = static_cast<QDialog*>(GetWidget());
    // A dialog without a parent window belongs to the window it was opened
    // from (on Win32 the main window owns it): the window manager keeps it
    // above that window and gives that window the focus when it closes.
    if (QWidget* opener = QApplication::activeWindow(); opener && !dlg->parentWidget() && opener != dlg) {
      dlg->winId();
      if (QWindow* handle = dlg->windowHandle()) handle->setTransientParent(opener->windowHandle());
    }
    if (!m_bEnded) dlg->exec();
    result = m_nResult;
  }
  m_bModal = false;
  DestroyWindow();
  m_controls.clear();
  return result;
}

bool CDialog::Create(CWnd* parent) {
  if (!BuildWindow(parent)) return false;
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

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  try {
    DoDataExchange(&exchange);
  } catch (const CUserException&) {
    return false;
  }
  return true;
}

CWnd* CDataExchange::PrepareCtrl(int id) {
  m_pLastControl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
  return m_pLastControl;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_pLastControl) m_pLastControl->SetFocus();
  throw CUserException();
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

CControlWnd* CDialog::GetControl(int id) const {
  // The control itself, also while a wrapper has taken it over.
  CWnd* w = GetDlgItem(id);
  while (w && !DynamicDowncast<CControlWnd>(w)) w = w->GetSubclassed();
  return DynamicDowncast<CControlWnd>(w);
}

void CDialog::AllowResize(CWnd* fillOver) {
  QWidget* w = GetWidget();
  if (!w) return;
  w->setMinimumSize(w->size());
  w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  w->setWindowFlags(w->windowFlags() | Qt::WindowMinMaxButtonsHint);
  QWidget* o = fillOver ? fillOver->GetWidget() : nullptr;
  if (!o) return;
  // The window's own area, on the screen.
  const QRect area = o->isWindow() ? o->geometry() : QRect(o->mapToGlobal(QPoint(0, 0)), o->size());
  if (area.width() > 0 && area.height() > 0) w->setGeometry(area.united(QRect(area.topLeft(), w->minimumSize())));
}

void CDialog::CenterWindow(CWnd* over) {
  QWidget* w = GetWidget();
  if (!w) return;
  if (!over) over = GetParent();
  // The window centred over, on the screen: a child window's own geometry is
  // in its parent's coordinates.
  QRect area;
  if (QWidget* o = over ? over->GetWidget() : nullptr)
    area = o->isWindow() ? o->frameGeometry() : QRect(o->mapToGlobal(QPoint(0, 0)), o->size());
  else if (QScreen* s = QGuiApplication::primaryScreen())
    area = s->availableGeometry();
  if (area.isEmpty()) return;
  QPoint place = area.center() - QPoint(w->width() / 2, w->height() / 2);
  // Kept on the screen, title and buttons within reach.
  QScreen* screen = QGuiApplication::screenAt(area.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect shown = screen->availableGeometry();
    place.setX(std::max(shown.left(), std::min(place.x(), shown.right() + 1 - w->width())));
    place.setY(std::max(shown.top(), std::min(place.y(), shown.bottom() + 1 - w->height())));
  }
  w->move(place);
}
