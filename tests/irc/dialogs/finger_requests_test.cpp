// The Finger dialog's requests: only the newest writes, stopped and closed ones write nothing, and
// "running" follows the newest request's thread.

#include "irc/dialogs/finger/finger_requests.h"

#include <gtest/gtest.h>

namespace irc::dialogs {
namespace {

using Field = FingerUpdate::Field;

// Text the older view queued before the second start() stays in the queue. Once the newer request
// exists, the older view's open() is false and what it writes is dropped, so the take yields one
// update from each.
TEST(FingerRequests, OnlyTheNewestRequestWrites) {
    int wakes = 0;
    auto requests = std::make_shared<FingerRequests>([&] { ++wakes; });
    std::unique_ptr<FingerView> older = requests->start();
    older->showOutput("old answer");
    std::unique_ptr<FingerView> newer = requests->start();
    EXPECT_FALSE(older->open());
    older->showOutput("old again");
    older->showStatus(kFingerStatusIdle);
    newer->showOutput("new answer");
    EXPECT_EQ(requests->take(),
              (std::vector<FingerUpdate>{{Field::Output, "old answer"}, {Field::Output, "new answer"}}));
    EXPECT_EQ(wakes, 1) << "woken once for what waits";
    EXPECT_TRUE(requests->running());
    // Destroying a view is what ends its request, so the two resets show that only the newest
    // view's end clears running().
    older.reset();
    EXPECT_TRUE(requests->running()) << "the older one ending leaves the newest running";
    newer.reset();
    EXPECT_FALSE(requests->running());
}

TEST(FingerRequests, AdditionsWaitAsOneAndWakeTheDialogOnce) {
    int wakes = 0;
    auto requests = std::make_shared<FingerRequests>([&] { ++wakes; });
    std::unique_ptr<FingerView> view = requests->start();
    for (int i = 0; i < 1000; ++i) {
        view->appendOutput("line\r\n");
    }
    // The status splits the additions. The 1000 appends before it merge into one update and "last"
    // starts another, so the three updates keep the order in which they were written.
    view->showStatus(kFingerStatusIdle);
    view->appendOutput("last");
    std::string many;
    for (int i = 0; i < 1000; ++i) {
        many += "line\r\n";
    }
    EXPECT_EQ(requests->take(), (std::vector<FingerUpdate>{{Field::Append, many},
                                                           {Field::Status, std::string(kFingerStatusIdle)},
                                                           {Field::Append, "last"}}));
    EXPECT_EQ(wakes, 1);
    view->appendOutput("after");
    EXPECT_EQ(wakes, 2) << "a take empties the queue, so the next addition wakes again";
}

// stopAll() aborts the current request, but a later start() gives a view that is not aborted.
// After detach() that view is closed and aborted too.
TEST(FingerRequests, StopAbortsTheRunningRequestsAndSilencesThem) {
    auto requests = std::make_shared<FingerRequests>([] {});
    std::unique_ptr<FingerView> view = requests->start();
    requests->stopAll();
    EXPECT_TRUE(view->aborted());
    EXPECT_FALSE(requests->running());
    view->showOutput("late");
    EXPECT_TRUE(requests->take().empty());

    std::unique_ptr<FingerView> next = requests->start();
    EXPECT_FALSE(next->aborted());
    requests->detach();
    EXPECT_FALSE(next->open()) << "a closed dialog is shown nothing";
    EXPECT_TRUE(next->aborted());
}

}  // namespace
}  // namespace irc::dialogs
