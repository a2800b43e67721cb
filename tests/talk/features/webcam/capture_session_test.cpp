/*
 * Drives a capture session against a synthetic camera and settings held in memory. Opening
 * connects a driver and settles on a 160 by 120 format, grabbing passes a frame to the sink, and
 * closing or switching gives the device its earlier format back. The chosen driver's index travels
 * through the "Source" setting, so several tests check the camera and the settings together.
 */
#include "talk/features/webcam/capture_session.h"

#include <gtest/gtest.h>

#include "fake_webcam_host.h"
#include "talk/features/webcam/synthetic_camera.h"

namespace talk::webcam {
namespace {

struct NullSink : FrameSink {
    void onFrame(const FrameFormat&, std::span<const std::uint8_t>) override { ++frames; }
    int frames = 0;
};

class CaptureSessionTest : public ::testing::Test {
protected:
    // `accepted` holds the bit counts the device will change to; with an empty set it keeps the
    // format it starts with.
    SyntheticCamera::Driver driverWith(int width, int height, int bits, std::set<int> accepted) {
        SyntheticCamera::Driver driver;
        driver.format =
            DeviceFormat{.width = width, .height = height, .bitCount = static_cast<std::uint16_t>(bits)};
        driver.acceptedBitCounts = std::move(accepted);
        return driver;
    }

    SyntheticCamera camera;
    testing::MemorySettings settings;
    // The session is built from the camera and the settings, so both must be declared before it;
    // they are also destroyed after it.
    CaptureSession session{camera, settings};
    NullSink sink;
};

TEST_F(CaptureSessionTest, TakesTheFirstBitCountTheDeviceAccepts) {
    // The device refuses 24 bits but takes 32 and 16. Ending at 32 shows that 32 is tried before
    // 16; the order inside the braces means nothing, since a set sorts its values.
    camera.addDriver(0, driverWith(320, 240, 24, {32, 16}));
    ASSERT_EQ(session.open({}, sink), CaptureProblem::none);
    EXPECT_EQ(camera.videoFormat()->bitCount, 32);
    EXPECT_EQ(camera.videoFormat()->width, 160);
    EXPECT_TRUE(camera.singleFrameOpen());
    EXPECT_TRUE(session.grab());
    EXPECT_EQ(sink.frames, 1);

    session.close();  // the device gets back what it had
    EXPECT_EQ(camera.driverAt(0).format.width, 320);
    EXPECT_EQ(camera.driverAt(0).format.bitCount, 24);
    EXPECT_FALSE(session.hasWindow());
}

TEST_F(CaptureSessionTest, KeepsADeviceThatAlreadyDeliversTheSize) {
    camera.addDriver(0, driverWith(160, 120, 16, {}));
    EXPECT_EQ(session.open({}, sink), CaptureProblem::none);
    EXPECT_EQ(camera.videoFormat()->bitCount, 16);
}

TEST_F(CaptureSessionTest, RefusesADeviceOfAnotherSize) {
    camera.addDriver(0, driverWith(320, 240, 24, {}));
    EXPECT_EQ(session.open({}, sink), CaptureProblem::invalidFormat);
    EXPECT_FALSE(session.hasWindow());
    EXPECT_STREQ(problemText(CaptureProblem::invalidFormat), "Invalid video format.");
}

TEST_F(CaptureSessionTest, FallsBackFromAMissingStoredDriver) {
    camera.addDriver(0, SyntheticCamera::Driver{});
    settings.writeInt("Webcam", "Source", 3);
    ASSERT_EQ(session.open({}, sink), CaptureProblem::none);
    // The stored slot 3 is tried first, then slot 0. The slot that worked replaces the stored one,
    // so the next start does not repeat the miss.
    EXPECT_EQ(camera.connectAttempts(), (std::vector<int>{3, 0}));
    session.close();
    EXPECT_EQ(settings.readInt("Webcam", "Source"), 0);
}

TEST_F(CaptureSessionTest, NoDriverMeansNoWebcam) {
    EXPECT_EQ(session.open({}, sink), CaptureProblem::noWebcam);
    // With nothing stored and no driver, ten slots are tried before the session gives up.
    EXPECT_EQ(camera.connectAttempts().size(), 10u);
    EXPECT_FALSE(session.hasWindow());
    EXPECT_TRUE(session.isOpen());  // until closed
    EXPECT_FALSE(session.grab());
}

TEST_F(CaptureSessionTest, ASwitchGivesEachDeviceItsOwnFormatBack) {
    camera.addDriver(0, driverWith(320, 240, 24, {24}));
    camera.addDriver(1, driverWith(176, 144, 16, {16}));
    ASSERT_EQ(session.open({}, sink), CaptureProblem::none);
    EXPECT_EQ(session.switchDriver(1), CaptureProblem::none);
    EXPECT_EQ(camera.driverAt(0).format.width, 320);  // given back before the disconnect
    EXPECT_EQ(settings.readInt("Webcam", "Source"), 1);
    // The format changes behind the session's back, yet closing must return the 176 by 144 found
    // at connection, not the size current at that moment.
    camera.driverAt(1).format.width = 160;  // as the driver's own format dialog might
    camera.driverAt(1).format.height = 120;
    session.close();
    EXPECT_EQ(camera.driverAt(1).format.width, 176);
    EXPECT_EQ(camera.driverAt(0).format.width, 320);
}

TEST_F(CaptureSessionTest, AChoiceWithoutADeviceIsStoredAtOnce) {
    camera.addDriver(0, SyntheticCamera::Driver{});
    camera.addDriver(2, SyntheticCamera::Driver{});
    settings.writeInt("Webcam", "Source", 3);
    // An empty result means that no connection was attempted, unlike `none`, which reports one
    // that succeeded. The choice only reaches a device at the next open.
    EXPECT_EQ(session.switchDriver(0), std::nullopt);
    EXPECT_EQ(settings.readInt("Webcam", "Source"), 0);
    EXPECT_EQ(session.switchDriver(2), std::nullopt);
    EXPECT_EQ(settings.readInt("Webcam", "Source"), 2);
    EXPECT_TRUE(camera.connectAttempts().empty());
    ASSERT_EQ(session.open({}, sink), CaptureProblem::none);
    EXPECT_EQ(camera.connected(), 2);
}

TEST_F(CaptureSessionTest, ASwitchToAnEmptySlotLosesTheWebcam) {
    camera.addDriver(0, SyntheticCamera::Driver{});
    ASSERT_EQ(session.open({}, sink), CaptureProblem::none);
    // A failed switch leaves the session open without a device, so a later switch can still bring
    // the picture back.
    EXPECT_EQ(session.switchDriver(5), CaptureProblem::noWebcam);
    EXPECT_FALSE(session.grab());
    EXPECT_EQ(session.switchDriver(0), CaptureProblem::none);
    EXPECT_TRUE(session.grab());
}

TEST_F(CaptureSessionTest, ListsDriversUpToTheFirstEmptySlot) {
    camera.addDriver(0, SyntheticCamera::Driver{.description = "Zero - 1"});
    camera.addDriver(1, SyntheticCamera::Driver{.description = "One - 2"});
    // Slot 2 is empty, so the driver in slot 3 is not listed although it exists.
    camera.addDriver(3, SyntheticCamera::Driver{});
    const std::vector<DriverChoice> drivers = session.drivers();
    ASSERT_EQ(drivers.size(), 2u);
    EXPECT_EQ(drivers[1].description, "One - 2");
    EXPECT_TRUE(session.driverPresent());
}

}  // namespace
}  // namespace talk::webcam
