/*
 * Translates between numbered clipboard formats and Qt MIME types and moves data objects through
 * the system clipboard. Named formats travel as raw bytes under a MIME type that carries the name,
 * while CF_TEXT uses Qt's text and gets CR LF line ends when read. The three functions that touch
 * the clipboard answer false without a QApplication.
 */
#include "platform/ui/clipboard_formats.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QMimeData>
#include <memory>

#include "platform/ui/clipboard_mime.h"

namespace {
const char kMimePrefix[] = "application/x-kalvx-format;name=";
}  // namespace

std::string TvxMimeTypeOfFormat(UINT format) {
  if (format == CF_TEXT) return "text/plain";
  const std::string name = TvxClipboardFormatName(format);
  if (name.empty()) return {};
  // The name is escaped so that it fits into a MIME type: "My Format" becomes My%20Format.
  return kMimePrefix + QByteArray::fromStdString(name).toPercentEncoding().toStdString();
}

UINT TvxFormatOfMimeType(const std::string& mime) {
  if (mime == "text/plain") return CF_TEXT;
  const std::string prefix = kMimePrefix;
  if (mime.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string name =
      QByteArray::fromPercentEncoding(QByteArray::fromStdString(mime.substr(prefix.size()))).toStdString();
  return TvxFindClipboardFormat(name);
}

std::string TvxToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // Skips the LF of a pair already written, so text with CR LF comes out unchanged instead of
      // with doubled line ends.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// The caller owns the result until it hands it on; a format without a name is left out.
QMimeData* TvxMakeMimeData(const CTvxDataObject& data) {
  auto* mime = new QMimeData;
  for (UINT format : data.GetFormats()) {
    std::string bytes;
    data.GetData(format, bytes);
    if (format == CF_TEXT) {
      mime->setText(QString::fromStdString(bytes));
      continue;
    }
    const std::string type = TvxMimeTypeOfFormat(format);
    if (!type.empty()) mime->setData(QString::fromStdString(type), QByteArray::fromStdString(bytes));
  }
  return mime;
}

void TvxReadMimeData(const QMimeData& mime, CTvxDataObject& data) {
  for (const QString& type : mime.formats()) {
    const UINT format = TvxFormatOfMimeType(type.toStdString());
    // Text waits for the end, where its line ends are converted; other types with no known format
    // are skipped.
    if (format == 0 || format == CF_TEXT) continue;
    data.SetData(format, mime.data(type).toStdString());
  }
  if (mime.hasText()) data.SetData(CF_TEXT, TvxToCrLf(mime.text().toStdString()));
}

bool TvxSetClipboardData(const CTvxDataObject& data) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  // The clipboard takes ownership of the object.
  QApplication::clipboard()->setMimeData(TvxMakeMimeData(data));
  return true;
}

bool TvxGetClipboardData(CTvxDataObject& data) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime) return false;
  TvxReadMimeData(*mime, data);
  return !data.IsEmpty();
}

bool TvxIsClipboardFormatAvailable(UINT format) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime) return false;
  if (format == CF_TEXT) return mime->hasText();
  const std::string type = TvxMimeTypeOfFormat(format);
  return !type.empty() && mime->hasFormat(QString::fromStdString(type));
}
