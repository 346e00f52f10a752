#pragma once
// The EN check of a loaded area record: the material's values as the check
// asks them (through its national annex), the area's punching loads in, one
// result record per load out. The plate member and its sections feed the
// rest of the input (depth, bars, slab edges, openings, links).
#include "engine/concrete/material.h"
#include "engine/slabs/punching_records.h"

// CRd,c, vmin, fck, the link steel and vRd,max of a material under its annex.
PunEnMaterial PunEnMaterialOf(CBMatEuroRec* material);

// Runs the check of `area` with the plate data of `plate` (its loads are
// taken from the area) and stores every load's result. Returns the message
// (0 or 20050); `warnings` collects the warning bits.
int PunCheckLoadedArea(CTvxLastflateEURec* area, PunEnInput plate, const PunEnMaterial& material,
                       const PunEnRules& rules, unsigned& warnings);
