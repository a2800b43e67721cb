// The own camera's dialogs as real windows under Wine, over a synthetic camera: what they list,
// what their buttons ask of the camera and the medium, and that the host serves them while open.
#include "talk/features/webcam/webcam_dialog_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fake_webcam_host.h"
#include "talk/features/webcam/synthetic_camera.h"
#include "talk/features/webcam/webcam_dialog_ids.h"

namespace talk::webcam {
namespace {

using testing::FakeWebcamHost;

// Reads the lines back from the list box itself, so a test sees what the dialog shows and not what
// the manager holds. The count stays signed because LB_GETCOUNT answers LB_ERR, which is -1, on
// failure; the loop then runs zero times.
std::vector<std::string> listLines(HWND dialog) {
    HWND list = ::GetDlgItem(dialog, WEBCAM_VIEWERS_LIST);
    std::vector<std::string> lines;
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT line = 0; line < count; ++line) {
        // LB_GETTEXT takes no buffer size, so a listed line must fit in 255 characters and its
        // terminator.
        char text[256]{};
        ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

// Sends the WM_COMMAND that a click on the button would cause. SendMessage returns only after the
// dialog has handled it, so the results can be checked on the next line, and the dialog may
// already be destroyed by then.
void press(HWND dialog, int button) {
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
}

class WebcamDialogWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostWindow = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
        auto camera = std::make_unique<SyntheticCamera>(SyntheticCamera::withCamera());
        SyntheticCamera::Driver second;
        second.description = "Second Camera - 2.1";
        camera->addDriver(1, second);
        synthetic = camera.get();
        // The dialogs come first because the manager takes a plain pointer to them. They can learn
        // of the manager only once it exists, hence the separate attach.
        dialogs = std::make_unique<WebcamDialogWindows>(::GetModuleHandleA(nullptr), hostWindow, host);
        manager = std::make_unique<WebcamManager>(host, settings, std::move(camera), dialogs.get());
        dialogs->attach(*manager);
        host.manager = manager.get();
    }
    // The manager is shut down while host, dialogs and owner window all still exist, and is
    // destroyed before the dialogs it points to.
    void TearDown() override {
        manager->shutdown();
        manager.reset();
        dialogs.reset();
        ::DestroyWindow(hostWindow);
    }

    // Counts the requests of one code that name this one dialog. The handle is compared only as a
    // number, so the count still works after the window is destroyed.
    int hostRequests(sdk::VelloranCode code, HWND dialog) const {
        return static_cast<int>(
            std::count_if(host.sent.begin(), host.sent.end(), [&](const testing::SentRequest& sent) {
                return sent.target == sdk::Component::velloran &&
                       sent.code == static_cast<std::int32_t>(code) &&
                       sent.value == reinterpret_cast<std::intptr_t>(dialog);
            }));
    }

    HWND hostWindow = nullptr;
    FakeWebcamHost host;
    testing::MemorySettings settings;
    SyntheticCamera* synthetic = nullptr;
    std::unique_ptr<WebcamDialogWindows> dialogs;
    // Declared last and so destroyed first: it was built on the host, the settings and the dialogs
    // above.
    std::unique_ptr<WebcamManager> manager;
};

TEST_F(WebcamDialogWindowsTest, ViewersListFollowsTheMediumAndIsServedByTheHostWhileOpen) {
    manager->addViewer({1, "alice"});
    manager->showViewers();
    HWND dialog = dialogs->viewersWindow();
    ASSERT_NE(dialog, nullptr);
    // For a popup window GetParent answers the owner, here the host's window.
    EXPECT_EQ(::GetParent(dialog), hostWindow);
    EXPECT_EQ(hostRequests(sdk::VelloranCode::registerDialog, dialog), 1);
    EXPECT_EQ(listLines(dialog), (std::vector<std::string>{"alice"}));

    manager->addViewer({2, "bob"});
    EXPECT_EQ(listLines(dialog), (std::vector<std::string>{"alice", "bob"}));
    manager->showViewers();  // made once
    EXPECT_EQ(dialogs->viewersWindow(), dialog);

    manager->toggleOnline();  // offline forgets every viewer, and the open list with them
    EXPECT_TRUE(listLines(dialog).empty());

    // The handle was saved at the start because viewersWindow() is null after OK, while the
    // unregister request must still carry the old value.
    press(dialog, IDOK);
    EXPECT_EQ(dialogs->viewersWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_EQ(hostRequests(sdk::VelloranCode::unregisterDialog, dialog), 1);
}

TEST_F(WebcamDialogWindowsTest, RemoveAsksTheMediumAndTakesTheLineOutOnce) {
    manager->addViewer({1, "alice"});
    manager->addViewer({2, "bob"});
    manager->addViewer({3, "carol"});
    manager->showViewers();
    HWND dialog = dialogs->viewersWindow();
    HWND list = ::GetDlgItem(dialog, WEBCAM_VIEWERS_LIST);

    ::SendMessageA(list, LB_SETCURSEL, 1, 0);
    press(dialog, WEBCAM_VIEWERS_REMOVE);
    const auto removals = host.sentToMedium(static_cast<std::int32_t>(sdk::ConnectCode::webcamRemoveViewer));
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].name, "bob");
    EXPECT_EQ(removals[0].instance, host.engineNumber(sdk::kOwnCameraMedium, 2));
    // Only the line is gone. The manager keeps bob until the medium reports the removal, and the
    // next step depends on that.
    EXPECT_EQ(listLines(dialog), (std::vector<std::string>{"alice", "carol"}));

