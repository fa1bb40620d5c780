// Members whose behaviour is not built yet: they raise E_NOTIMPL ("Not implemented") and change
// nothing. Each goes from this file to its subsystem when it is built.
#include "control/core/tabrix.h"

// clang-format off: one line a member keeps the list readable.

namespace tabrix {

void Tabrix::ShowAbout() { RaiseNotImplemented(); }

void Tabrix::ReadProperties(IPropertyStore&) { RaiseNotImplemented(); }
void Tabrix::WriteProperties(IPropertyStore&) { RaiseNotImplemented(); }

// clang-format on
} // namespace tabrix
