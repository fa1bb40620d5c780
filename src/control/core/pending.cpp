// Private operations of subsystems still to come that built members already call. Until their
// subsystem lands they do nothing: the view stays as it is. Each moves to its subsystem when it
// is built.
#include "control/core/tabrix.h"

namespace tabrix {

void Tabrix::UpdateBackground() {}

} // namespace tabrix
