#pragma once
// The bar layers of the footings' sections (the required and provided face
// lists 251, 252, 254 and 255): the engine's layer, whose geometry is the
// part geometry its section points at and whose general reinforcement data
// are those of the part's bar list for the layer's face. So a new layer in a
// section of the pad's length direction starts from the length direction's
// diameter and cover, not from the first record of the material's data.
// The punching plate's sections hold the plate's layer with the same two
// answers.
#include "engine/concrete/rebar_layer.h"
#include "engine/slabs/punching_links.h"

// A layer of a footing, wall, strip or column section.
class CBTArmSGeoRec : public CBTArmSTvxRec {
  TVX_DECLARE_SERIAL(CBTArmSGeoRec)
 public:
  CBetTGTvxRec* GetGeometry() override;
  CKGenArmTvxRec* GetReinforcementData() override;
};

// A layer of a section of the footing's punching plate.
class CBTArmSkjGeoRec : public CBTArmSGjRec {
  TVX_DECLARE_SERIAL(CBTArmSkjGeoRec)
 public:
  CBetTGTvxRec* GetGeometry() override;
  CKGenArmTvxRec* GetReinforcementData() override;
};

// The geometry the layer's section points at (its part's, or the column's);
// null without one.
CBetTGTvxRec* GeoLayerGeometry(const CBTArmSTvxRec& layer);
// The general reinforcement record of the bar list that feeds the layer's
// face of its part (a column section: the column's record); null without a
// problem or a geometry.
CKGenArmTvxRec* GeoLayerGenArm(const CBTArmSTvxRec& layer);
// Whether `listId` is one of the section's face lists whose layers are ours.
bool GeoIsSectionLayerList(int listId);
// The layer record of a face list of a section of `kind` (11 the plate).
CTvxRecord* GeoCreateSectionLayer(int kind);
