/*
 * Keeps the control library loaded for the process, warms up text drawing, and aborts the run when
 * an input leaves something behind or lets an exception out. A target takes CountLive before it
 * creates anything and hands it to ExpectNothingLeft once its own objects are gone. ResetUserState
 * goes before that first count.
 */
#include "fuzz_support.h"

#include "tabrix/platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sanitizer/lsan_interface.h>
#include <string>
#include <typeinfo>

namespace tabrix::fuzz {

const tc::ControlLibrary& Library() {
    static const tc::ControlLibrary library(TABRIX_LIBRARY);
    return library;
}

void LoadTextEngine() {
    __lsan_disable();
    const HDC dc = CreateCompatibleDC(0);
    RECT rect{0, 0, 100, 100};
    // DT_CALCRECT measures the text without drawing it, so the font gets chosen although no bitmap
    // was selected into the context.
    DrawTextA(dc, "x", 1, &rect, DT_CALCRECT);
    DeleteDC(dc);
    __lsan_enable();
}

LiveResources CountLive() {
    return {GdiLiveObjects(), LiveWindowCount()};
}

void ExpectNothingLeft(const LiveResources& before, const char* what) {
    const LiveResources after = CountLive();
    if (after.Gdi == before.Gdi && after.Windows == before.Windows) return;
    const GdiObjectCounts& b = before.Gdi;
    const GdiObjectCounts& a = after.Gdi;
    std::fprintf(stderr,
                 "==%s: objects left behind once the input was released (before -> after):\n"
                 "  device contexts %zu -> %zu, bitmaps %zu -> %zu, brushes %zu -> %zu, pens %zu -> %zu,\n"
                 "  fonts %zu -> %zu, icons %zu -> %zu, windows %d -> %d\n",
                 what, b.dcs, a.dcs, b.bitmaps, a.bitmaps, b.brushes, a.brushes, b.pens, a.pens, b.fonts,
                 a.fonts, b.icons, a.icons, before.Windows, after.Windows);
    std::abort();
}

void EscapedException(const char* target, const char* where) {
    const char* kind = "an unknown exception";
    std::string what;
    try {
        // A bare throw raises the exception being handled again so that its type can be sorted out
        // here; with none in flight it would end in std::terminate.
        throw;
    } catch (const std::exception& e) {
        kind = typeid(e).name();
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "==%s: %s escaped from %s: %s\n", target, kind, where, what.c_str());
    std::abort();
}

void ResetUserState() {
    SetFocus(0);
    SetCursorPos(0, 0);
}

} // namespace tabrix::fuzz
