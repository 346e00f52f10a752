#pragma once
// The example pad without its loads, shared by the example writer and the
// calculation benchmark so that both calculate the same footing.
class CTvxHemsyDoc;

// A pad 2000 x 3000 x 600 at 1.0 m depth under a centric column 400 x 400,
// bottom bars 16 at 120 both ways (the width direction's outermost, cover 50,
// the length direction's on them, cover 66) and the top bars' data likewise
// one on the other (12 at cover 50 and 62), so that designing asks nothing
// about covers. False when the document is no pad.
bool GeoBuildExamplePad(CTvxHemsyDoc& doc);
