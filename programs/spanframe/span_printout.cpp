/*
 * Gives the output-contents dialog its runtime type under CStaBjeUtsDial.
 */
#include "programs/spanframe/span_printout.h"

TVX_IMPLEMENT_DYNAMIC(CStatBjUtsDial, CStaBjeUtsDial)
