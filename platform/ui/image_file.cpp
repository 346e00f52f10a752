#include "platform/ui/image_file.h"

#include <QImage>
#include <QString>

#include "platform/ui/dc.h"

bool TvxSaveBitmapPng(const CBitmap& bitmap, const std::string& path) {
  const QImage* image = bitmap.GetImage();
  return image && !image->isNull() && image->save(QString::fromStdString(path), "PNG");
}
