#pragma once
// The document template of every program, the window side of the program
// document (its frames, views, save dialog and commands), and closing a
// document the way the File Close command does.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/records/program_document.h"
#include "framework/shell/command_table.h"
#include "platform/ui/frame.h"

class CTvxMDIChildWnd;
class CView;

class CTvxMultiDocTemplate : public CCmdTarget {
  TVX_DECLARE_DYNAMIC(CTvxMultiDocTemplate)
 public:
  // The document class must derive from CHvnDocument; frame and view classes
  // name what the program's frames will be (null: the plain document frame).
  CTvxMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);
  ~CTvxMultiDocTemplate() override;

  // Opens the file, or with an empty path makes a new document; null on failure.
  virtual CTvxDocument* OpenDocumentFile(const std::string& path, bool initNew = true);
  // Answers false for templates that are not the application's first.
  virtual bool GetDocString(std::string& out, int index);
  // A new document of the template's class, added to the template; null on failure.
  CHvnDocument* CreateNewDocument();
  // A frame for the document in the main window; null without a main window.
  virtual CTvxMDIChildWnd* CreateNewFrame(CHvnDocument* doc);
  void InitialUpdateFrame(CTvxMDIChildWnd* frame, CHvnDocument* doc, bool makeVisible = true);
  // Closes the document's frames and deletes it.
  void RemoveDocument(CHvnDocument* doc);

  UINT GetResourceId() const { return m_nResourceId; }
  const CRuntimeClass* GetDocClass() const { return m_pDocClass; }
  const CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
  const CRuntimeClass* GetViewClass() const { return m_pViewClass; }
  const std::vector<CHvnDocument*>& GetDocuments() const { return m_documents; }
  bool HasDocument(const CTvxDocument* doc) const;
  // Frames of a document.
  std::vector<CTvxMDIChildWnd*> GetFrames(const CTvxDocument* doc) const;
  int m_nUntitledCount = 0;

 private:
  UINT m_nResourceId;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  std::vector<CHvnDocument*> m_documents;
};

// ---- the window side of a program document: a program's document class
// calls these from its overrides of CreateFrame, PromptForSaveName,
// SendToViews and SetTitle.

// Builds and shows the document's frame; the out-of-memory box and false
// when it cannot be made.
bool TvxCreateDocumentFrame(CHvnDocument& doc);
// Asks for a file name in the save dialog with the program's filter.
bool TvxPromptForSaveName(CTvxDocument& doc, std::string& path);
// Sends to the content window of every frame of the document but the view
// given; answers the answer of the last view sent to (0 when none).
std::intptr_t TvxSendToDocumentViews(CTvxDocument& doc, UINT message, std::uintptr_t wParam, std::intptr_t lParam,
                                     CObject* skipView = nullptr);
// Every view of every frame of the document but `sender` gets OnUpdate (the
// draw views too).
void TvxUpdateAllViews(CHvnDocument& doc, CView* sender, std::intptr_t hint, CObject* hintObject);
// Frame titles and the main window's title after a title change.
void TvxDocumentTitleChanged(CTvxDocument& doc);
// Numbers the document's frames in their order and shows the numbers in
// their titles ("title:2"); a lone frame shows none. Draw frames
// (CDrawMDIChildWnd) are neither numbered nor retitled.
void TvxUpdateFrameCounts(CTvxDocument& doc);
// The text the plain document frame shows.
std::string TvxDocumentSummary(CHvnDocument& doc);

// The File Close command: SaveModified, the document's close, its frames
// and the document removed. False when the user keeps it open.
bool TvxCloseDocument(CHvnDocument& doc);

// The document's command table (File Close, Save, Save As, Undo, Redo,
// document information, Beregning) and its use by the main frame's routing:
// running a command and updating an item answer whether the id is one of them.
std::span<const TvxCommand<CHvnDocument>> TvxDocumentCommands();
bool TvxDocumentCommand(CHvnDocument& doc, UINT id);
bool TvxDocumentUpdate(CHvnDocument& doc, CCmdUI& ui);
bool TvxIsDocumentCommand(UINT id);
