#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace support {

/// Runs `step` and returns the failures it reported on this thread, which then do not fail the
/// running test: for checking what the rig reports.
template <typename Step>
std::vector<testing::TestPartResult> failuresOf(Step step) {
    testing::TestPartResultArray caught;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &caught);
        step();
    }
    std::vector<testing::TestPartResult> failures;
    for (int i = 0; i < caught.size(); ++i) {
        failures.push_back(caught.GetTestPartResult(i));
    }
    return failures;
}

}  // namespace support
