// The program's own cursors: XPM pictures of its resources with the hot spot
// in the picture's values line, turned into Qt cursors once and shared.
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/ui/paint_surface.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"

struct TvxCursor {
  UINT id = 0;
  QCursor cursor;
};

namespace {

std::map<UINT, std::unique_ptr<TvxCursor>>& LoadedCursors() {
  static std::map<UINT, std::unique_ptr<TvxCursor>> cursors;
  return cursors;
}

// The hot spot of an XPM text: the fifth and sixth numbers of its first
// string ("width height colours chars-per-pixel x y"); (-1, -1), the
// picture's centre for Qt, when it has none.
QPoint XpmHotSpot(const std::string& xpm) {
  const auto open = xpm.find('"');
  const auto close = open == std::string::npos ? open : xpm.find('"', open + 1);
  if (close == std::string::npos) return {-1, -1};
  const std::string values = xpm.substr(open + 1, close - open - 1);
  int w = 0, h = 0, colours = 0, chars = 0, x = -1, y = -1;
  if (std::sscanf(values.c_str(), "%d %d %d %d %d %d", &w, &h, &colours, &chars, &x, &y) != 6) return {-1, -1};
  if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1};
  return {x, y};
}

}  // namespace

HCURSOR TvxLoadCursor(UINT id) {
  auto& loaded = LoadedCursors();
  if (auto it = loaded.find(id); it != loaded.end()) return it->second.get();
  // Pixmaps need the GUI application; a failed load is tried again later,
  // since the resources may not all be registered yet.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  const TvxIconResource* res = TvxFindCursorResource(id);
  const std::string* xpm = res ? TvxFindResourceFile(res->file) : nullptr;
  if (!xpm) return nullptr;
  QPixmap pixmap;
  if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(xpm->data()), static_cast<uint>(xpm->size()), "XPM"))
    return nullptr;
  const QPoint hot = XpmHotSpot(*xpm);
  auto cursor = std::make_unique<TvxCursor>();
  cursor->id = id;
  cursor->cursor = QCursor(pixmap, hot.x(), hot.y());
  return loaded.emplace(id, std::move(cursor)).first->second.get();
}

void CWnd::SetCursor(HCURSOR cursor) {
  if (!m_pWidget || !cursor) return;
  if (GetCursorResource() == cursor) return;
  TvxPaintTarget(m_pWidget)->setCursor(cursor->cursor);
}

HCURSOR CWnd::GetCursorResource() const {
  if (!m_pWidget) return nullptr;
  const QCursor shown = TvxPaintTarget(m_pWidget)->cursor();
  if (shown.shape() != Qt::BitmapCursor) return nullptr;
  const qint64 key = shown.pixmap().cacheKey();
  for (const auto& [id, cursor] : LoadedCursors())
    if (cursor->cursor.pixmap().cacheKey() == key) return cursor.get();
  return nullptr;
}
