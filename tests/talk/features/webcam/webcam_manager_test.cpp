/*
 * Drives a WebcamManager with a synthetic camera, settings in memory and a fake host that records
 * windows, list entries and requests. Frame requests for the own camera go in through ask() and
 * come back changed by the manager; records of other users' cameras go in through route(). Clicks,
 * menus and timer ticks are played through the host, and the tests then read the outcome from its
 * records. make() ties manager, camera and host together and has to run before any of this; a test
 * can call it again to work with another camera.
 */
#include "talk/features/webcam/webcam_manager.h"

#include <fstream>

#include <gtest/gtest.h>

#include "base/safe_name.h"
#include "fake_webcam_host.h"
#include "talk/features/webcam/synthetic_camera.h"

namespace talk::webcam {
namespace {

using sdk::FrameState;
using sdk::RemoteFrameStatus;
using testing::FakeWebcamHost;

// Shows nothing and only counts the calls, so a test can tell how often the manager asked for a
// dialog, a refresh or a close.
struct CountingDialogs : WebcamDialogs {
    void showViewers() override { ++shown; }
    void refreshViewers() override { ++refreshed; }
    void showSource() override { ++sourceShown; }
    void closeAll() override { ++closed; }
    int shown = 0, refreshed = 0, sourceShown = 0, closed = 0;
};

// Opened as binary so that JPEG bytes compare unchanged. A file that cannot be opened gives an
// empty string and no error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Webcam : public ::testing::Test {
protected:
    // The manager owns the camera, and the plain pointer taken before the move lets a test steer
    // it afterwards. A second call replaces the manager, and the camera pointer and the host's
    // pointer then follow the new one.
    void make(SyntheticCamera cameraToUse) {
        auto owned = std::make_unique<SyntheticCamera>(std::move(cameraToUse));
        camera = owned.get();
        manager = std::make_unique<WebcamManager>(host, settings, std::move(owned), &dialogs);
        host.manager = manager.get();
    }
    void SetUp() override { make(SyntheticCamera::withCamera()); }
    // The fixture shuts down every manager it ends with, also after a test that has done so
    // itself, so a second shutdown() must do no harm.
    void TearDown() override {
        manager->shutdown();
        manager.reset();
    }

    // The manager answers by writing into the request, and the returned copy carries state, data
    // and size. A delivered frame is not released here; that is left to the test.
    sdk::FrameRequest ask(FrameState state, std::int32_t connection, std::int32_t quality = 10) {
        sdk::FrameRequest request{.quality = quality, .state = state, .connectionId = connection};
        manager->serveFrameRequest(request);
        return request;
    }
    /// A grab whose frame is handed back at once, as the medium does after sending it.
    sdk::FrameRequest grabAndRelease(std::int32_t connection) {
        // After the release only the state of the returned request is of use to the callers.
        sdk::FrameRequest request = ask(FrameState::grab, connection);
        manager->releaseFrame(request);
        return request;
    }
    std::int32_t own() const { return manager->ownWindow().id(); }
    std::string status() { return host.window(own()).texts["webcam_status"]; }
    void addViewer(std::int32_t connection, const char* name) { manager->addViewer({connection, name}); }
    // Sends every record with connection 3 and medium 4, so only the user name tells the views
    // apart. The result is 0 for an accepted record and -1 for a refused one.
    std::int32_t route(RemoteFrameStatus status, const char* user, const std::string& data = {}) {
        sdk::RemoteFrame record{.connectionId = 3,
                                .mediumId = 4,
                                .userName = user,
                                .status = status,
                                .size = static_cast<std::int32_t>(data.size()),
                                .data = reinterpret_cast<const std::uint8_t*>(data.data())};
        lastRoutedStatus = status;
        const std::int32_t result = manager->routeRemoteCamera(record);
        // The manager may change the status in the record, as when it answers a refused "opened"
        // with "closed"; this keeps the answer for the test.
        lastRoutedStatus = record.status;
        return result;
    }
    // Gives the entries in the host's own order, so an expected list also fixes that the "Webcam"
    // heading stands above the cameras.
    std::vector<std::string> listTexts() const {
        std::vector<std::string> texts;
        for (const auto& [id, entry] : host.listEntries) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    FakeWebcamHost host;
    testing::MemorySettings settings;
    CountingDialogs dialogs;
    // Not owned; valid as long as the current manager lives.
    SyntheticCamera* camera = nullptr;
    std::unique_ptr<WebcamManager> manager;
    RemoteFrameStatus lastRoutedStatus = RemoteFrameStatus::picture;
};

TEST_F(Webcam, TheFirstSessionOpensWindowAndDeviceAndTheLastClosesThem) {
    EXPECT_EQ(ask(FrameState::startSession, 1).state, FrameState::startSession);
    ASSERT_NE(own(), -1);
    const testing::ToolkitWindow& window = host.window(own());
    EXPECT_EQ(window.texts.at(""), "My Web Cam");
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.description.width, 160);
    EXPECT_EQ(window.description.height, 185);
    EXPECT_EQ(status(), "0 users connected.");
    EXPECT_TRUE(manager->hasCaptureWindow());
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"Webcam", "My Webcam"}));

    ask(FrameState::startSession, 2);
    // Connection 2 starts twice but is held once. Its single endSession below is therefore enough
    // to empty the list and close the device.
    ask(FrameState::startSession, 2);
    EXPECT_EQ(manager->sessions(), (std::vector<std::int32_t>{1, 2}));
    ask(FrameState::endSession, 1);
    EXPECT_TRUE(manager->hasCaptureWindow());
    // Saved because own() no longer leads to this window once the last session has closed it.
    const std::int32_t id = own();
    ask(FrameState::endSession, 2);
    EXPECT_FALSE(manager->hasCaptureWindow());
    EXPECT_FALSE(host.window(id).alive);
    EXPECT_TRUE(host.listEntries.empty());
    EXPECT_EQ(settings.readInt("Webcam", "Source"), 0);
    EXPECT_EQ(settings.readInt("Webcam-AlwaysOnTop", "My Webcam"), 0);
}

