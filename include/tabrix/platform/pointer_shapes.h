// The pointer images the platform lends its controls for custom mouse pointers: a control sets
// one as a window's MouseIcon with MousePointerCustom.
#pragma once

#include "tabrix/automation/picture.h"

namespace tabrix {

enum class PointerShape {
    SizeColumn, // a vertical border with arrows left and right
    SizeRow,    // a horizontal border with arrows up and down
    SplitBar,   // two vertical borders with arrows left and right
};

// A new icon picture of the shape, 32 x 32 pixels with its hot spot at the centre; every call
// gives an object of its own, so that a control can tell its pointers apart by identity.
ComPtr<IPicture> PointerPicture(PointerShape shape);

} // namespace tabrix
