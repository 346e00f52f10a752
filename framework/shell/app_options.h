#pragma once
// What the controls, grids, sketches and draw views ask of the running
// program: the colours it marks values with and two of its options. The
// application module (app.cpp) answers from the program's application object,
// and with the framework's defaults while none runs (the tests), so the
// layers below the application need not know its class.
#include "platform/core/types.h"

// The back and pen colours of the draw views.
COLORREF TvxWindowColour();
COLORREF TvxPrimaryColour();
// The back colour of a value the user cannot change.
COLORREF TvxReadOnlyBackColour();
// The back colour of a value over its limit (a utilisation above 1).
COLORREF TvxMarkedBackColour();
// The pen and text colour of the sketch field being edited.
COLORREF TvxAlertColour();
// The program's colours dialog, and the colours taken everywhere after OK;
// nothing in a program without a colour table.
void TvxEditColours();
// Whether a focused control shows its prompt in the status bar (option 4).
bool TvxControlPromptsOn();
// Whether the grids widen their cells (the system class the program runs on).
bool TvxGridWidensCells();