TEST_F(Webcam, GrabsDeliverJpegsAndKeepTheLastOne) {
    ask(FrameState::startSession, 1);
    sdk::FrameRequest first = ask(FrameState::grab, 1, 10);
    EXPECT_EQ(first.state, FrameState::grab);
    ASSERT_NE(first.data, nullptr);
    ASSERT_GT(first.size, 4);
    // FF D8 are the two bytes that every JPEG begins with.
    EXPECT_EQ(first.data[0], 0xFF);
    EXPECT_EQ(first.data[1], 0xD8);
    // The same address, not just equal bytes: the last frame is kept without a copy, which is why
    // releasing it has to wait.
    EXPECT_EQ(manager->lastFrame().data(), first.data);

    manager->releaseFrame(first);  // the kept frame: its release waits
    EXPECT_EQ(manager->lastFrame().data(), first.data);
    manager->saveCapturedImage();
    const std::filesystem::path captured =
        host.configDirectory() / "Captured Images" / "MyWebCam - 07-03-2002 - 09-04-05.jpg";
    // The request still points at the kept frame after its release, so the saved file can be
    // compared with it. The next grab ends that.
    EXPECT_EQ(readFile(captured), std::string(reinterpret_cast<const char*>(first.data), first.size));

    sdk::FrameRequest second = ask(FrameState::grab, 1);  // frees the first
    // From here the third frame is the kept one. Releasing the second frees it at once and clears
    // its pointer, while the third keeps its data after its own release.
    sdk::FrameRequest third = ask(FrameState::grab, 1);
    manager->releaseFrame(second);  // no longer kept: freed at once
    EXPECT_EQ(second.data, nullptr);
    manager->releaseFrame(third);
    EXPECT_EQ(manager->lastFrame().data(), third.data);
}

TEST_F(Webcam, ViewersAreCountedOnTheStatusLine) {
    ask(FrameState::startSession, 1);
    addViewer(1, "bob");
    EXPECT_EQ(status(), "1 user connected.");
    // A viewer is a connection together with a name in any case. BOB on connection 1 is the bob
    // already there, while bob on connection 2 is a second viewer.
    addViewer(1, "BOB");
    addViewer(2, "bob");
    EXPECT_EQ(status(), "2 users connected.");
    manager->removeViewer({1, "Bob"});
    EXPECT_EQ(status(), "1 user connected.");
    // A viewer without a name is not taken in.
    manager->addViewer({1, nullptr});
    EXPECT_EQ(manager->viewers().size(), 1u);
    EXPECT_EQ(dialogs.refreshed, 4);

    // The viewer left is bob on connection 2, since Bob on connection 1 was removed above.
    // Dropping him sends one request to the medium, with the engine number 402 for that
    // connection.
    manager->dropViewer(manager->viewers().front());
    const auto removed = host.sentToMedium(68);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].name, "bob");
    EXPECT_EQ(removed[0].instance, 402);
}

