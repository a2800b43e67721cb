// The Finger window under a real window system, with a finger service played by the test: the
// status while a request runs, the answer, the idle status after it, and Stop.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/finger/finger_dialog.h"
#include "irc/dialogs/finger/finger_ids.h"
#include "irc/engine/services/finger_client.h"

#include <condition_variable>
#include <mutex>

namespace irc::dialogs::testing {
namespace {

/// A finger service whose answer the test hands over piece by piece; reads wait for it.
class PlayedService final : public FingerTransport {
public:
    // Each stream refers back to the service and keeps no state of its own, so the service must
    // outlive the request that reads from it. The mutex guards the text, which the test thread
    // fills while the request's thread drains it.
    class Stream final : public ByteStream {
    public:
        explicit Stream(PlayedService& service) : service_(service) {}
        // Blocks until there is text or the service has ended. Waiting text is looked at before
        // the end is reported, so an answer() followed at once by end() is still delivered whole,
        // and only the next read returns Closed.
        StreamRead read(std::string& bytes) override {
            std::unique_lock lock(service_.mutex_);
            service_.changed_.wait(lock, [&] { return !service_.pending_.empty() || service_.ended_; });
            if (service_.pending_.empty()) {
                return StreamRead::Closed;
            }
            // Taking the text empties pending_ under the lock, so the next read waits again
            // instead of delivering the same piece twice.
            bytes += std::exchange(service_.pending_, {});
            return StreamRead::Data;
        }
        bool write(std::string_view bytes) override {
            std::lock_guard lock(service_.mutex_);
            service_.asked_ += bytes;
            return true;
        }
        void close() override {}

    private:
        PlayedService& service_;
    };

    // Every host and port connects at once, so these tests depend on no network.
    FingerConnection connect(std::string_view, std::uint16_t) override {
        return {FingerConnectStatus::Connected, std::make_unique<Stream>(*this)};
    }
    void answer(std::string text) {
        std::lock_guard lock(mutex_);
        pending_ += text;
        changed_.notify_all();
    }
    // ended_ is not cleared again: once the waiting text is used up, every later read returns
    // Closed.
    void end() {
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string pending_;
    std::string asked_;
    bool ended_ = false;
};

// Owns the host, the service and the window under test. The host and the service are declared
// before the window, so they are built first and destroyed last, and the pointers the window is
// given stay valid for its whole life.
class FingerWindows : public EngineConversation {
protected:
    FingerWindows()
        : finger(DialogEnvironment{GetModuleHandleA(nullptr), &dialogHost}, engine, &contacts, &service) {
        initialiseCommonControls();
    }
    ~FingerWindows() override {
        // A request may be blocked in read(), which only answer() or end() can wake. Ending the
        // service comes before closing the window, so that no request is left waiting for text
        // that will not come.
        service.end();
        finger.close();
    }
    // Reads at most 1023 characters of a control's text. The test of the long answer therefore
    // reads the box directly.
    static std::string field(HWND dialog, int control) {
        char buffer[1024]{};
        GetDlgItemTextA(dialog, control, buffer, sizeof buffer);
        return buffer;
    }
    /// Lets the window take the requests' updates until `done` holds.
    template <class Test>
    bool waitFor(Test done) {
        // Each round waits up to 10 ms for a message and then dispatches what has arrived, so 500
        // idle rounds give about five seconds. Rounds cut short by messages use that allowance up
        // faster.
        for (int i = 0; i < 500 && !done(); ++i) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            dialogHost.pump();
        }
        // Asks once more, so that a condition met in the last round still counts.
        return done();
    }

