/*
 * Supplies the dialog's run-time class; its behaviour comes from the base.
 */
#include "programs/spanframe/ui/span_printout.h"

TVX_IMPLEMENT_DYNAMIC(CStatBjUtsDial, CStaBjeUtsDial)
