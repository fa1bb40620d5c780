// Suites that run once for each build of a fast path (see platform/gdi/instruction_sets.h): a
// build this processor cannot run is skipped, not passed over in silence.
#pragma once

#include "platform/gdi/instruction_sets.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tabrix::gdi {
// A failing test names its build rather than dumping the record's bytes.
template <class Function>
void PrintTo(const Build<Function>& build, std::ostream* out) {
    *out << build.Name;
}
} // namespace tabrix::gdi

namespace tabrix::gdi_test {

template <class Function>
class EveryBuild : public ::testing::TestWithParam<gdi::Build<Function>> {
protected:
    void SetUp() override {
        const gdi::Build<Function>& build = this->GetParam();
        if (!gdi::ProcessorHas(build.Set))
            GTEST_SKIP() << "this processor cannot run the " << build.Name << " build";
    }
};

// Names each instance after its build ("baseline", "avx2").
struct BuildName {
    template <class Function>
    std::string operator()(const ::testing::TestParamInfo<gdi::Build<Function>>& info) const {
        return info.param.Name;
    }
};

} // namespace tabrix::gdi_test
