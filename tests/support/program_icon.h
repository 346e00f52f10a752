#pragma once
// Checks that windows show the program's own icon (the ICON resource of the
// main frame) rather than Qt's default one.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui_resources.h"

namespace tvxtest {

inline void ExpectProgramIcon(UINT iconId, const std::vector<std::pair<const char*, QWidget*>>& windows) {
  const TvxIconResource* icon = TvxFindIcon(iconId);
  ASSERT_NE(icon, nullptr);
  const std::string* xpm = TvxFindResourceFile(icon->file);
  ASSERT_NE(xpm, nullptr);
  QPixmap own;
  ASSERT_TRUE(own.loadFromData(reinterpret_cast<const uchar*>(xpm->data()), static_cast<uint>(xpm->size()), "XPM"));
  const QImage expected = own.toImage().convertToFormat(QImage::Format_ARGB32);
  for (const auto& [name, window] : windows) {
    ASSERT_NE(window, nullptr) << name;
    const QImage shown = window->windowIcon().pixmap(own.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, expected) << name;
  }
}

}  // namespace tvxtest
