/*
 * Finds pictures by name, first among the embedded XPM data and then in the icon theme, and keeps
 * them as icons addressed by index. Create sets the size and empties the list, Add draws a picture
 * with an optional overlay to fit that size, and GetIcon lends a pointer into the list.
 */
#include "platform/ui/image_list.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <vector>

#include "platform/ui/ui_resources.h"

QIcon TvxFindPicture(const std::string& name) {
  if (const std::string* xpm = TvxFindResourceFile(name)) {
    QPixmap pixmap;
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(xpm->data()), static_cast<uint>(xpm->size()), "XPM"))
      return QIcon(pixmap);
  }
  // Runs once, at the first name without a usable embedded picture, because search paths and theme
  // name hold for the whole application.
  [[maybe_unused]] static const bool themed = [] {
    // The system's icon folders ($XDG_DATA_DIRS/icons), which Qt searches
    // only inside a desktop session.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                        QStandardPaths::LocateDirectory))
      if (!paths.contains(dir)) paths << dir;
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
      QIcon::setThemeName(QStringLiteral("Adwaita"));
    return true;
  }();
  return QIcon::fromTheme(QString::fromStdString(name));
}

struct CImageList::Impl {
  int cx = 16, cy = 16;
  std::vector<QIcon> icons;
};

CImageList::CImageList() : m_pImpl(std::make_unique<Impl>()) {}
CImageList::~CImageList() = default;

bool CImageList::Create(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return false;
  m_pImpl->cx = cx;
  m_pImpl->cy = cy;
  m_pImpl->icons.clear();
  return true;
}

int CImageList::Add(const std::string& picture, const std::string& overlay) {
  const QSize size(m_pImpl->cx, m_pImpl->cy);
  const QIcon base = TvxFindPicture(picture);
  QIcon icon;
  if (!base.isNull()) {
    QPixmap pixmap = base.pixmap(size);
    // QIcon does not enlarge a small picture: in a 24x24 list a 16x8 one is scaled here to 24x12,
    // keeping its shape.
    if (pixmap.size() != size) pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!overlay.empty())
      if (const QIcon mark = TvxFindPicture(overlay); !mark.isNull()) {
        QPainter painter(&pixmap);
        painter.drawPixmap(0, 0, mark.pixmap(size));
      }
    // The picture of the caret item is shown as it is, not tinted.
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
  }
  // A picture that was not found still takes a place, as a null icon, so the answered index stays
  // valid; GetIcon answers null for it.
  m_pImpl->icons.push_back(icon);
  return static_cast<int>(m_pImpl->icons.size()) - 1;
}

int CImageList::GetImageCount() const { return static_cast<int>(m_pImpl->icons.size()); }
int CImageList::GetImageWidth() const { return m_pImpl->cx; }
int CImageList::GetImageHeight() const { return m_pImpl->cy; }

const QIcon* CImageList::GetIcon(int index) const {
  if (index < 0 || index >= GetImageCount() || m_pImpl->icons[static_cast<size_t>(index)].isNull()) return nullptr;
  // Good only until the next Add or Create, which may move or clear the icons.
  return &m_pImpl->icons[static_cast<size_t>(index)];
}