TEST_F(Webcam, PausingAndGoingOffline) {
    ask(FrameState::startSession, 1);
    ask(FrameState::startSession, 2);
    addViewer(1, "bob");

    host.fire(own(), "webcam_pause", "button-release");
    EXPECT_EQ(status(), "Paused.");
    EXPECT_EQ(host.window(own()).texts["webcam_pause"], "Play");
    // A paused camera answers the grab with its own state and no data, so there is nothing to
    // release.
    const sdk::FrameRequest paused = ask(FrameState::grab, 1);
    EXPECT_EQ(paused.state, FrameState::paused);
    EXPECT_EQ(paused.data, nullptr);
    host.fire(own(), "webcam_pause", "button-release");
    EXPECT_EQ(host.window(own()).texts["webcam_pause"], "Pause");

    // Adding the viewer has already caused refreshes, so only the difference from here on counts.
    const int refreshed = dialogs.refreshed;
    host.fire(own(), "webcam_broadcast", "button-release");
    EXPECT_EQ(status(), "Offline.");
    EXPECT_TRUE(manager->viewers().empty());
    EXPECT_EQ(dialogs.refreshed, refreshed + 1);  // an open "Webcam Viewers" forgets them too
    EXPECT_EQ(host.window(own()).texts["webcam_broadcast"], "Go Online");
    EXPECT_EQ(host.window(own()).enabled["webcam_pause"], 0);
    EXPECT_TRUE(host.window(own()).timerRunning);
    // To the medium an offline camera looks ended, yet the manager keeps both sessions for the
    // return.
    EXPECT_EQ(grabAndRelease(1).state, FrameState::endSession);

    // The preview ticks on while offline; each tick keeps its frame.
    const int grabs = camera->grabs();
    host.tick(own());
    EXPECT_EQ(camera->grabs(), grabs + 1);
    EXPECT_TRUE(host.window(own()).timerRunning);

    // Neither pausing nor going offline has sent this request; it belongs to coming back online.
    EXPECT_TRUE(host.sentToMedium(64).empty());
    host.fire(own(), "webcam_broadcast", "button-release");
    const auto online = host.sentToMedium(64);
    // One request for each kept session, in the order they started: connection 1 as 401, then
    // connection 2. The viewers were forgotten, so the count starts again at 0.
    ASSERT_EQ(online.size(), 2u);
    EXPECT_EQ(online[0].value, 1);
    EXPECT_EQ(online[0].instance, 401);
    EXPECT_EQ(online[1].value, 2);
    EXPECT_EQ(status(), "0 users connected.");
    // The timer serves the offline preview only; online, the medium's grabs fetch the pictures.
    EXPECT_FALSE(host.window(own()).timerRunning);
}

// A new session switches an offline camera on just as the button does, but without the requests
// that the button sends for the sessions already there.
TEST_F(Webcam, ANewSessionBringsTheCameraOnlineWithoutAnnouncingIt) {
    ask(FrameState::startSession, 1);
    manager->toggleOnline();
    ask(FrameState::startSession, 2);
    EXPECT_TRUE(manager->online());
    EXPECT_EQ(host.window(own()).texts["webcam_broadcast"], "Go Offline");
    EXPECT_TRUE(host.sentToMedium(64).empty());
}

TEST_F(Webcam, WithoutACameraTheWindowSaysSo) {
    // Replaces the camera from SetUp by one without a driver.
    make(SyntheticCamera());
    EXPECT_EQ(ask(FrameState::startSession, 1).state, FrameState::unavailable);
    EXPECT_EQ(status(), "No webcam found.");
    // A start that failed leaves no session behind, so the grab that follows is answered as ended.
    EXPECT_TRUE(manager->sessions().empty());
    EXPECT_EQ(ask(FrameState::grab, 1).state, FrameState::endSession);
    EXPECT_FALSE(manager->driverPresent());
}

// Losing the device must not end the sessions: the tick only stops its own timer, and connection 5
// stays listed.
TEST_F(Webcam, APreviewTickWithoutACaptureWindowStopsAndLeavesTheSessions) {
    ask(FrameState::startSession, 5);
    manager->toggleOnline();
    ASSERT_TRUE(host.window(own()).timerRunning);
    camera->destroyWindow();  // the device went away
    host.tick(own());
    EXPECT_FALSE(host.window(own()).timerRunning);
    EXPECT_EQ(manager->sessions(), (std::vector<std::int32_t>{5}));
}

