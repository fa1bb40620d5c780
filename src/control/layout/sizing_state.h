// The working fields of sizing rows and columns with the mouse.
#pragma once

#include "tabrix/automation/types.h"

namespace tabrix {

struct SizingState {
    // The resize flags that rows and columns get when they are created or shown again;
    // derived from ResizeMode by ApplyResizeMode.
    VARIANT_BOOL RowResizeDefault = VARIANT_FALSE;
    VARIANT_BOOL ColResizeDefault = VARIANT_FALSE;
};

} // namespace tabrix
