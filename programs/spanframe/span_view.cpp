#include "programs/spanframe/span_view.h"

#include "platform/core/resources.h"
#include "programs/spanframe/span_document.h"
#include "programs/spanframe/span_record.h"

TVX_IMPLEMENT_DYNCREATE(CSpanView, CTvxView)

std::string CSpanView::Describe(CHvnDocument& doc) {
  auto* span = DynamicDowncast<CSpanDocument>(&doc);
  CSpanKjoringRec* root = span ? span->GetSpanRoot() : nullptr;
  if (!root) return {};
  auto line = [root](UINT label, int column) {
    std::string value;
    root->GetColumnText(value, column, 0, 0);
    return TvxLoadString(label) + " " + value + "\n";
  };
  std::string text = line(IDS_SPAN_LENGTH_LABEL, CSpanKjoringRec::colLength) +
                     line(IDS_SPAN_LOAD_LABEL, CSpanKjoringRec::colLoad);
  // Results show only while their calculation-state bits are set.
  if (doc.GetCalcState() & SPAN_STATE_STATICS) text += line(IDS_SPAN_MOMENT_LABEL, CSpanKjoringRec::colMoment);
  if (doc.GetCalcState() & SPAN_STATE_DEFLECTIONS)
    text += line(IDS_SPAN_DEFLECTION_LABEL, CSpanKjoringRec::colDeflection);
  return text;
}

void CSpanView::OnUpdate() {
  if (m_pDocument) SetWindowText(Describe(*m_pDocument));
}