    DialogHost dialogHost;
    PlayedService service;
    FingerWindow finger;
};

TEST_F(FingerWindows, ShowsTheRequestTheAnswerAndTheIdleStatus) {
    const HWND dialog = finger.open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(finger.open(), dialog) << "one at a time";
    EXPECT_EQ(field(dialog, IRC_IDC_FG_STATUS), "Velloran Finger Client");
    SetDlgItemTextA(dialog, IRC_IDC_FG_ADDRESS, "ann@example.com");
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_FG_FINGER, 0);
    // SendMessageA returns after the window has handled the command, so the new status can be
    // checked without waiting. The answer comes through the request's updates and needs waitFor.
    EXPECT_EQ(field(dialog, IRC_IDC_FG_STATUS), "Fingering ann@example.com.");
    service.answer("Login: ann\r\nName: Ann Example\r\n");
    EXPECT_TRUE(waitFor([&] {
        return field(dialog, IRC_IDC_FG_ANSWER) == "Login: ann\r\nName: Ann Example\r\n";
    })) << field(dialog, IRC_IDC_FG_ANSWER);
    saveShot(dialog, "finger");
    // The read that is waiting now returns Closed, which ends the request and brings the idle
    // status back.
    service.end();
    EXPECT_TRUE(waitFor([&] { return field(dialog, IRC_IDC_FG_STATUS) == "Velloran Finger Client"; }));
    EXPECT_EQ(contacts.commonFingers.all(), std::vector<std::string>{"ann@example.com"});
}

TEST_F(FingerWindows, StopAppendsTheAbortAndTheStoppedRequestWritesNoMore) {
    const HWND dialog = finger.open();
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IRC_IDC_FG_ADDRESS, "ann@example.com");
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_FG_FINGER, 0);
    service.answer("Login: ann\r\n");
    // Part of the answer has to be in the box before Stop is sent, because the test shows that the
    // abort line is added to that text and does not replace it.
    ASSERT_TRUE(waitFor([&] { return !field(dialog, IRC_IDC_FG_ANSWER).empty(); }));
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_FG_STOP, 0);
    EXPECT_EQ(field(dialog, IRC_IDC_FG_ANSWER), "Login: ann\r\n*** Finger aborted by user.");
    EXPECT_EQ(field(dialog, IRC_IDC_FG_STATUS), "Velloran Finger Client");
    // This text reaches the service after the stop. The box must still end with the abort line
    // once the messages have been pumped.
    service.answer("more\r\n");
    service.end();
    dialogHost.pump();
    EXPECT_EQ(field(dialog, IRC_IDC_FG_ANSWER), "Login: ann\r\n*** Finger aborted by user.");
}

TEST_F(FingerWindows, AnEmptyAddressFingersNobodyAndKeepsNoCommonFinger) {
    const HWND dialog = finger.open();
    ASSERT_NE(dialog, nullptr);
    // An address of blanks alone counts as empty. Neither one starts a request, and neither enters
    // the stored common fingers or the combo box's list.
    for (const char* address : {"", "   "}) {
        SetDlgItemTextA(dialog, IRC_IDC_FG_ADDRESS, address);
        SendMessageA(dialog, WM_COMMAND, IRC_IDC_FG_FINGER, 0);
        EXPECT_EQ(field(dialog, IRC_IDC_FG_STATUS), "Velloran Finger Client") << '"' << address << '"';
    }
    EXPECT_TRUE(contacts.commonFingers.all().empty());
    EXPECT_EQ(SendDlgItemMessageA(dialog, IRC_IDC_FG_ADDRESS, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(FingerWindows, AnEndlessAnswerIsCutWithANote) {
    const HWND dialog = finger.open();
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IRC_IDC_FG_ADDRESS, "@example.com");
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_FG_FINGER, 0);
    std::string lines;
    // The lines add up to 708890 bytes: seven fixed characters in each of the 60000, plus 288890
    // digits. That has to stay well above kMaxFingerAnswer for the cut to happen.
    for (int i = 0; i < 60000; ++i) {
        lines += "line " + std::to_string(i) + "\r\n";
    }
    service.answer(lines);
    // The test has not called end(), so the idle status shows that reaching the limit finishes the
    // request by itself.
    ASSERT_TRUE(waitFor([&] { return field(dialog, IRC_IDC_FG_STATUS) == "Velloran Finger Client"; }));
    const HWND box = GetDlgItem(dialog, IRC_IDC_FG_ANSWER);
    // The extra character is room for the terminating null that GetWindowTextA writes. Its return
    // value leaves the null out, so the resize trims the string to the text alone.
    std::string shown(static_cast<std::size_t>(GetWindowTextLengthA(box)) + 1, '\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextA(box, shown.data(), static_cast<int>(shown.size()))));
    EXPECT_GT(shown.size(), kMaxFingerAnswer - 100) << "the box holds more than its usual limit";
    EXPECT_LE(shown.size(), kMaxFingerAnswer + 100);
    EXPECT_TRUE(shown.starts_with("line 0\r\nline 1\r\n"));
    EXPECT_TRUE(shown.ends_with("\r\n*** Finger answer truncated.\r\n"));
    // With the note's length and two more characters left off both strings, what remains has to be
    // an exact prefix of what the service sent: nothing lost, repeated or reordered before the
    // cut.
    EXPECT_EQ(lines.substr(0, shown.size() - kFingerTruncatedText.size() - 2),
              shown.substr(0, shown.size() - kFingerTruncatedText.size() - 2));
}

}  // namespace
}  // namespace irc::dialogs::testing
