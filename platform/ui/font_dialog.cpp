#include "platform/ui/font_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"

namespace {

// The screen's pixels per inch, as everywhere in the window layer.
constexpr int kScreenDpi = 96;

// The family's own name of the style nearest to a weight and slant. The font
// dialog looks the style of the font it opens on up by name in the family's
// list; a style Qt names for itself is in the program's language ("Kursiv")
// while the list holds the fonts' names ("Italic"), and a name it cannot find
// made the dialog take the list's first style (bold italic for Liberation Sans).
QString StyleNameOf(const QString& family, int weight, bool italic) {
  QString best;
  int bestDistance = INT_MAX;
  for (const QString& style : QFontDatabase::styles(family)) {
    const bool slanted = QFontDatabase::italic(family, style);
    const int distance = std::abs(QFontDatabase::weight(family, style) - weight) + (slanted != italic ? 10000 : 0);
    if (distance < bestDistance) {
      best = style;
      bestDistance = distance;
    }
  }
  return best;
}

class CQtFontDialogs : public ITvxFontDialogService {
 public:
  bool ChooseFont(const std::string& title, CTvxFontChoice& choice) override {
    const std::string face = choice.font.lfFaceName;
    QFont initial(QString::fromStdString(TvxSubstituteFace(face)));
    if (choice.pointSize > 0) initial.setPointSizeF(choice.pointSize / 10.0);
    const int weight = choice.font.lfWeight > 0 ? static_cast<int>(choice.font.lfWeight) : QFont::Normal;
    initial.setWeight(static_cast<QFont::Weight>(weight));
    initial.setItalic(choice.font.lfItalic != 0);
    const QString style = StyleNameOf(initial.family(), weight, choice.font.lfItalic != 0);
    if (!style.isEmpty()) initial.setStyleName(style);
    initial.setUnderline(choice.font.lfUnderline != 0);
    initial.setStrikeOut(choice.font.lfStrikeOut != 0);
    CTvxModalScope modal;
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), QString::fromStdString(title));
    if (!ok) return false;
    const COLORREF c = choice.colour;
    const QColor colour = QColorDialog::getColor(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF),
                                                 QApplication::activeWindow(), QString::fromStdString(title));
    // The colour is the font dialog's last page: Cancel there cancels the choice.
    if (!colour.isValid()) return false;
    // A face the substitution drew keeps its Windows name.
    const std::string chosen = font.family().toStdString();
    const std::string name = chosen == TvxSubstituteFace(face) ? face : chosen;
    std::strncpy(choice.font.lfFaceName, name.c_str(), sizeof choice.font.lfFaceName - 1);
    choice.font.lfFaceName[sizeof choice.font.lfFaceName - 1] = '\0';
    choice.pointSize = static_cast<int>(std::lround(font.pointSizeF() * 10.0));
    choice.font.lfHeight = -static_cast<LONG>(std::lround(choice.pointSize * kScreenDpi / 720.0));
    choice.font.lfWeight = static_cast<LONG>(font.weight());
    choice.font.lfItalic = font.italic() ? 1 : 0;
    choice.font.lfUnderline = font.underline() ? 1 : 0;
    choice.font.lfStrikeOut = font.strikeOut() ? 1 : 0;
    choice.colour = static_cast<COLORREF>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
    return true;
  }
};

ITvxFontDialogService* g_service = nullptr;

}  // namespace

ITvxFontDialogService* TvxSetFontDialogService(ITvxFontDialogService* service) {
  ITvxFontDialogService* previous = g_service;
  g_service = service;
  return previous;
}

ITvxFontDialogService& TvxFontDialogs() {
  static CQtFontDialogs qt;
  return g_service ? *g_service : qt;
}
