// What the fuzz targets share: the control library, loaded once for the whole run; the check
// that an input left no drawing object or window behind; a reader over the input's bytes.
#pragma once

#include "control_host.h"
#include "tabrix/platform/gdi.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tabrix::fuzz {

// libtabrix.so of this build, loaded through its entry points on first use and kept loaded:
// its instrumented code must be there before the fuzzer starts counting coverage.
const tc::ControlLibrary& Library();

// The text engine realises its first font with fontconfig, whose configuration stays loaded for
// the process and holds its memory behind pointers a leak checker cannot follow: the check
// libFuzzer runs between inputs would report it. Targets that draw text load it once, with leak
// detection off, before the first input.
void LoadTextEngine();

// The runtime's live drawing objects and windows.
struct LiveResources {
    GdiObjectCounts Gdi;
    int Windows = 0;
};
LiveResources CountLive();

// Once everything an input created is released, the counts must be those from before it; a
// difference is a leak the sanitizers cannot see (the runtime's tables own the memory), so it
// aborts with the counts, which makes the fuzzer keep the input as a crash.
void ExpectNothingLeft(const LiveResources& before, const char* what);

// Called from a catch block: reports the exception being handled, which escaped from `where`,
// and aborts. Only automation errors may leave the control; anything else is a finding.
[[noreturn]] void EscapedException(const char* target, const char* where);

// The runtime keeps the focus and the screen cursor per process; every input starts from the
// same place so that it replays the same way alone or after thousands of others.
void ResetUserState();

// Hands out the input's bytes in order; zeros once they run out, so decoding never fails.
class InputReader {
public:
    explicit InputReader(std::span<const std::uint8_t> data) : data_(data) {}
    bool AtEnd() const { return at_ >= data_.size(); }
    std::uint8_t Byte() { return at_ < data_.size() ? data_[at_++] : 0; }
    std::uint16_t Word() {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }
    // One of `count` choices (count at least 1).
    std::size_t Pick(std::size_t count) { return Byte() % count; }

private:
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
};

} // namespace tabrix::fuzz
