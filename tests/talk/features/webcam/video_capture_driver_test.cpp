// The system's capture device where none exists: it must link, find no driver, and leave the
// webcam saying so instead of failing.
#include "talk/features/webcam/video_capture_driver.h"

#include <gtest/gtest.h>

#include "fake_webcam_host.h"

namespace talk::webcam {
namespace {

TEST(VideoCaptureDriver, WithoutADeviceTheWebcamSaysSo) {
    testing::FakeWebcamHost host;
    testing::MemorySettings settings;
    auto driver = std::make_unique<VideoCaptureDriver>();
    const bool present = driver->driverDescription(0).has_value();
    WebcamManager manager(host, settings, std::move(driver), nullptr);
    host.manager = &manager;
    EXPECT_EQ(manager.driverPresent(), present);
    if (present) {
        GTEST_SKIP() << "this machine has a capture driver";
    }
    sdk::FrameRequest request{.state = sdk::FrameState::startSession, .connectionId = 1};
    manager.serveFrameRequest(request);
    EXPECT_EQ(request.state, sdk::FrameState::unavailable);
    EXPECT_EQ(manager.statusText(), "No webcam found.");
    EXPECT_FALSE(manager.hasCaptureWindow());
    manager.shutdown();
}

}  // namespace
}  // namespace talk::webcam
