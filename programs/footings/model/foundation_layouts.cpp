/*
 * Maps the columns of pad and strip geometry, and of their load cases, to the view columns of a
 * spread layout, and copies and pastes the geometry through the clipboard. For either transfer the
 * problem binds a temporary layout to itself, and that layout decides which fields are written or
 * read and in what order. Copy and paste therefore have to bind the same way.
 */
#include "programs/footings/model/foundation_layouts.h"

#include <string>
#include <vector>

#include "framework/records/clipboard_payload.h"
#include "platform/core/data_object.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"

// The geometry layouts are made directly in the functions below. The load-case layouts are also
// made by class name, which needs the DYNCREATE form.
TVX_IMPLEMENT_DYNAMIC(CGFundProblemInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGStripeProblemInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNCREATE(CLastFundInfo, CLastGeoInfo)
TVX_IMPLEMENT_DYNCREATE(CLastStripeInfo, CLastGeoInfo)

void CGFundProblemInfo::BindPad(CGFundProblem* pad) {
  if (!pad) return;
  // Binding the same pad again does not attach it a second time. A null pad leaves an earlier
  // binding as it was.
  if (GetSource() != pad) AttachSource(pad);
  SetMainSource(pad);
  // View column 0 shows colWidth, view column 1 the record column numbered one higher, and so on.
  // The record's column numbers must stay consecutive in view order, or the wrong fields are shown
  // and pasted.
  for (int v = 0; v < kViewColumns; ++v) SetColumn(v, CGFundProblem::colWidth + v);
}

void CGStripeProblemInfo::BindStrip(CGStripeProblem* strip) {
  if (!strip) return;
  if (GetSource() != strip) AttachSource(strip);
  SetMainSource(strip);
  for (int v = 0; v < kViewColumns; ++v) SetColumn(v, CGStripeProblem::colWidth + v);
}

void CLastFundInfo::BindLoadCase(CTvxRecord* loadCase) {
  CLastGeoInfo::BindLoadCase(loadCase);
  if (!loadCase) return;
  // The array order is the view order, shifted by one: vertical load goes to view column 1 and
  // colHorizontalZ to column 5. View column 0 is not set here.
  const int columns[5] = {CLastGeoRec::colVertical, CLastFundRec::colMomentX, CLastGeoRec::colMoment,
                          CLastGeoRec::colHorizontal, CLastFundRec::colHorizontalZ};
  for (int v = 0; v < 5; ++v) SetColumn(v + 1, columns[v]);
}

void CLastStripeInfo::BindLoadCase(CTvxRecord* loadCase) {
  CLastGeoInfo::BindLoadCase(loadCase);
  if (!loadCase) return;
  // The strip has three columns, so its moment stands in view column 2, where the pad shows
  // colMomentX.
  const int columns[3] = {CLastGeoRec::colVertical, CLastGeoRec::colMoment, CLastGeoRec::colHorizontal};
  for (int v = 0; v < 3; ++v) SetColumn(v + 1, columns[v]);
}

namespace {

// The geometry's one row under the format.
std::unique_ptr<CTvxDataObject> CopyGeometry(const char* format, CTvxSpreadInfo& info) {
  const std::vector<BYTE> bytes = TvxCopyRowsToPayload(info);
  auto data = std::make_unique<CTvxDataObject>();
  // The string is built from the byte range, so zero bytes inside the payload do not cut it short.
  data->SetData(TvxRegisterClipboardFormat(format), std::string(bytes.begin(), bytes.end()));
  return data;
}

// A payload read whole replaces the geometry; a damaged one changes nothing
// and tells the user.
void PasteGeometry(const char* format, const CTvxDataObject& data, CTvxSpreadInfo& info) {
  std::string bytes;
  // Data without this format ends the paste before the geometry is touched.
  if (!data.GetData(TvxRegisterClipboardFormat(format), bytes)) return;
  TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), info, TVX_PASTE_REPLACE_ALL);
}

}  // namespace

std::unique_ptr<CTvxDataObject> CGFundProblem::CreateClipboardData() {
  CGFundProblemInfo info;
  // The layout lives only for this call; the returned object holds its own bytes.
  info.BindPad(this);
  return CopyGeometry(GEO_PAD_GEOMETRY_FORMAT, info);
}

void CGFundProblem::Paste(const CTvxDataObject& data) {
  CGFundProblemInfo info;
  // Bound to this problem, the layout makes the paste write into the problem's own fields.
  info.BindPad(this);
  PasteGeometry(GEO_PAD_GEOMETRY_FORMAT, data, info);
}

std::unique_ptr<CTvxDataObject> CGStripeProblem::CreateClipboardData() {
  CGStripeProblemInfo info;
  info.BindStrip(this);
  return CopyGeometry(GEO_STRIP_GEOMETRY_FORMAT, info);
}

void CGStripeProblem::Paste(const CTvxDataObject& data) {
  CGStripeProblemInfo info;
  info.BindStrip(this);
  PasteGeometry(GEO_STRIP_GEOMETRY_FORMAT, data, info);
}