TEST_F(Webcam, TenFailedGrabsMakeTheCameraUnavailable) {
    ask(FrameState::startSession, 1);
    camera->failGrabs(10);
    // Attempts 1 to 9 leave the state at grab with no data, so the medium may simply ask again.
    // The tenth failure in a row turns the answer into unavailable.
    for (int attempt = 1; attempt < 10; ++attempt) {
        const sdk::FrameRequest failed = ask(FrameState::grab, 1);
        EXPECT_EQ(failed.state, FrameState::grab);
        EXPECT_EQ(failed.data, nullptr);
    }
    // The error text is already on the status line after the ninth failure, one grab before the
    // state changes.
    EXPECT_EQ(status(), "Unknown fatal error.");
    EXPECT_EQ(ask(FrameState::grab, 1).state, FrameState::unavailable);
}

TEST_F(Webcam, AQualityLevelAboveTwelveDeliversNoData) {
    ask(FrameState::startSession, 1);
    // Level 13 is just past the highest one accepted. The state still reads grab, so a caller must
    // look at the data pointer to know whether a picture came.
    const sdk::FrameRequest request = ask(FrameState::grab, 1, 13);
    EXPECT_EQ(request.state, FrameState::grab);
    EXPECT_EQ(request.data, nullptr);
}

TEST_F(Webcam, TheOwnMenusShowTheStateAndAlwaysOnTopIsKeptAtClose) {
    ask(FrameState::startSession, 1);
    // Without an item text the call only returns the lines, where [x] marks a checked one; with a
    // text it chooses that item.
    EXPECT_EQ(host.useMenu(own(), 1),
              (std::vector<std::string>{"Who's watching me?", "-", "Online [x]", "Pause", "Capture Image",
                                        "-", "Hide Window", "-", "Always on top"}));
    host.useMenu(own(), 1, "Always on top");
    EXPECT_FALSE(std::filesystem::exists(host.configDirectory() / "Captured Images"));
    host.useMenu(own(), 1, "Who's watching me?");
    EXPECT_EQ(dialogs.shown, 1);
    host.useMenu(own(), 2, "About...");
    EXPECT_EQ(host.hostCommands, (std::vector<std::int32_t>{40011}));
    host.fire(own(), "close", "button-release");
    // The setting is stored under the window's title when the window closes.
    EXPECT_EQ(settings.readInt("Webcam-AlwaysOnTop", "My Webcam"), 1);
    EXPECT_FALSE(manager->hasCaptureWindow());
}

TEST_F(Webcam, RecordsWithoutAUserNameAreRefused) {
    for (const char* user : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_EQ(route(RemoteFrameStatus::opened, user), -1);
        EXPECT_EQ(lastRoutedStatus, RemoteFrameStatus::closed);
    }
    // Here the name is valid but bob has no open view. A picture never opens one, so it is refused
    // in the same way.
    EXPECT_EQ(route(RemoteFrameStatus::picture, "bob", "xx"), -1);
    EXPECT_EQ(lastRoutedStatus, RemoteFrameStatus::closed);
    EXPECT_TRUE(manager->remoteViews().empty());
    EXPECT_TRUE(host.windows.empty());
}

TEST_F(Webcam, ARemoteCameraFromOpenToClose) {
    // The name holds characters that a file name cannot. The title and the list show it as it is,
    // while the files below use "abc".
    ASSERT_EQ(route(RemoteFrameStatus::opened, "a/b:c"), 0);
    const std::int32_t id = host.lastWindow();
    EXPECT_EQ(host.window(id).texts.at(""), "a/b:c");
    EXPECT_EQ(host.window(id).texts["webcam_status"], "Connecting...");
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"Webcam", "a/b:c"}));

    // Midnight shows the two clocks apart: the status line says 12 with AM, the captured file name
    // says 00.
    host.now.hour = 0;
    // The same name in capitals finds the view already open, so no second window appears.
    ASSERT_EQ(route(RemoteFrameStatus::picture, "A/B:C", "picture one"), 0);
    const std::filesystem::path picture = host.temporaryDirectory() / "webcam-abc";
    EXPECT_EQ(readFile(picture), "picture one");
    EXPECT_EQ(host.window(id).slides.back(), picture.string());
    EXPECT_EQ(host.window(id).texts["webcam_status"], "Last image at (12:04:05 AM)");

    host.fire(id, "webcam_capture", "button-release");
    EXPECT_EQ(readFile(host.configDirectory() / "Captured Images" / "abc - 07-03-2002 - 00-04-05.jpg"),
              "picture one");

    route(RemoteFrameStatus::paused, "a/b:c");
    EXPECT_EQ(host.window(id).texts["webcam_status"], "Paused.");
    route(RemoteFrameStatus::stopped, "a/b:c");
    EXPECT_EQ(host.window(id).texts["webcam_status"], "Stopped.");
    // An empty path takes the last picture off the window.
    EXPECT_EQ(host.window(id).slides.back(), "");

    host.useMenu(id, 1, "Restart");
    ASSERT_EQ(host.sentToMedium(71).size(), 1u);
    EXPECT_EQ(host.sentToMedium(71)[0].name, "a/b:c");
    EXPECT_EQ(host.sentToMedium(71)[0].instance, 403);

    // Closing the window tells the medium, deletes the temporary picture and, as this was the last
    // entry, removes the list heading too.
    host.fire(id, nullptr, "onAskClose");
    ASSERT_EQ(host.sentToMedium(70).size(), 1u);
    EXPECT_FALSE(host.window(id).alive);
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_TRUE(host.listEntries.empty());
    EXPECT_TRUE(manager->remoteViews().empty());
    EXPECT_EQ(settings.readInt("Webcam-AlwaysOnTop", "a/b:c"), 0);
}

