#pragma once
// The beam model on the clipboard: the material, the main geometry, the
// cross-section and column geometries, the load cases and the combinations,
// each under one of the beam programs' named formats as rows of the model's
// column layouts (beam_layouts.h). A paste reads and checks the whole payload
// (counts, text lengths, geometry types) before it changes anything; a
// damaged payload, or one that does not fit this model, changes nothing and
// tells the user.
#include <memory>
#include <vector>

#include "framework/records/spread_info.h"
#include "platform/core/data_object.h"

class CTvxDataSource;
class CTvxDocument;
class CArchive;

// The object's data under its format; null for objects that are not copied.
std::unique_ptr<CTvxDataObject> BeamCreateClipboardData(CTvxDataSource* source);
// Whether the object copies (and the tree may offer Copy on it).
bool BeamCanCopy(CTvxDataSource* source);
// Pastes onto a list or record of the model: a payload of a whole list
// replaces the list's records; one record is appended to its list (it never
// overwrites the record pasted on); the material and the main geometry are
// read over the model's own. False when nothing was pasted (a damaged payload
// shows its message first).
bool BeamPasteClipboardData(CTvxDataSource* target, const CTvxDataObject& data);
// The formats a tree item of the object accepts: a list its whole-list format
// first, then its one-record format; a record its one-record format.
std::vector<UINT> BeamAcceptedClipboardFormats(CTvxDataSource* source);

// The same checked reading for a program's own payloads: the kinds of a
// layout's view columns for a row record like `row`, and one group of rows
// of those kinds (a CArchiveException when the payload runs out or holds a
// bad count or text length).
std::vector<int> BeamLayoutKinds(CTvxSpreadInfo& layout, CTvxRecord* row, CTvxDocument* doc);
CTvxDataGroup BeamReadRows(CArchive& ar, const std::vector<int>& kinds, bool replaceAll, int maxRows);
