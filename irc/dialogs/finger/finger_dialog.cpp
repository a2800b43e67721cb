#include "irc/dialogs/finger/finger_dialog.h"

#include "base/ascii.h"
#include "irc/dialogs/finger/finger_ids.h"
#include "irc/dialogs/finger/finger_requests.h"
#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/engine.h"

namespace irc::dialogs {
namespace {

/// Posted by a request's thread when updates wait.
constexpr UINT kFingerUpdates = WM_APP + 1;

/// Room in the answer box for the longest answer kept and the notes after it; the box's own limit
/// would cut an answer at about 30,000 characters.
constexpr WPARAM kAnswerBoxLimit = kMaxFingerAnswer + 1024;

class FingerDialog final : public ModelessDialog {
public:
    FingerDialog(const DialogEnvironment& environment, Engine& engine, ContactBook* book, FingerWindow& owner)
        : ModelessDialog(environment), engine_(engine), book_(book), owner_(owner) {}

    bool open() {
        if (!create(IRC_IDD_FINGER, nullptr)) {
            return false;
        }
        centreAndShow(nullptr);
        return true;
    }

private:
    HWND addresses() const { return item(IRC_IDC_FG_ADDRESS); }

    bool onInit() override {
        const HWND window = this->window();
        requests_ =
            std::make_shared<FingerRequests>([window] { PostMessageA(window, kFingerUpdates, 0, 0); });
        const std::vector<std::string> fingers = engine_.withState([&](EngineState&) {
            return book_ != nullptr ? book_->commonFingers.all() : std::vector<std::string>{};
        });
        for (const std::string& address : fingers) {
            SendMessageA(addresses(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(address.c_str()));
        }
        SendMessageA(item(IRC_IDC_FG_ANSWER), EM_SETLIMITTEXT, kAnswerBoxLimit, 0);
        setItemText(IRC_IDC_FG_STATUS, std::string(kFingerStatusIdle));
        return true;
    }

    // The window's procedure handles WM_DESTROY itself and calls this.
    void onDestroy() override {
        requests_->detach();
        owner_.stopFingers();
    }

    std::optional<INT_PTR> onMessage(UINT message, WPARAM, LPARAM) override {
        if (message != kFingerUpdates) {
            return std::nullopt;
        }
        showWaiting();
        return 0;
    }

    void showWaiting() {
        for (const FingerUpdate& update : requests_->take()) {
            switch (update.field) {
                case FingerUpdate::Field::Output:
                    setItemText(IRC_IDC_FG_ANSWER, update.text);
                    endsLine_ = update.text.ends_with("\r\n");
                    break;
                case FingerUpdate::Field::Append:
                    append(update.text);
                    break;
                case FingerUpdate::Field::Status:
                    setItemText(IRC_IDC_FG_STATUS, update.text);
                    break;
            }
        }
    }

    /// Adds to the end of the answer box without taking its text out again, so that a long answer
    /// costs the size of each part, not of all that came before.
    void append(const std::string& text) {
        if (text.empty()) {
            return;
        }
        const HWND box = item(IRC_IDC_FG_ANSWER);
        const LRESULT end = SendMessageA(box, WM_GETTEXTLENGTH, 0, 0);
        SendMessageA(box, EM_SETSEL, static_cast<WPARAM>(end), end);
        SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        endsLine_ = text.ends_with("\r\n");
    }

    void stop() {
        if (!requests_->running()) {
            return;
        }
        requests_->stopAll();
        owner_.stopFingers();
        // What the request sent before it was stopped comes before the note.
        showWaiting();
        // Each line shown ends in its line end already.
        const bool empty = SendMessageA(item(IRC_IDC_FG_ANSWER), WM_GETTEXTLENGTH, 0, 0) == 0;
        append((empty || endsLine_ ? "" : "\r\n") + std::string(kFingerAbortedText));
        setItemText(IRC_IDC_FG_STATUS, std::string(kFingerStatusIdle));
    }

    void finger() {
        if (requests_->running()) {
            requests_->stopAll();
            owner_.stopFingers();
            setItemText(IRC_IDC_FG_STATUS, std::string(kFingerStatusIdle));
        }
        const std::string address = itemText(IRC_IDC_FG_ADDRESS, kMaxFingerAddress);
        if (address.find_first_not_of(' ') == std::string::npos) {
            return;  // nobody to finger, and nothing worth keeping among the common fingers
        }
        if (SendMessageA(addresses(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(address.c_str())) == CB_ERR) {
            SendMessageA(addresses(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(address.c_str()));
        }
        engine_.withState([&](EngineState&) {
            if (book_ != nullptr) {
                book_->commonFingers.add(address);
            }
        });
        setItemText(IRC_IDC_FG_ANSWER, "");
        endsLine_ = true;
        if (!owner_.startFinger(address, requests_->start())) {
            return;
        }
        setItemText(IRC_IDC_FG_STATUS, "Fingering " + address + ".");
    }

    void removeAddress() {
        const std::string address = itemText(IRC_IDC_FG_ADDRESS, kMaxFingerAddress);
        const LRESULT at = SendMessageA(addresses(), CB_GETCURSEL, 0, 0);
        if (at != CB_ERR) {
            SendMessageA(addresses(), CB_DELETESTRING, at, 0);
            SendMessageA(addresses(), CB_SETCURSEL, 0, 0);
        }
        engine_.withState([&](EngineState&) {
            if (book_ != nullptr) {
                book_->commonFingers.remove(address);
            }
        });
    }

    bool onCommand(int control, int notification) override {
        switch (control) {
            case IRC_IDC_FG_FINGER:
                finger();
                return true;
            case IRC_IDC_FG_STOP:
                stop();
                return true;
            case IRC_IDC_FG_DELETE:
                removeAddress();
                return true;
            case IDOK:
                close();
                return true;
            default:
                return ModelessDialog::onCommand(control, notification);
        }
    }

    Engine& engine_;
    ContactBook* book_;
    FingerWindow& owner_;
    std::shared_ptr<FingerRequests> requests_;
    /// Whether the answer box ends with a line end, so that Stop's note begins a line.
    bool endsLine_ = true;
};

}  // namespace

HWND FingerWindow::open() {
    if (slot_ == nullptr) {
        auto* dialog = new FingerDialog(environment_, engine_, book_, *this);
        slot_ = dialog;
        dialog->onEnd = [this] { slot_ = nullptr; };
        if (!dialog->open() && dialog->window() == nullptr) {
            slot_ = nullptr;
            delete dialog;
        }
    }
    return window();
}

FingerWindow::~FingerWindow() {
    // Should this run as the library goes, a thread can no longer end by itself: after the
    // patience it is ended rather than waited for without end.
    shutDown();
}

void FingerWindow::shutDown(DWORD patience) {
    close();
    stopFingers();
    const DWORD start = GetTickCount();
    for (const std::unique_ptr<FingerThread>& thread : threads_) {
        const DWORD spent = GetTickCount() - start;
        thread->finish(spent >= patience ? 0 : patience - spent);
    }
    threads_.clear();
}

bool FingerWindow::startFinger(const std::string& address, std::shared_ptr<FingerView> view) {
    // Threads that have ended are let go of here, so the list holds only running ones.
    std::erase_if(threads_, [](const std::unique_ptr<FingerThread>& thread) { return thread->wait(0); });
    std::unique_ptr<FingerThread> thread = FingerThread::start(address, std::move(view), port_, transport_);
    if (thread == nullptr) {
        return false;
    }
    threads_.push_back(std::move(thread));
    return true;
}

void FingerWindow::stopFingers() {
    for (const std::unique_ptr<FingerThread>& thread : threads_) {
        thread->stop();
    }
}

void FingerWindow::close() {
    if (slot_ != nullptr) {
        slot_->close();
    }
}

}  // namespace irc::dialogs
