// Private operations of subsystems still to come that built members already call. Until their
// subsystem lands they do nothing: the view stays as it is. Each moves to its subsystem when it
// is built.
#include "control/core/tabrix.h"

namespace tabrix {

void Tabrix::PaintCellIfVisible(short, short) {}
void Tabrix::ComputeFixedRowsHeight() {}
void Tabrix::ComputeFrozenWidths() {}
void Tabrix::RebuildFixedArea() {}
void Tabrix::ResolvePercentWidths() {}
void Tabrix::ApplyDefaultHeight(short) {}
void Tabrix::UpdateLayout() {}
void Tabrix::UpdateLayoutKeepWidths() {}
void Tabrix::ComputeViewArea() {}
short Tabrix::ScrollRowMin() { return 0; }
short Tabrix::ScrollRowMax() { return 0; }
short Tabrix::ScrollColMin() { return 0; }
short Tabrix::ScrollColMax() { return 0; }
short Tabrix::FirstRowEndingAt(short last) { return last; }
short Tabrix::FirstColEndingAt(short last) { return last; }
void Tabrix::RedrawGrid() {}
void Tabrix::RedrawCell(short, short, std::uint8_t) {}
bool Tabrix::IsCellInView(short, short) { return false; }
bool Tabrix::ShowsFocusRect() { return false; }
void Tabrix::UpdateSplitBar() {}
void Tabrix::ApplyBorderStyle() {}
void Tabrix::DrawCell() {}
void Tabrix::UpdateBackground() {}
void Tabrix::Resize() {}

} // namespace tabrix