    // A medium that reports the removal inside the request refills the list first: no second line goes.
    host.onMediumRequest = [&](const testing::SentRequest& sent) {
        if (sent.code == static_cast<std::int32_t>(sdk::ConnectCode::webcamRemoveViewer)) {
            manager->removeViewer({3, "carol"});
        }
    };
    ::SendMessageA(list, LB_SETCURSEL, 1, 0);
    press(dialog, WEBCAM_VIEWERS_REMOVE);
    EXPECT_EQ(listLines(dialog), (std::vector<std::string>{"alice", "bob"}));  // bob is still the medium's

    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    press(dialog, WEBCAM_VIEWERS_REMOVE);  // nothing selected: nothing asked
    // The two requests are those for bob and carol; the press without a selection added none.
    EXPECT_EQ(host.sentToMedium(static_cast<std::int32_t>(sdk::ConnectCode::webcamRemoveViewer)).size(), 2u);
}

TEST_F(WebcamDialogWindowsTest, SourceListsTheDriversAndStoresTheChoiceAtOnce) {
    // Stored before the dialog opens, so the preselected line must come from the settings and not
    // from a default of 0.
    settings.values[{"Webcam", "Source"}] = 1;
    manager->showDialog(WebcamDialog::chooseSource);
    HWND dialog = dialogs->sourceWindow();
    ASSERT_NE(dialog, nullptr);
    HWND combo = ::GetDlgItem(dialog, WEBCAM_SOURCE_LIST);
    // The camera came with one driver, and SetUp added the second under index 1.
    ASSERT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    char text[256]{};
    ::SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Second Camera - 2.1");
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);  // the stored choice

    ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
    press(dialog, IDOK);
    EXPECT_EQ(dialogs->sourceWindow(), nullptr);
    EXPECT_EQ((settings.values[{"Webcam", "Source"}]), 0);  // kept although no device is open
    EXPECT_EQ(hostRequests(sdk::VelloranCode::unregisterDialog, dialog), 1);

    manager->showDialog(WebcamDialog::chooseSource);
    dialog = dialogs->sourceWindow();
    ::SendMessageA(::GetDlgItem(dialog, WEBCAM_SOURCE_LIST), CB_SETCURSEL, 1, 0);
    press(dialog, IDCANCEL);
    EXPECT_EQ((settings.values[{"Webcam", "Source"}]), 0);
}

TEST_F(WebcamDialogWindowsTest, BothDialogsOpenInTheMiddleOfTheirOwnerAndOnTheScreen) {
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const auto centreOf = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    // Where each dialog opens, closed again at once.
    const auto opened = [&](bool source) {
        // The dialog is made anew on each call, so its place is worked out from the owner as it
        // stands at that moment. The rectangle must be read before OK, which destroys the window.
        if (source) {
            manager->showDialog(WebcamDialog::chooseSource);
        } else {
            manager->showViewers();
        }
        HWND dialog = source ? dialogs->sourceWindow() : dialogs->viewersWindow();
        RECT rect{};
        ::GetWindowRect(dialog, &rect);
        press(dialog, IDOK);
        return rect;
    };
    // Halving odd sizes loses a pixel. A dialog 301 wide in an owner from 0 to 500 starts at 99
    // and ends at 400, which gives centre 249 against 250.
    const auto sameCentre = [](POINT a, POINT b) {
        return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
    };
    for (const bool source : {false, true}) {
        SCOPED_TRACE(source ? "Webcam Source" : "Webcam Viewers");
        // An owner that is not shown gives no place: the middle of the work area.
        ::ShowWindow(hostWindow, SW_HIDE);
        EXPECT_TRUE(sameCentre(centreOf(opened(source)), centreOf(area)));

        ::SetWindowPos(hostWindow, nullptr, area.left + 200, area.top + 150, 500, 400,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The rectangle is read back, since the window need not have got exactly the place and
        // size asked for.
        RECT owner{};
        ::GetWindowRect(hostWindow, &owner);
        EXPECT_TRUE(sameCentre(centreOf(opened(source)), centreOf(owner)));

        // An owner at the corner: the dialog stays whole on the screen.
        ::SetWindowPos(hostWindow, nullptr, area.right - 40, area.bottom - 30, 60, 50,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The owner reaches 20 pixels past the right and bottom edges of the work area, with its
        // centre only 10 and 5 pixels inside them. A centred dialog would hang over, so it must be
        // pushed back until its edges meet those of the area.
        const RECT cornered = opened(source);
        EXPECT_EQ(cornered.right, area.right);
        EXPECT_EQ(cornered.bottom, area.bottom);
    }
}

TEST_F(WebcamDialogWindowsTest, ClosingTheCameraEndsBothDialogs) {
    manager->showViewers();
    manager->showDialog(WebcamDialog::chooseSource);
    // Both handles are saved before the close, because the accessors answer null afterwards and
    // could not show that the windows themselves are gone.
    HWND viewers = dialogs->viewersWindow();
    HWND source = dialogs->sourceWindow();
    manager->closeCapture();
    EXPECT_FALSE(::IsWindow(viewers));
    EXPECT_FALSE(::IsWindow(source));
    EXPECT_EQ(dialogs->viewersWindow(), nullptr);
    EXPECT_EQ(dialogs->sourceWindow(), nullptr);
}

}  // namespace
}  // namespace talk::webcam
