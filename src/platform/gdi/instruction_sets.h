// Fast paths built once for each instruction set a processor may have. Each such path lists
// its builds, the baseline first, so that tests run every build against the reference and
// not only the one this machine picks; calls go to the build chosen once for the processor.
#pragma once

#include <atomic>
#include <cstddef>

// AVX2 builds where the compiler makes them: x86-64 with the target attribute.
#if defined(__x86_64__) && defined(__GNUC__)
#define TABRIX_AVX2_BUILDS 1
#define TABRIX_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define TABRIX_AVX2_BUILDS 0
#endif

namespace tabrix::gdi {

enum class InstructionSet { Baseline, Avx2 };

// Whether this processor runs code built for `set`.
inline bool ProcessorHas(InstructionSet set) {
#if TABRIX_AVX2_BUILDS
    if (set == InstructionSet::Avx2) {
        // The model may not be read yet when a host's constructor is the first to draw.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
    }
#endif
    return set == InstructionSet::Baseline;
}

// One build of a fast path.
template <class Function>
struct Build {
    const char* Name;   // "baseline", "avx2": names the build in test output
    InstructionSet Set; // what the processor must have to run it
    Function* Run;
};

// Calls the widest build in `Builds` (an array of Build, from the baseline up) that the
// processor runs. The pointer starts at a stand-in whose first call chooses, keeps the choice
// and forwards: every later call costs one pointer call, and a call that comes before the
// runtime's own initialisers (from a host's constructor) still finds a build.
template <class Function, const auto& Builds>
class ChosenBuild;

template <class Result, class... Args, const auto& Builds>
class ChosenBuild<Result(Args...), Builds> {
public:
    static Result Call(Args... args) { return chosen_.load(std::memory_order_relaxed)(args...); }

private:
    using Function = Result(Args...);

    static Result ChooseAndCall(Args... args) {
        Function* best = Builds[0].Run;
        for (const Build<Function>& build : Builds)
            if (ProcessorHas(build.Set)) best = build.Run;
        // Any thread that gets here stores the same choice.
        chosen_.store(best, std::memory_order_relaxed);
        return best(args...);
    }

    static constinit inline std::atomic<Function*> chosen_{ChooseAndCall};
};

} // namespace tabrix::gdi
