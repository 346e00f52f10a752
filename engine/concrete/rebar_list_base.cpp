#include "engine/concrete/rebar_list_base.h"

TVX_IMPLEMENT_SERIAL(CBTArmeringRec, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
