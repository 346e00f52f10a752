// The main frame's colour brushes and its answer to changed system settings.
#include "framework/records/country_settings.h"
#include "framework/shell/app.h"
#include "framework/shell/main_frame.h"
#include "platform/ui/dc.h"

namespace {

// A solid brush in an application colour; null without an application.
std::unique_ptr<CBrush> MakeBrush(COLORREF (CTvxWinApp::*colour)()) {
  CTvxWinApp* app = TvxGetApp();
  if (!app) return nullptr;
  auto brush = std::make_unique<CBrush>();
  // A brush object whose GDI brush cannot be made is dropped here, so a non-null result holds a
  // created brush.
  if (!brush->CreateSolidBrush((app->*colour)())) return nullptr;
  return brush;
}

// The slot keeps ownership and the caller borrows the pointer. A slot that is still null, because
// CreateBrushes has not run or a brush failed, is tried again on each call.
CBrush* BrushOnFirstUse(std::unique_ptr<CBrush>& slot, COLORREF (CTvxWinApp::*colour)()) {
  if (!slot) slot = MakeBrush(colour);
  return slot.get();
}

}  // namespace

bool CTvxMDIFrameWnd::CreateBrushes() {
  DeleteBrushes();
  m_pHelpBackBrush = MakeBrush(&CTvxWinApp::GetHelpBackColour);
  m_pReadOnlyBackBrush = MakeBrush(&CTvxWinApp::GetReadOnlyBackColour);
  m_pMarkedBackBrush = MakeBrush(&CTvxWinApp::GetMarkedBackColour);
  // All three brushes are tried even when one fails; a failed one leaves its slot null for the
  // getters to fill later.
  return m_pHelpBackBrush && m_pReadOnlyBackBrush && m_pMarkedBackBrush;
}

void CTvxMDIFrameWnd::DeleteBrushes() {
  m_pHelpBackBrush.reset();
  m_pReadOnlyBackBrush.reset();
  m_pMarkedBackBrush.reset();
}

CBrush* CTvxMDIFrameWnd::GetHelpBackBrush() {
  return BrushOnFirstUse(m_pHelpBackBrush, &CTvxWinApp::GetHelpBackColour);
}

CBrush* CTvxMDIFrameWnd::GetReadOnlyBackBrush() {
  return BrushOnFirstUse(m_pReadOnlyBackBrush, &CTvxWinApp::GetReadOnlyBackColour);
}

CBrush* CTvxMDIFrameWnd::GetMarkedBackBrush() {
  return BrushOnFirstUse(m_pMarkedBackBrush, &CTvxWinApp::GetMarkedBackColour);
}

void CTvxMDIFrameWnd::RefreshColours() {
  // This deletes the old CBrush objects, so a pointer fetched from a getter before this call must
  // not be used after it.
  CreateBrushes();
  if (CWnd* help = GetHelpBar()) help->Invalidate();
}

void CTvxMDIFrameWnd::OnDestroy() {
  DeleteBrushes();
  CMDIFrameWnd::OnDestroy();
}

void CTvxMDIFrameWnd::OnWinIniChange(const char* section) {
  // The settings answer 1 only when the section was the regional one.
  if (!TvxCountrySettings().ReadIntlSettings(section)) return;
  // The null sender leaves no view out, the active one included.
  if (CHvnDocument* doc = GetActiveDocument()) doc->UpdateAllViews(nullptr, 0, nullptr);
}
