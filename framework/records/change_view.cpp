#include "framework/records/change_view.h"

TVX_IMPLEMENT_DYNAMIC(CTvxChangeView, CObject)
