// The working fields of the pointer: where it was last seen, the cell under it, the press that
// may become a click. All start at zero with the rest of the state.
#pragma once

#include "control/core/records.h"
#include "tabrix/automation/types.h"

namespace tabrix {

struct PointerState {
    short MouseX = 0; // the last move's position in whole pixels, halves to even; pointer moves
    short MouseY = 0;
    short HitRow = 0; // the cell the last move's hit test found, not its span parent; pointer moves
    short HitCol = 0;
    short EdgeRow = 0; // the row and column borders under the pointer, NoCell for none; pointer moves
    short EdgeCol = 0;
    short HoverRow = NoCell; // the span parent of the cell under the pointer, NoCell when off the
    short HoverCol = NoCell; // cells; pointer moves, Timer1, sizing, editors, ResetGridStorage
    VARIANT_BOOL PointerOutside = VARIANT_FALSE; // the last hit test found no cell; pointer moves, Timer1
    short LastHitRow = 0; // HitRow and HitCol of the last move that found a cell; pointer moves
    short LastHitCol = 0;
    short PollTicks = 0; // Timer1 ticks since the last move over a cell; pointer moves, Timer1
    VARIANT_BOOL ButtonHeld = VARIANT_FALSE; // a press over a cell awaits its release; press, release
    short PressRow = 0;                      // the span parent under that press; press
    short PressCol = 0;
    short PressHitRow = 0; // HitRow and HitCol at that press; press
    short PressHitCol = 0;
    short ClickRow = 0; // PressHitRow and PressHitCol of the last completed click; release
    short ClickCol = 0;
};

} // namespace tabrix
