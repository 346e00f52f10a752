#include "platform/ui/image_file.h"

#include <QImage>
#include <QSaveFile>
#include <QString>

#include "platform/ui/dc.h"
#include "platform/ui/save_file.h"

bool TvxSaveBitmapPng(const CBitmap& bitmap, const std::string& path) {
  const QImage* image = bitmap.GetImage();
  if (!image || image->isNull()) return false;
  // Written beside the name, which it takes only when written whole.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image->save(&file, "PNG")) {
    TvxDiscardSaveFile(file);
    return false;
  }
  return TvxCommitSaveFile(file) == 0;
}
