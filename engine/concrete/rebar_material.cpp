#include "engine/concrete/rebar_material.h"

CBetRebarMaterial::CBetRebarMaterial(CTvxRecord* material) { m_pView = dynamic_cast<IBetRebarMaterial*>(material); }
