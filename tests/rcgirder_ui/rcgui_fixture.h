#pragma once
// The concrete beam windows' tests: the program's templates and texts linked
// in, a script that answers each modal dialog, and what a window paints.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/records/program_document.h"
#include "programs/rcgirder/report/rcg_report.h"
#include "programs/rcgirder/ui/rcg_diagram_view.h"
#include "programs/rcgirder/ui/rcg_polygon_editor.h"
#include "tests/beam_ui/dialogs_fixture.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/support/test_env.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_rcgirder_link();
void tvx_strings_rcgirder_model_link();
void tvx_strings_rcgirder_ui_link();
void tvx_resources_shared_link();

namespace rcgui {

// Answers each modal dialog with the function's result.
using beamdlg::DialogScript;

class WindowTest : public UiTest {
 protected:
  void SetUp() override {
    tvx_resources_rcgirder_link();
    tvx_strings_rcgirder_model_link();
    tvx_strings_rcgirder_ui_link();
    tvx_strings_beam_link();
    tvx_resources_beam_link();
    tvx_resources_shared_link();
    // The shared concrete windows take what is rcgirder's, as the program gives it at its start.
    RcgSetUpPolygonEditor();
    RcgSetUpMaterialDiagram();
  }
};

// A concrete beam document of a model kind, for the views.
using Girder = rcgfix::GirderOf<CHvnDocument>;

// What a window paints; saved as `name` in TVX_DIALOG_PICTURES, to look at.
inline QImage Painted(CWnd& window, const char* name) {
  QWidget* w = window.GetWidget();
  QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
  w->render(&image);
  if (const char* pictures = std::getenv("TVX_DIALOG_PICTURES"))
    image.save(QDir(QString::fromUtf8(pictures)).filePath(QString::fromUtf8(name)));
  return image;
}

// The pixels that differ from the top-left corner's (the background).
inline int DrawnPixels(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) ++drawn;
  return drawn;
}

// The concrete report of `doc` printed to `dir`/`name`.prt, played to PDF
// through tvxprint and read by pdftotext (`layout` keeps the columns apart);
// empty on failure. TVX_PRINTOUT_PDFS names a folder that keeps the PDF.
inline std::string PlayedReportText(CTvxDocument& doc, const std::filesystem::path& dir, const std::string& name,
                                    bool layout) {
  const std::string printPath = (dir / (name + ".prt")).string();
  const std::string pdf = (dir / (name + ".pdf")).string();
  if (!RcgPrintReport(doc, printPath.c_str())) return {};
#ifdef TVX_TVXPRINT_PATH
  if (tvxtest::PlayPrintFile(TVX_TVXPRINT_PATH, printPath, pdf, name + ".pdf").status != 0) return {};
  return tvxtest::PdfText(pdf, layout);
#else
  return {};
#endif
}

}  // namespace rcgui
