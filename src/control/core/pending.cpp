// Private operations of subsystems still to come that built members already call. Until their
// subsystem lands they do nothing: the view stays as it is. Each moves to its subsystem when it
// is built.
#include "control/core/tabrix.h"

namespace tabrix {

void Tabrix::UpdateBackground() {}

// The in-cell editor: no editor opens, so fraEdit stays hidden.
void Tabrix::OpenEditor(short, short) {}

} // namespace tabrix
