/*
 * Creates, owns and closes documents and ties them to their frame windows. Opening adds the
 * document to the template's list before reading it, and the Tvx functions find the template again
 * through that list to reach the frames and views. RemoveDocument is the one place here where a
 * listed document is deleted, and its frames always go first. The document's menu commands come
 * from one table that serves both running them and updating the menu.
 */
#include "framework/shell/doc_template.h"

#include <algorithm>

#include "framework/records/record.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "framework/shell/app.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/framework_dialogs.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/page_setup_sheet.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/view.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNAMIC(CTvxMultiDocTemplate, CCmdTarget)

CTvxMultiDocTemplate::CTvxMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nResourceId(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

// RemoveDocument takes the entry out of the list itself, so the loop looks at the back anew each
// time and holds no iterator.
CTvxMultiDocTemplate::~CTvxMultiDocTemplate() {
  while (!m_documents.empty()) RemoveDocument(m_documents.back());
}

CHvnDocument* CTvxMultiDocTemplate::CreateNewDocument() {
  CObject* made = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  auto* doc = DynamicDowncast<CHvnDocument>(made);
  if (!doc) {
    // An object of another class is discarded; deleting null does nothing when the class could not
    // make one.
    delete made;
    return nullptr;
  }
  m_documents.push_back(doc);
  return doc;
}

bool CTvxMultiDocTemplate::HasDocument(const CTvxDocument* doc) const {
  return std::find(m_documents.begin(), m_documents.end(), doc) != m_documents.end();
}

// An empty path makes a new document, any other opens a file. On failure the document has already
// been listed, so RemoveDocument both unlists and deletes it, together with any frame it was
// given. The caller gets null and owns nothing; a returned document belongs to the template.
CTvxDocument* CTvxMultiDocTemplate::OpenDocumentFile(const std::string& path, bool initNew) {
  CHvnDocument* doc = CreateNewDocument();
  if (!doc) {
    AfxMessageBox(IDS_TVX_FAILED_TO_CREATE_DOC);
    return nullptr;
  }
  if (!path.empty()) {
    CWaitCursor wait;
    if (!doc->OnOpenDocument(path)) {
      RemoveDocument(doc);
      return nullptr;
    }
    // Path and recent list are touched after a successful read only, so a file that fails to open
    // does not end up in the menu.
    doc->SetPathName(path, true);
    if (CTvxWinApp* app = TvxGetApp()) app->AddToRecentFileList(path);
    doc->SetCurrentVersion();
    return doc;
  }
  std::string name;
  GetDocString(name, 1);
  // With a count of 2 the third new document gets the default name followed by 3. Without a
  // default name the untitled text is used and no number is added.
  doc->SetTitle(name.empty() ? TvxLoadString(IDS_UNTITLED) : name + std::to_string(m_nUntitledCount + 1));
  if (initNew && !doc->OnNewDocument()) {
    RemoveDocument(doc);
    return nullptr;
  }
  // Counted after success, so a document that fails to start does not use up a number.
  ++m_nUntitledCount;
  return doc;
}

// Only the program's first template has texts to give. For the others, and for an unknown index,
// the result is false and the text empty, which OpenDocumentFile turns into the untitled name.
bool CTvxMultiDocTemplate::GetDocString(std::string& out, int index) {
  out.clear();
  CHvnWinApp* app = HvnGetApp();
  if (!app || app->GetFirstDocTemplate() != this) return false;
  const bool specific = app->m_bFileOpen == 0;
  switch (index) {
    case 1: app->GetDefaultDocName(out); return true;
    case 3: app->GetFilterName(out, specific); return true;
    case 4: app->GetFileExtension(out, specific); return true;
    case 5: app->GetRegistryFileTypeId(out); return true;
    case 6: app->GetFileTypeDescription(out); return true;
    default: return false;
  }
}

// Falls back to the plain child frame when the frame class is missing or makes something else. The
// frame knows its document before the client is created, and each failure undoes just what has
// been done so far.
CTvxMDIChildWnd* CTvxMultiDocTemplate::CreateNewFrame(CHvnDocument* doc) {
  CTvxMDIFrameWnd* main = GetMainFrame();
  if (!main) return nullptr;
  CObject* made = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* frame = DynamicDowncast<CTvxMDIChildWnd>(made);
  if (!frame) {
    delete made;
    frame = new CTvxMDIChildWnd;
  }
  if (!frame->Create(main, doc->GetTitle())) {
    delete frame;
    return nullptr;
  }
  frame->SetDocument(doc);
  if (!frame->OnCreateClient(doc, m_pViewClass)) {
    // By now the window exists, so the frame is cut off from the document and destroyed before it
    // is deleted.
    frame->SetDocument(nullptr);
    frame->DestroyWindow();
    delete frame;
    return nullptr;
  }
  return frame;
}

// The views get their first contents before the frame is brought forward, and the numbering comes
// last so that it counts the new frame.
void CTvxMultiDocTemplate::InitialUpdateFrame(CTvxMDIChildWnd* frame, CHvnDocument* doc, bool makeVisible) {
  frame->SetDocument(doc);
  frame->InitialUpdate();
  if (makeVisible) frame->ActivateFrame();
  TvxUpdateFrameCounts(*doc);
}

// Returns a list of its own, so a caller can destroy frames while going through it.
std::vector<CTvxMDIChildWnd*> CTvxMultiDocTemplate::GetFrames(const CTvxDocument* doc) const {
  std::vector<CTvxMDIChildWnd*> frames;
  if (CTvxMDIFrameWnd* main = GetMainFrame())
    for (CMDIChildWnd* child : main->GetChildFrames())
      if (auto* f = DynamicDowncast<CTvxMDIChildWnd>(child); f && f->GetDocument() == doc) frames.push_back(f);
  return frames;
}

// A document that is not listed is left alone and not deleted, so a second call with the same
// pointer does nothing. The entry is erased first, then the frames are closed, and the document is
// deleted last because its views may use it until then.
void CTvxMultiDocTemplate::RemoveDocument(CHvnDocument* doc) {
  auto it = std::find(m_documents.begin(), m_documents.end(), doc);
  if (it == m_documents.end()) return;
  m_documents.erase(it);
  for (CTvxMDIChildWnd* frame : GetFrames(doc)) {
    frame->SetDocument(nullptr);
    frame->DestroyWindow();
    delete frame;
  }
  delete doc;
}

// ---- the window side of the document

bool TvxCreateDocumentFrame(CHvnDocument& doc) {
  // False means failure to the caller, while a missing template or main window counts as success
  // without a frame.
  if (!doc.GetRootRecord()) return false;
  CTvxWinApp* app = TvxGetApp();
  CTvxMultiDocTemplate* t = app ? app->FindTemplateOf(&doc) : nullptr;
  // Without a main window (a document read by a tool) there is nothing to show.
  if (!t || !GetMainFrame()) return true;
  CTvxMDIChildWnd* frame = t->CreateNewFrame(&doc);
  if (!frame) {
    app->ShowOutOfMemoryBox(false);
    return false;
  }
  t->InitialUpdateFrame(frame, &doc, true);
  return true;
}

// A dot counts as an extension only after the last slash: with .abc as the program's extension,
// a.b/plan becomes a.b/plan.abc, but plan.txt is kept as typed. Cancelling gives false.
bool TvxPromptForSaveName(CTvxDocument& doc, std::string& path) {
  std::string filter, ext;
  if (CTvxWinApp* app = TvxGetApp()) {
    app->GetFilterName(filter, true);
    app->GetFileExtension(ext, true);
  }
  std::string suggested = doc.GetPathName().empty() ? doc.GetTitle() + ext : doc.GetPathName();
  if (!TvxFileDialogs().GetSaveFileName(TvxLoadString(IDS_APP_TITLE), filter, suggested, path)) return false;
  // A name typed without the extension gets the program's.
  if (!ext.empty() && (path.size() < ext.size() || path.compare(path.size() - ext.size(), ext.size(), ext) != 0) &&
      path.find('.', path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/')) == std::string::npos)
    path += ext;
  return !path.empty();
}

// The views are asked in turn and the last answer wins; an earlier nonzero one is not kept. The
// result is 0 when no view was asked.
std::intptr_t TvxSendToDocumentViews(CTvxDocument& doc, UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                                     CObject* skipView) {
  CTvxWinApp* app = TvxGetApp();
  CTvxMultiDocTemplate* t = app ? app->FindTemplateOf(&doc) : nullptr;
  std::intptr_t answer = 0;
  if (!t) return 0;
  for (CTvxMDIChildWnd* frame : t->GetFrames(&doc)) {
    for (CWnd* view : frame->GetViews())
      if (view && view != skipView) answer = view->SendMessage(message, wParam, lParam);
    // The plain frame shows the document's state, which the message may have changed.
    frame->RefreshContent();
  }
  return answer;
}

void TvxDocumentTitleChanged(CTvxDocument& doc) {
  TvxUpdateFrameCounts(doc);
  if (CHvnWinApp* hvn = HvnGetApp()) hvn->UpdateMainWindowTitle();
}

namespace {

bool IsDrawFrame(const CTvxMDIChildWnd* frame) {
  // Looked up by name and kept after the first call. If the class is not known then, no frame
  // counts as a drawing frame.
  static const CRuntimeClass* draw = CRuntimeClass::FromName("CDrawMDIChildWnd");
  return draw && frame->IsKindOf(draw);
}

}  // namespace

// Numbers the document's ordinary frames and sets their titles in three passes. Two frames of Plan
// become Plan:1 and Plan:2; a single one is set to 0 and shows just Plan.
void TvxUpdateFrameCounts(CTvxDocument& doc) {
  CTvxWinApp* app = TvxGetApp();
  CTvxMultiDocTemplate* t = app ? app->FindTemplateOf(&doc) : nullptr;
  if (!t) return;
  const std::vector<CTvxMDIChildWnd*> frames = t->GetFrames(&doc);
  // Clears the old numbers first, since the next pass numbers only the frames at -1.
  for (CTvxMDIChildWnd* frame : frames) frame->SetWindowNumber(-1);
  int count = 0;
  for (CTvxMDIChildWnd* frame : frames)
    if (!IsDrawFrame(frame) && frame->GetWindowNumber() == -1) frame->SetWindowNumber(++count);
  int next = 1;
  for (CTvxMDIChildWnd* frame : frames) {
    // The numbers rise in frame order, so each ordinary frame matches in its turn. Drawing frames
    // are still at -1 and keep their titles.
    if (frame->GetWindowNumber() != next) continue;
    if (count == 1) frame->SetWindowNumber(0);
    // Read again, because the line before may have turned 1 into 0.
    const int number = frame->GetWindowNumber();
    frame->SetWindowText(number > 0 ? doc.GetTitle() + ":" + std::to_string(number) : doc.GetTitle());
    frame->OnUpdateFrameTitle();
    ++next;
  }
}

std::string TvxDocumentSummary(CHvnDocument& doc) {
  std::string text = doc.GetPathName().empty() ? doc.GetTitle() : doc.GetPathName();
  std::string module;
  doc.GetModuleTitle(module);
  text += "\n" + module;
  text += "\n" + std::to_string(doc.GetCalcState());
  return text;
}

// False means that the user or a failed save stopped the closing and the document lives on. After
// true the template has deleted it, so the caller must not use the reference again.
bool TvxCloseDocument(CHvnDocument& doc) {
  if (!doc.SaveModified()) return false;
  doc.OnCloseDocument();
  CTvxWinApp* app = TvxGetApp();
  if (CTvxMultiDocTemplate* t = app ? app->FindTemplateOf(&doc) : nullptr) t->RemoveDocument(&doc);
  return true;
}

// ---- document commands

namespace {

void EnableAlways(CHvnDocument&, CCmdUI& ui) { ui.Enable(true); }
// Printing runs through the main frame, so it is off when there is none.
void EnablePrinting(CHvnDocument&, CCmdUI& ui) {
  CTvxMDIFrameWnd* frame = GetMainFrame();
  ui.Enable(frame && frame->CanPrint());
}

// The document's commands: File Close, Save and Save As, Undo and Redo with
// the action's name in the menu text, document information, Beregning, and
// printing and its preview through the main frame while it can print.
const TvxCommand<CHvnDocument> kDocumentCommands[] = {
    {.id = ID_FILE_CLOSE, .run = [](CHvnDocument& doc, UINT) { TvxCloseDocument(doc); }, .update = EnableAlways},
    {.id = ID_FILE_SAVE,
     .run = [](CHvnDocument& doc, UINT) { doc.OnFileSave(); },
     .update = [](CHvnDocument& doc, CCmdUI& ui) { ui.Enable(doc.IsModified()); }},
    {.id = ID_FILE_SAVE_AS, .run = [](CHvnDocument& doc, UINT) { doc.OnFileSaveAs(); }, .update = EnableAlways},
    {.id = ID_EDIT_UNDO,
     .run = [](CHvnDocument& doc, UINT) { doc.UndoCommand(); },
     .update =
         [](CHvnDocument& doc, CCmdUI& ui) {
           std::string text;
           // The call fills in the text as well as telling whether there is something to undo, so
           // it must come before SetText.
           ui.Enable(doc.GetUndoMenuText(text));
           ui.SetText(text);
         }},
    {.id = ID_EDIT_REDO,
     .run = [](CHvnDocument& doc, UINT) { doc.RedoCommand(); },
     .update =
         [](CHvnDocument& doc, CCmdUI& ui) {
           std::string text;
           ui.Enable(doc.GetRedoMenuText(text));
           ui.SetText(text);
         }},
    {.id = ID_TVX_DOCUMENT_INFO,
     .run =
         [](CHvnDocument& doc, UINT) {
           CDocumentInfoDialog dialog(&doc, GetMainFrame());
           dialog.DoModal();
         },
     .update = EnableAlways},
    {.id = ID_TVX_CALCULATE,
     .run = [](CHvnDocument& doc, UINT) { doc.OnCalculate(); },
     .update = [](CHvnDocument& doc, CCmdUI& ui) { ui.Enable(doc.HasInput()); }},
    {.id = ID_FILE_PRINT,
     .run =
         [](CHvnDocument& doc, UINT) {
           if (CTvxMDIFrameWnd* frame = GetMainFrame()) frame->PrintDocument(static_cast<CObject*>(&doc));
         },
     .update = EnablePrinting},
    {.id = ID_FILE_PRINT_PREVIEW,
     .run =
         [](CHvnDocument& doc, UINT) {
           if (CTvxMDIFrameWnd* frame = GetMainFrame()) frame->PreviewDocument(static_cast<CObject*>(&doc));
         },
     .update = EnablePrinting},
    {.id = ID_FILE_PAGE_SETUP, .run = [](CHvnDocument& doc, UINT) { TvxRunPageSetup(doc); }, .update = EnableAlways},
};

}  // namespace

// The table is static, so the span stays valid for as long as the program runs.
std::span<const TvxCommand<CHvnDocument>> TvxDocumentCommands() { return kDocumentCommands; }

bool TvxIsDocumentCommand(UINT id) { return TvxFindCommand(TvxDocumentCommands(), id) != nullptr; }

// False means that the id is not in the table and the caller may try elsewhere; it says nothing
// about how the command went.
bool TvxDocumentCommand(CHvnDocument& doc, UINT id) {
  const TvxCommand<CHvnDocument>* row = TvxFindCommand(TvxDocumentCommands(), id);
  if (!row) return false;
  // File Close can delete the document in this call, so doc must not be used after it.
  row->run(doc, id);
  return true;
}

bool TvxDocumentUpdate(CHvnDocument& doc, CCmdUI& ui) {
  const TvxCommand<CHvnDocument>* row = TvxFindCommand(TvxDocumentCommands(), ui.m_nID);
  if (!row) return false;
  // Each row of the table has both a run and an update function, so neither is tested for null; a
  // new row must give both.
  row->update(doc, ui);
  return true;
}

// The view that made the change is skipped when it is a plain CView, as it is the sender. A window
// that fails the first test is tried as a CTvxDrawView, and one of neither class is passed over.
void TvxUpdateAllViews(CHvnDocument& doc, CView* sender, std::intptr_t hint, CObject* hintObject) {
  CTvxWinApp* app = TvxGetApp();
  CTvxMultiDocTemplate* t = app ? app->FindTemplateOf(&doc) : nullptr;
  if (!t) return;
  for (CTvxMDIChildWnd* frame : t->GetFrames(&doc))
    for (CWnd* wnd : frame->GetViews())
      if (auto* view = DynamicDowncast<CView>(wnd); view && view != sender)
        view->OnUpdate(sender, hint, hintObject);
      else if (auto* draw = DynamicDowncast<CTvxDrawView>(wnd))
        draw->OnUpdate(sender, hint, hintObject);
}
