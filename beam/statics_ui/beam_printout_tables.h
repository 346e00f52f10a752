#pragma once
// The printed tables of the beam records: what the material, the nodes, the
// cross-sections, the columns, the load cases and the combinations write of
// the input, and the span and node lists of the results (deflections, span
// summaries, section forces, support reactions). The statics report calls
// them in its order; the concrete beam's report calls them for its statics
// chapters.
#include <string>

#include "platform/core/object.h"

class CHvnPrintFile;
class CStatBjelkTvxRec;
class CKombTvxRec;
class CLastKBRec;
class CTvxRecordList;

// The extreme records of the results.
inline constexpr int kBeamUlsExtremes = 0;
inline constexpr int kBeamSlsExtremes = 1;

// Whether a result table is the first of its kind in the printout: the first
// explains its columns, the later ones do not.
struct BeamFirstTables {
  bool reactions = true;
  bool deflections = true;
  bool spanForces = true;
  bool sections = true;
};

// "Feltnummer: n": as a line in the other-heading font (level -1) or as a
// chapter heading of the level; then a line feed.
void PrintSpanNumber(CHvnPrintFile& file, int spanIndex, int level);
// "label: text" in the same two styles.
void PrintLabelledText(CHvnPrintFile& file, UINT stringId, const std::string& text, int level);

// ---- input
// The material group.
void BeamPrintMaterial(CHvnPrintFile& file, CStatBjelkTvxRec& run);
// The printer of a material that is no statics material (the concrete
// beam's), installed by its program; without one such a material prints nothing.
using BeamMaterialPrinter = void (*)(CHvnPrintFile& file, CStatBjelkTvxRec& run);
void BeamSetMaterialPrinter(BeamMaterialPrinter printer);
// The main geometry: one row per support with the span to its right.
void BeamPrintSupports(CHvnPrintFile& file, CStatBjelkTvxRec& run);
// Chapter "Tverrsnittsgeometrier" and a group per cross-section.
void BeamPrintCrossSections(CHvnPrintFile& file, CStatBjelkTvxRec& run);
// Chapter "Søylegeometrier" and a group per column geometry.
void BeamPrintColumnGeometries(CHvnPrintFile& file, CStatBjelkTvxRec& run);
// Chapter "Lasttilfeller" and each case: its name and its loads sorted by
// span, kind and position.
void BeamPrintLoadCases(CHvnPrintFile& file, CStatBjelkTvxRec& run);
void BeamPrintLoadCase(CHvnPrintFile& file, CStatBjelkTvxRec& run, CLastKBRec& loadCase);
// Chapter "Lastkombinasjoner" and each combination with its rows.
void BeamPrintCombinations(CHvnPrintFile& file, CStatBjelkTvxRec& run);
// "name (type)" of a combination.
std::string BeamCombinationTitle(CStatBjelkTvxRec& run, CKombTvxRec& combination);
// The type text that goes in brackets behind the combination's name, the
// type named once.
std::string BeamCombinationTypeText(CKombTvxRec& combination);

// ---- results: for one combination, or for the extremes (combination null,
// kind kBeamUlsExtremes or kBeamSlsExtremes)
void BeamPrintDeflections(CHvnPrintFile& file, CStatBjelkTvxRec& run, CKombTvxRec* combination, BeamFirstTables& first);
void BeamPrintSpanForces(CHvnPrintFile& file, CStatBjelkTvxRec& run, CKombTvxRec* combination, int kind,
                         BeamFirstTables& first);
// The sections of each span ticked in the span choices, in span order.
void BeamPrintSectionForces(CHvnPrintFile& file, CStatBjelkTvxRec& run, CKombTvxRec* combination, int kind,
                            CTvxRecordList* spanChoices, BeamFirstTables& first);
void BeamPrintReactions(CHvnPrintFile& file, CStatBjelkTvxRec& run, CKombTvxRec* combination, int kind,
                        BeamFirstTables& first);
