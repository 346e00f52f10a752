#pragma once
// The main window as the dialogs, forms and views see it: the window they
// centre on, its status-bar prompt, its help pane, and the document frame a
// window sits in. The main frame's module (main_frame.cpp) answers, so these
// layers need not know the main frame, which sits above them; without a main
// window (the tests) each answer is null or does nothing.
#include "platform/core/types.h"

class CObject;
class CTegneInfo;
class CTvxMDIChildWnd;
class CWnd;

// The program's main window, or null.
CWnd* TvxGetMainWindow();
// A string's prompt in the status bar; `keepPrompt` shows it without making
// it the prompt the frame restores.
void TvxShowPrompt(UINT stringId, bool keepPrompt);
// Hands a dialog's or view's sketch with the focused field to the main
// frame's help pane; nothing without a sketch or a pane.
void TvxShowHelpInPane(CObject* helpObject, UINT templateId, UINT helpTextId, int focusedId, int parameter);
// The help pane shows the sketch no longer (its window is going).
void TvxForgetHelpInPane(CTegneInfo* sketch);
// The document frame around a window, or null.
CTvxMDIChildWnd* TvxDocumentFrameOf(const CWnd* window);
