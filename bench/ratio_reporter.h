// The benchmarks' reporter: the usual table, then every benchmark as a multiple of the floor
// measured in the same run. With --benchmark_repetitions the median stands for a benchmark.
//
//   int main(int argc, char** argv) { return tabrix::bench::RunWithFloor(argc, argv, "CellFloor"); }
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
            if (median || (run.run_type == Run::RT_Iteration && !medians_.count(name))) {
                // In nanoseconds whatever unit the benchmark reports in.
                times_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            }
            if (median) medians_.insert(name);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = times_.find(floor_);
        if (floor == times_.end() || floor->second <= 0) return;
        std::printf("\nMultiples of the floor (%s = %.1f %s)%s%s\n", floor_.c_str(), floor->second,
                    benchmark::GetTimeUnitString(benchmark::kNanosecond), note_.empty() ? "" : "; ",
                    note_.c_str());
        for (const auto& [name, time] : times_)
            std::printf("  %-32s %8.2f\n", name.c_str(), time / floor->second);
    }

private:
    std::string floor_;
    std::string note_;
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

// Runs the registered benchmarks with a RatioReporter against the benchmark named floor.
inline int RunWithFloor(int argc, char** argv, const char* floor, const char* note = "") {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(floor, note);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace tabrix::bench
