// For the tests that run out of memory for real: a child process caps its address space a
// little above what it has mapped, so that a large allocation fails.
#pragma once

#include <cstddef>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace tabrix::testing {

// The bytes this process has mapped, from the kernel's count of its pages.
inline std::size_t CurrentAddressSpace() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Lets the process map `room` bytes beyond what it has now.
inline void CapAddressSpace(std::size_t room) {
    rlimit cap{};
    getrlimit(RLIMIT_AS, &cap);
    cap.rlim_cur = static_cast<rlim_t>(CurrentAddressSpace() + room);
    setrlimit(RLIMIT_AS, &cap);
}

} // namespace tabrix::testing
