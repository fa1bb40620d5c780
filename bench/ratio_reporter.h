// The benchmarks' reporter: the usual table, then every benchmark as a multiple of its floor
// measured in the same run. With --benchmark_repetitions the median stands for a benchmark.
//
//   int main(int argc, char** argv) { return tabrix::bench::RunWithFloor(argc, argv, "CellFloor"); }
//
// A benchmark names its own floor by its last word: BM_RedrawTable_720 is measured against
// BM_Floor_720 when the run has one, and against the program's floor otherwise. Arguments and
// the manual-time mark after a '/' do not count ("BM_RowsGrow_Rows/manual_time" -> BM_Floor_Rows).
// Two counters change what is printed for a benchmark:
//   cells                the cells one iteration handles: the table adds nanoseconds per cell,
//                        and a benchmark and its floor that both count cells compare per cell
//   heap_bytes_per_cell  a memory figure: listed on its own, never as a multiple of a time
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tabrix::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string floor, std::string note) : floor_(std::move(floor)), note_(std::move(note)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || medians_.count(name))) continue;
            if (median) medians_.insert(name);
            Figure& f = figures_[name];
            // In nanoseconds whatever unit the benchmark reports in.
            f.ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            f.cells = CounterOf(run, "cells");
            f.heapPerCell = CounterOf(run, "heap_bytes_per_cell");
            f.heapBytes = CounterOf(run, "heap_bytes");
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        bool memoryShown = false;
        for (const auto& [name, f] : figures_) {
            if (f.heapPerCell < 0) continue;
            if (!memoryShown) std::printf("\nHeap (in use plus mapped blocks, by the C library's count)\n");
            memoryShown = true;
            std::printf("  %-40s %10.1f bytes per cell", name.c_str(), f.heapPerCell);
            if (f.heapBytes >= 0) std::printf("  (%.0f bytes)", f.heapBytes);
            std::printf("\n");
        }

        bool header = false;
        for (const auto& [name, f] : figures_) {
            if (f.heapPerCell >= 0) continue;
            const std::string floorName = FloorOf(name);
            if (floorName.empty()) continue;
            const Figure& floor = figures_.at(floorName);
            if (!header) {
                std::printf("\nMultiples of each benchmark's floor%s%s\n", note_.empty() ? "" : "; ",
                            note_.c_str());
                std::printf("  %-40s %14s %10s  %-28s %8s\n", "benchmark", "ns", "ns/cell", "floor",
                            "multiple");
                header = true;
            }
            // Per cell when both count cells, so that a floor may handle another number of them.
            const bool perCell = f.cells > 0 && floor.cells > 0;
            const double multiple = perCell ? (f.ns / f.cells) / (floor.ns / floor.cells) : f.ns / floor.ns;
            std::printf("  %-40s %14s %10s  %-28s %8s\n", name.c_str(), Ns(f.ns).c_str(),
                        f.cells > 0 ? Ns(f.ns / f.cells).c_str() : "", floorName.c_str(),
                        Multiple(multiple).c_str());
        }
    }

private:
    struct Figure {
        double ns = 0;
        double cells = -1;
        double heapPerCell = -1;
        double heapBytes = -1;
    };

    static std::string BaseName(const std::string& runName) { return runName.substr(0, runName.find('/')); }

    static double CounterOf(const Run& run, const char* name) {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? -1 : it->second.value;
    }

    // Nanoseconds with three significant digits at least, so that 0.8 ns does not read 0.
    static std::string Ns(double ns) {
        char text[32];
        std::snprintf(text, sizeof text, ns < 10 ? "%.3f" : ns < 100 ? "%.2f" : "%.1f", ns);
        return text;
    }

    // The run of the benchmark called base (whatever its arguments) with a time; empty for none.
    std::string Measured(const std::string& base) const {
        for (const auto& [name, f] : figures_)
            if (BaseName(name) == base && f.ns > 0) return name;
        return {};
    }

    // Two decimals, or three significant digits for a benchmark far below its floor.
    static std::string Multiple(double m) {
        char text[32];
        std::snprintf(text, sizeof text, m >= 0.1 ? "%.2f" : "%.3g", m);
        return text;
    }

    // The floor measured in this run that the benchmark is compared with; empty for none.
    std::string FloorOf(const std::string& name) const {
        const std::string base = BaseName(name);
        const std::size_t last = base.rfind('_');
        if (last != std::string::npos) {
            std::string own = Measured("BM_Floor" + base.substr(last));
            if (!own.empty()) return own;
        }
        return Measured(floor_);
    }

    std::string floor_;
    std::string note_;
    std::map<std::string, Figure> figures_;
    std::set<std::string> medians_;
};

// Runs the registered benchmarks with a RatioReporter; floor is the benchmark that those without
// a floor of their own are compared with.
inline int RunWithFloor(int argc, char** argv, const char* floor, const char* note = "") {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(floor, note);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace tabrix::bench
