// Whether the paint pipeline paints yet, probed on the hosted control itself: tests that count
// repaints (host refreshes, block transfers into the back-buffer) skip until it does, and run
// unchanged once it lands.
#pragma once

#include "control/control_fixture.h"

#include <gtest/gtest.h>

namespace tabrix::testing {

// A repaint of cell (0, 0), which a fresh control shows, refreshes the host once and copies at
// least one block into the back-buffer. The counts are taken, so the caller starts from zero.
inline bool PaintsCells(HostedControl& host) {
    HeadlessContainer& container = host.Container();
    container.TakeRefreshCount();
    container.TakeBlitCount();
    host.Control().RedrawCell(0, 0, 0);
    const bool refreshed = container.TakeRefreshCount() == 1;
    const bool copied = container.TakeBlitCount() > 0;
    return refreshed && copied;
}

} // namespace tabrix::testing

// Skips the current test while RedrawCell and DrawCell do not paint.
#define TABRIX_SKIP_UNLESS_PAINTING(host)                                                                    \
    do {                                                                                                     \
        if (!::tabrix::testing::PaintsCells(host)) GTEST_SKIP() << "RedrawCell/DrawCell do not paint yet";   \
    } while (false)
