/*
 * Checks a wait on a condition that another thread sets and on one that stays false, then follows
 * temporary profile directories from creation, empty and distinct, through writing and reading to
 * their removal with the object.
 */
#include "support/wait_for.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(WaitFor, ReturnsOnceTheConditionHoldsAndFailsWhenItNeverDoes) {
    std::atomic<bool> done{false};
    std::thread worker([&] { done = true; });
    EXPECT_TRUE(support::waitFor([&] { return done.load(); }));
    worker.join();
    EXPECT_FALSE(support::waitFor([] { return false; }, 20ms));
}

TEST(TempProfile, IsFreshPerObjectAndRemovedAfterwards) {
    std::filesystem::path kept;
    {
        support::TempProfile profile;
        support::TempProfile other;
        ASSERT_FALSE(profile.path().empty());
        EXPECT_NE(profile.path(), other.path());
        EXPECT_TRUE(std::filesystem::is_empty(profile.path()));

        ASSERT_TRUE(profile.write("logs/#velloran.log", "line one\r\nline two\r\n"));
        EXPECT_EQ(profile.read("logs/#velloran.log"), "line one\r\nline two\r\n");
        EXPECT_TRUE(profile.exists("logs"));
        EXPECT_FALSE(other.exists("logs"));
        EXPECT_EQ(profile.read("missing.ini"), "");
        kept = profile.path();
    }
    // The path was copied out because the profile object is gone by now. With
    // VELLORAN_KEEP_PROFILE set the directory may stay, so its removal is not checked.
    if (!std::getenv("VELLORAN_KEEP_PROFILE")) {
        EXPECT_FALSE(std::filesystem::exists(kept));
    }
}

}  // namespace
