#include "programs/rcgirder/ui/rcg_result_views.h"

void RcgResultViewsLink() {}