// The medium may answer the close request with "closed" before that request has returned. The view
// must have left the manager's list by then: the inner call finds nothing and gives -1, and no
// second request is sent.
TEST_F(Webcam, AMediumThatClosesTheViewInsideTheCloseRequestFindsNothing) {
    route(RemoteFrameStatus::opened, "bob");
    std::int32_t answered = 0;
    host.onMediumRequest = [&](const testing::SentRequest& request) {
        if (request.code == 70) {
            answered = route(RemoteFrameStatus::closed, "bob");
        }
    };
    host.fire(host.lastWindow(), "close", "button-release");
    EXPECT_EQ(answered, -1);
    EXPECT_EQ(host.sentToMedium(70).size(), 1u);
}

TEST_F(Webcam, ARemoteNameCannotWriteIniSectionsOrLeaveItsFolder) {
    // Written raw as a key, the line breaks would end the line and the bracketed text would begin
    // a section of its own in the ini file.
    const char* hostile = "x\r\n[File Transfers]\r\nVirus: Program=evil.exe";
    ASSERT_EQ(route(RemoteFrameStatus::opened, hostile), 0);
    route(RemoteFrameStatus::picture, hostile, "jpeg");
    const std::filesystem::path picture = manager->remoteViews().front()->picturePath();
    EXPECT_EQ(picture.parent_path(), host.temporaryDirectory());
    route(RemoteFrameStatus::closed, hostile);
    // Closing the view stores exactly one value, and its key is the cleaned name without a line
    // break.
    ASSERT_EQ(settings.values.size(), 1u);
    EXPECT_EQ(settings.values.begin()->first.second, base::iniKey(hostile));
    EXPECT_EQ(settings.values.begin()->first.second.find('\n'), std::string::npos);
}

TEST_F(Webcam, ShutdownClosesEveryCameraWindowAndTheDevice) {
    ask(FrameState::startSession, 1);
    route(RemoteFrameStatus::opened, "bob");
    route(RemoteFrameStatus::opened, "carol");
    manager->shutdown();
    for (const auto& [id, window] : host.windows) {
        EXPECT_FALSE(window.alive) << id;
    }
    EXPECT_TRUE(host.listEntries.empty());
    EXPECT_FALSE(manager->hasCaptureWindow());
    // One close request for bob and one for carol; the own camera sends none.
    EXPECT_EQ(host.sentToMedium(70).size(), 2u);
    EXPECT_EQ(dialogs.closed, 1);
}

TEST_F(Webcam, TheOwnWindowClosedAloneKeepsTheRemoteGroup) {
    ask(FrameState::startSession, 1);
    route(RemoteFrameStatus::opened, "bob");
    host.fire(own(), nullptr, "onAskClose");
    // The own entry goes, but the heading stays as long as one camera is listed below it.
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"Webcam", "bob"}));
    host.fire(host.lastWindow(), nullptr, "onHide");
    // Bob's entry is the last in the list; hiding his window only releases its button and leaves
    // the entry in place.
    EXPECT_EQ(host.listEntries.rbegin()->second.buttonState, 0);
    route(RemoteFrameStatus::closed, "bob");
    EXPECT_TRUE(host.listEntries.empty());
}

}  // namespace
}  // namespace talk::webcam
