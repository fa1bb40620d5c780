// Private operations of subsystems still to come that built members already call. Until their
// subsystem lands they do nothing: the view stays as it is. Each moves to its subsystem when it
// is built.
#include "control/core/tabrix.h"

namespace tabrix {

void Tabrix::UpdateBackground() {}

// Sizing rows and columns with the mouse: no sizing starts, so ColSizing and RowSizing stay
// false and the pointer keeps its shape.
void Tabrix::SizingPress(float, float) {}
void Tabrix::SizingMove(short, short, short) {}
void Tabrix::SizingRelease() {}

} // namespace tabrix
