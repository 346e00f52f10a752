/*
 * Maps Windows face names to Liberation fonts through one table, and turns dialog units into
 * pixels with base units measured from the dialog font.
 */
#include "platform/ui/fonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/ui/dc.h"
#include "platform/ui/ui_resources.h"

namespace {
const struct {
  const char* windows;
  const char* liberation;
} kFaces[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

struct BaseUnits {
  int x = 6, y = 13;
};

const BaseUnits& Units() {
  // Computed on the first call and kept for the whole run, so a call made before the
  // QGuiApplication exists fixes the 6 by 13 defaults.
  static BaseUnits units = [] {
    BaseUnits u;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return u;
    const QFontMetrics fm(TvxDialogFont());
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // width / 26 is twice the average letter; adding 1 before halving rounds a half up: 338 gives
    // 13, then 7.
    u.x = (width / 26 + 1) / 2;
    u.y = fm.ascent() + fm.descent();
    return u;
  }();
  return units;
}
}  // namespace

void TvxInstallFontSubstitutions() {
  for (const auto& f : kFaces)
    QFont::insertSubstitution(QString::fromLatin1(f.windows), QString::fromLatin1(f.liberation));
}

std::string TvxSubstituteFace(const std::string& face) {
  // The match is exact and case-sensitive; an unlisted name comes back unchanged.
  for (const auto& f : kFaces)
    if (face == f.windows) return f.liberation;
  return face;
}

QFont TvxDialogFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(MulDiv(8, kTvxScreenLogPixels, 72));
  font.setKerning(false);
  return font;
}

int TvxDialogBaseUnitX() { return Units().x; }
int TvxDialogBaseUnitY() { return Units().y; }

// With a base of 6, 7 units give 42 / 4 = 10.5, rounded to 11.
int TvxDialogUnitsToPixelsX(int units) { return MulDiv(units, TvxDialogBaseUnitX(), 4); }
int TvxDialogUnitsToPixelsY(int units) { return MulDiv(units, TvxDialogBaseUnitY(), 8); }
