#pragma once
// The undo history and a calculation. A calculation whose input check has
// passed is about to rewrite results (and may raise input bars): from there
// no undo step may lead back into what it writes, so the history goes. A
// run the check refuses never gets there and keeps the history, so that
// the faulty edit can still be undone.
class CTvxDocument;

// Empties the document's undo list (nothing without a document or list).
void TvxForgetUndoForRun(CTvxDocument* doc);
