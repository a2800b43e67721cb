#include "irc/dialogs/finger/finger_dialog.h"

#include "base/ascii.h"
#include "irc/dialogs/finger/finger_ids.h"
#include "irc/dialogs/finger/finger_requests.h"
#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/engine.h"

#include <thread>

namespace irc::dialogs {
namespace {

/// Posted by a request's thread when updates wait.
constexpr UINT kFingerUpdates = WM_APP + 1;

constexpr const char* kAbortedText = "*** Finger aborted by user.";

class FingerDialog final : public ModelessDialog {
public:
    FingerDialog(const DialogEnvironment& environment, Engine& engine, ContactBook* book,
                 FingerTransport& transport)
        : ModelessDialog(environment), engine_(engine), book_(book), transport_(transport) {}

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
        setItemText(IRC_IDC_FG_STATUS, std::string(kFingerStatusIdle));
        return true;
    }

    // The window's procedure handles WM_DESTROY itself and calls this.
    void onDestroy() override { requests_->detach(); }

    std::optional<INT_PTR> onMessage(UINT message, WPARAM, LPARAM) override {
        if (message != kFingerUpdates) {
            return std::nullopt;
        }
        for (const FingerUpdate& update : requests_->take()) {
            if (update.field == FingerUpdate::Field::Output) {
                output_ = update.text;
                setItemText(IRC_IDC_FG_ANSWER, output_);
            } else {
                setItemText(IRC_IDC_FG_STATUS, update.text);
            }
        }
        return 0;
    }

    void stop() {
        if (!requests_->running()) {
            return;
        }
        requests_->stopAll();
        output_ += (output_.empty() ? "" : "\r\n") + std::string(kAbortedText);
        setItemText(IRC_IDC_FG_ANSWER, output_);
        setItemText(IRC_IDC_FG_STATUS, std::string(kFingerStatusIdle));
    }

    void finger() {
        if (requests_->running()) {
            requests_->stopAll();
            setItemText(IRC_IDC_FG_STATUS, std::string(kFingerStatusIdle));
        }
        const std::string address = itemText(IRC_IDC_FG_ADDRESS, kMaxFingerAddress);
        if (SendMessageA(addresses(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(address.c_str())) == CB_ERR) {
            SendMessageA(addresses(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(address.c_str()));
        }
        engine_.withState([&](EngineState&) {
            if (book_ != nullptr) {
                book_->commonFingers.add(address);
            }
        });
        output_.clear();
        setItemText(IRC_IDC_FG_ANSWER, "");
        std::thread([address, &transport = transport_, view = requests_->start()] {
            runFinger(address, transport, *view);
        }).detach();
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
    FingerTransport& transport_;
    std::shared_ptr<FingerRequests> requests_;
    /// The answer as shown, so that Stop can add to it.
    std::string output_;
};

}  // namespace

HWND FingerWindow::open() {
    if (slot_ == nullptr) {
        auto* dialog = new FingerDialog(environment_, engine_, book_, transport_);
        slot_ = dialog;
        dialog->onEnd = [this] { slot_ = nullptr; };
        if (!dialog->open() && dialog->window() == nullptr) {
            slot_ = nullptr;
            delete dialog;
        }
    }
    return window();
}

void FingerWindow::close() {
    if (slot_ != nullptr) {
        slot_->close();
    }
}

}  // namespace irc::dialogs
