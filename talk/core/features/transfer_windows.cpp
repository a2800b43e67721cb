#include "talk/core/features/transfer_windows.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "base/ascii.h"
#include "sdk/window_records.h"
#include "talk/core/features/talk_dialog_ids.h"
#include "win32/unique_handle.h"

namespace talk {
namespace {

constexpr int kSmallWidth = 280;
constexpr int kSmallHeight = 240;
constexpr int kStatusSize = 300;
constexpr std::size_t kPathCapacity = 1024;
constexpr std::size_t kTextCapacity = 4096;

/// A control the accept and send windows add to the plain "template" window.
struct PlacedControl {
    const char* name;
    const char* type;
    const char* templateName;
    int left, top, width, height;
};

constexpr const char* kButton = "resizeable-button";
constexpr const char* kButtonTemplate = "templateButton";
constexpr const char* kTopic = "topic";
constexpr const char* kTopicTemplate = "templateTopic";

constexpr PlacedControl kAcceptControls[] = {
    {"acceptdeny_accept", kButton, kButtonTemplate, 20, 200, 100, 20},
    {"acceptdeny_deny", kButton, kButtonTemplate, 160, 200, 100, 20},
    {"acceptdeny_from", kTopic, kTopicTemplate, 20, 40, 240, 20},
    {"acceptdeny_file", kTopic, kTopicTemplate, 20, 70, 240, 20},
    {"acceptdeny_description_static", kTopic, kTopicTemplate, 20, 100, 240, 20},
    {"acceptdeny_description", "edit-multiline", "templateEditMultiLine", 20, 130, 240, 60},
};

constexpr PlacedControl kSendControls[] = {
    {"filesend_filename_static", kTopic, kTopicTemplate, 20, 40, 100, 20},
    {"filesend_browse", kButton, kButtonTemplate, 160, 40, 100, 20},
    {"filesend_filename", "edit", "templateEdit", 20, 70, 240, 20},
    {"filesend_description_static", kTopic, kTopicTemplate, 20, 100, 100, 20},
    {"filesend_description", "edit-multiline", "templateEditMultiLine", 20, 130, 240, 60},
    {"filesend_cancel", kButton, kButtonTemplate, 20, 200, 100, 20},
    {"filesend_send", kButton, kButtonTemplate, 160, 200, 100, 20},
};

const char* verbOf(transfer::ControlVerb verb) {
    switch (verb) {
        case transfer::ControlVerb::setText:
            return "setText";
        case transfer::ControlVerb::setTextDelay:
            return "setTextDelay";
        case transfer::ControlVerb::enable:
        case transfer::ControlVerb::disable:
            return "enable";
        case transfer::ControlVerb::setProgress:
            return "setProgress";
    }
    return "setText";
}

void place(const sdk::Toolkit& toolkit, int window, const PlacedControl& control) {
    sdk::ControlDescription description{};
    description.left = control.left;
    description.top = control.top;
    description.width = control.width;
    description.height = control.height;
    description.name = control.name;
    description.type = control.type;
    description.templateName = control.templateName;
    toolkit.send(window, nullptr, "createControl", &description);
}

/// What the Resume dialog shows and answers.
struct ResumeQuestion {
    const transfer::TransferSession* session;
    std::string path;
    std::uint64_t localSize;
};

enum ResumeAnswer : INT_PTR { kAnswerCancel = 0, kAnswerOverwrite = 1, kAnswerResume = 2 };

INT_PTR CALLBACK resumeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* question = reinterpret_cast<const ResumeQuestion*>(lParam);
        ::SetDlgItemTextA(dialog, IDC_RESUME_NICK, question->session->remoteNick.c_str());
        ::SetDlgItemTextA(dialog, IDC_RESUME_FILE, question->path.c_str());
        ::SetDlgItemTextA(dialog, IDC_RESUME_LOCAL_SIZE, std::to_string(question->localSize).c_str());
        ::SetDlgItemTextA(dialog, IDC_RESUME_REMOTE_SIZE, std::to_string(question->session->size).c_str());
        ::EnableWindow(::GetDlgItem(dialog, IDOK), question->session->resumeSupported ? TRUE : FALSE);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
            case IDOK:
                ::EndDialog(dialog, kAnswerResume);
                return TRUE;
            case IDC_RESUME_OVERWRITE:
                ::EndDialog(dialog, kAnswerOverwrite);
                return TRUE;
            case IDCANCEL:
                ::EndDialog(dialog, kAnswerCancel);
                return TRUE;
            default:
                break;
        }
    }
    return FALSE;
}

/// The save dialog's state: the transfer, the module with template 180 and the resume answer.
struct SaveHookState {
    const transfer::TransferSession* session;
    HINSTANCE instance;
    bool resume = false;
};

/// Asks about every chosen file that exists, whether or not another download holds it open.
UINT_PTR CALLBACK saveFileHookProc(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(hook, GWLP_USERDATA,
                            static_cast<LONG_PTR>(reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData));
        return 0;
    }
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != CDN_FILEOK) {
        return 0;
    }
    const auto* notice = reinterpret_cast<const OFNOTIFYA*>(lParam);
    auto* state = reinterpret_cast<SaveHookState*>(::GetWindowLongPtrA(hook, GWLP_USERDATA));
    const char* chosen = notice->lpOFN->lpstrFile;
    if (state == nullptr || chosen == nullptr || chosen[0] == 0) {
        return 0;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(chosen, error)) {
        return 0;
    }
    ResumeQuestion question{state->session, chosen, std::filesystem::file_size(chosen, error)};
    const INT_PTR answer = ::DialogBoxParamA(state->instance, MAKEINTRESOURCEA(IDD_RESUME), hook,
                                             resumeDialogProc, reinterpret_cast<LPARAM>(&question));
    if (answer == kAnswerCancel || answer == -1) {
        ::SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
        ::SetWindowLongPtrA(::GetParent(hook), DWLP_MSGRESULT, 1);
        return 1;
    }
    state->resume = answer == kAnswerResume;
    return 0;
}

}  // namespace

TransferWindows::~TransferWindows() = default;

int TransferWindows::makeWindow(const char* templateName, const char* medium, int width, int height,
                                bool visible) {
    sdk::WindowDescription description{};
    description.medium = medium;
    description.templateName = templateName;
    description.left = ::GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    description.top = ::GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
    description.width = width;
    description.height = height;
    description.visible = visible ? 1 : 0;
    sdk::CreatedWindow answer{};
    environment_.toolkit().createWindow(answer, description);
    return answer.windowId;
}

void TransferWindows::on(int window, const char* control, const char* event) {
    handlers_.push_back(environment_.toolkit().registerHandler(window, control, event, onTransferWindowEvent,
                                                               this, sdk::kNoHandlerChain));
}

int TransferWindows::openAcceptWindow(const transfer::TransferSession& session) {
    const sdk::Toolkit& toolkit = environment_.toolkit();
    const int window = makeWindow("template", nullptr, kSmallWidth, kSmallHeight, false);
    if (window == transfer::kNoWindow) {
        return window;
    }
    toolkit.send(window, nullptr, "setText", "Accept incoming file transfer...");
    toolkit.send(window, nullptr, "setResizing", std::intptr_t{0});
    for (const PlacedControl& control : kAcceptControls) {
        place(toolkit, window, control);
    }
    toolkit.send(window, "acceptdeny_accept", "setText", "Accept");
    toolkit.send(window, "acceptdeny_deny", "setText", "Deny");
    toolkit.send(window, "acceptdeny_from", "setText",
                 (session.remoteNick + " is sending you a file:").c_str());
    const std::string file =
        session.fileCount == 0
            ? session.localPath.substr(session.localPath.find_last_of("\\/") + 1)
            : std::to_string(session.fileCount) + " File" + (session.fileCount >= 2 ? "s" : "");
    toolkit.send(window, "acceptdeny_file", "setText", file.c_str());
    toolkit.send(window, "acceptdeny_description_static", "setText", "Description:");
    toolkit.send(window, "acceptdeny_description", "setText", session.description.c_str());
    toolkit.send(window, "acceptdeny_description", "setReadOnly", std::intptr_t{1});
    toolkit.send(window, "minimize", "setTooltip", "Minimize");
    toolkit.send(window, "close", "setTooltip", "Deny");
    for (const char* control : {"acceptdeny_accept", "acceptdeny_deny", "close"}) {
        on(window, control, "button-release");
    }
    on(window, nullptr, "onAskClose");
    on(window, nullptr, "onShow");
    return window;
}

int TransferWindows::openSendWindow(const transfer::TransferSession& session) {
    const sdk::Toolkit& toolkit = environment_.toolkit();
    const int window = makeWindow("template", nullptr, kSmallWidth, kSmallHeight, true);
    if (window == transfer::kNoWindow) {
        return window;
    }
    toolkit.send(window, nullptr, "setText", ("Sending a file to " + session.remoteNick + "...").c_str());
    toolkit.send(window, nullptr, "setResizing", std::intptr_t{0});
    for (const PlacedControl& control : kSendControls) {
        place(toolkit, window, control);
    }
    toolkit.send(window, "filesend_filename_static", "setText", "Filename:");
    toolkit.send(window, "filesend_browse", "setText", "Browse...");
    toolkit.send(window, "filesend_filename", "setText", session.localPath.c_str());
    toolkit.send(window, "filesend_description_static", "setText", "Description:");
    toolkit.send(window, "filesend_description", "setText", session.description.c_str());
    toolkit.send(window, "filesend_cancel", "setText", "Cancel");
    toolkit.send(window, "filesend_send", "setText", "Send");
    for (const char* control : {"filesend_cancel", "filesend_send", "filesend_browse", "close"}) {
        on(window, control, "button-release");
    }
    on(window, nullptr, "onAskClose");
    toolkit.send(window, "minimize", "setTooltip", "Minimize");
    toolkit.send(window, "close", "setTooltip", "Cancel Transfer");
    showWindow(window);
    return window;
}

int TransferWindows::openStatusWindow(const transfer::TransferSession& session, bool visible) {
    const sdk::Toolkit& toolkit = environment_.toolkit();
    const char* templateName = session.incoming ? "File Transfer Inbound" : "File Transfer Outbound";
    const int window = makeWindow(templateName, session.medium.c_str(), kStatusSize, kStatusSize, visible);
    if (window == transfer::kNoWindow) {
        return window;
    }
    toolkit.send(window, nullptr, "setText",
                 session.incoming ? "Incoming file transfer status..." : "Outgoing file transfer status...");
    for (const char* control : {"cancel", "close", "hide", "explore", "execute", "resend"}) {
        on(window, control, "button-release");
    }
    toolkit.send(window, "hide", "setTooltip", "Hide Transfer");
    toolkit.send(window, "minimize", "setTooltip", "Minimize");
    for (const char* event :
         {"onAskClose", "onMinimize", "onHide", "onShow", "onMenu", "onContextMenu", "onExitContextMenu"}) {
        on(window, nullptr, event);
    }
    return window;
}

void TransferWindows::showWindow(int window) {
    environment_.toolkit().send(window, nullptr, "setVisible", std::intptr_t{1});
    environment_.toolkit().send(window, nullptr, "bringToFront", std::intptr_t{1});
}

void TransferWindows::hideWindow(int window) {
    environment_.toolkit().send(window, nullptr, "setVisible", std::intptr_t{0});
}

void TransferWindows::toggleMinimize(int window) {
    environment_.toolkit().send(window, nullptr, "toggleMinimize", std::intptr_t{0});
}

void TransferWindows::killWindow(int window) {
    environment_.toolkit().send(window, nullptr, "killWindow", std::intptr_t{0});
}

void TransferWindows::updateControls(int window, const transfer::ControlUpdates& updates) {
    if (window == transfer::kNoWindow) {
        return;
    }
    const sdk::Toolkit& toolkit = environment_.toolkit();
    for (const transfer::ControlUpdate& update : updates) {
        switch (update.verb) {
            case transfer::ControlVerb::enable:
            case transfer::ControlVerb::disable:
                toolkit.send(
                    window, update.control.c_str(), "enable",
                    static_cast<std::intptr_t>(update.verb == transfer::ControlVerb::enable ? 1 : 0));
                break;
            case transfer::ControlVerb::setProgress: {
                float fraction = update.fraction;
                toolkit.send(window, update.control.c_str(), "setProgress", &fraction);
                break;
            }
            default:
                toolkit.send(window, update.control.c_str(), verbOf(update.verb), update.text.c_str());
                break;
        }
    }
}

std::string TransferWindows::sendWindowText(int window, std::string_view control) {
    const auto* text = reinterpret_cast<const char*>(
        environment_.toolkit().send(window, std::string(control).c_str(), "getText", std::intptr_t{0}));
    std::string answer = text != nullptr ? text : "";
    if (answer.size() >= kTextCapacity) {
        answer.resize(kTextCapacity - 1);
    }
    return answer;
}

std::optional<std::string> TransferWindows::chooseFileToSend() {
    std::string path(kPathCapacity, '\0');
    path.replace(0, 3, "*.*");
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = "All (*.*)\0*.*\0";
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.Flags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_FILEMUSTEXIST;
    if (!::GetOpenFileNameA(&dialog)) {
        return std::nullopt;
    }
    path.resize(std::char_traits<char>::length(path.c_str()));
    return path;
}

transfer::SaveChoice TransferWindows::chooseSaveFile(const transfer::TransferSession& session,
                                                     std::string_view proposed) {
    std::string path(kPathCapacity, '\0');
    path.replace(0, std::min(proposed.size(), kPathCapacity - 1), proposed.substr(0, kPathCapacity - 1));
    SaveHookState state{&session, environment_.instance};
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = "All (*.*)\0*.*\0";
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.Flags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLEHOOK;
    dialog.lpfnHook = saveFileHookProc;
    dialog.lCustData = reinterpret_cast<LPARAM>(&state);
    transfer::SaveChoice choice;
    if (!::GetSaveFileNameA(&dialog)) {
        choice.outcome = ::CommDlgExtendedError() != 0 ? transfer::SaveChoice::Outcome::failed
                                                       : transfer::SaveChoice::Outcome::cancelled;
        return choice;
    }
    path.resize(std::char_traits<char>::length(path.c_str()));
    choice.outcome = transfer::SaveChoice::Outcome::chosen;
    choice.path = path;
    choice.resume = state.resume;
    return choice;
}

bool TransferWindows::askDifferentLocation() {
    return ::MessageBoxA(nullptr, "Choose a different location?", "Error with download directory.",
                         MB_YESNO) == IDYES;
}

std::optional<std::string> TransferWindows::chooseFolder(const std::string& title) {
    char path[MAX_PATH]{};
    BROWSEINFOA browse{};
    browse.pszDisplayName = path;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    const win32::TaskMemory chosen(::SHBrowseForFolderA(&browse));
    if (!chosen || ::SHGetPathFromIDListA(static_cast<PCIDLIST_ABSOLUTE>(chosen.get()), path) == FALSE) {
        return std::nullopt;
    }
    return std::string(path);
}

void TransferWindows::shellOpen(const std::string& program, const std::string& parameters) {
    ::ShellExecuteA(nullptr, "open", program.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                    nullptr, SW_SHOWNORMAL);
}

std::optional<std::uint64_t> TransferWindows::fileSize(const std::string& path) {
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional(size);
}

bool TransferWindows::makeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

std::intptr_t TransferWindows::queueAlert(std::int32_t number, const std::string& text) {
    const sdk::Events& events = environment_.events();
    if (!events.present()) {
        return transfer::kNoAlert;
    }
    events.fire(sdk::FireMode::now, "File Transfer: Pending Event");
    return events.fire(sdk::FireMode::pending, "File Transfer: Initial Visibility", number, text.c_str());
}

void TransferWindows::cancelAlert(std::intptr_t alert) {
    environment_.events().cancel(alert);
}

std::int64_t TransferWindows::now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

transfer::TimeOfDay TransferWindows::localTime(std::int64_t when) {
    const std::time_t seconds = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_s(&local, &seconds);
    return {local.tm_hour, local.tm_min};
}

transfer::TransferSession* TransferWindows::owner(int window, Role& role) const {
    if (manager_ == nullptr) {
        return nullptr;
    }
    for (const auto& session : manager_->transfers()) {
        if (session->acceptWindow == window) {
            role = Role::accept;
            return session.get();
        }
        if (session->sendWindow == window) {
            role = Role::send;
            return session.get();
        }
        if (session->statusWindow == window) {
            role = Role::status;
            return session.get();
        }
    }
    return nullptr;
}

std::intptr_t SDK_CALL TransferWindows::onTransferWindowEvent(std::intptr_t window, const char* control,
                                                              const char* event, std::intptr_t data,
                                                              void* context) {
    if (context == nullptr || event == nullptr) {
        return 0;
    }
    return static_cast<TransferWindows*>(context)->onWindowEvent(
        static_cast<int>(window), control != nullptr ? control : "", event, data);
}

std::intptr_t TransferWindows::onWindowEvent(int window, std::string_view control, std::string_view event,
                                             std::intptr_t data) {
    Role role = Role::status;
    transfer::TransferSession* session = owner(window, role);
    if (session == nullptr) {
        return 0;
    }
    const std::int32_t number = session->number;
    const auto is = [](std::string_view a, std::string_view b) { return base::equalsFolded(a, b); };
    if (is(event, "onAskClose")) {
        control = "close";
        event = "button-release";
        data = 1;
    }
    if (is(event, "button-release")) {
        if (data == 0) {
            return 0;
        }
        if (role == Role::accept) {
            const bool accept = is(control, "acceptdeny_accept");
            killWindow(window);
            session->acceptWindow = transfer::kNoWindow;
            accept ? manager_->acceptTransfer(number) : manager_->denyTransfer(number);
        } else if (role == Role::send) {
            if (is(control, "filesend_send")) {
                manager_->sendFromWindow(number);
            } else if (is(control, "filesend_browse")) {
                if (const auto chosen = chooseFileToSend()) {
                    if (transfer::TransferSession* after = manager_->find(number)) {
                        after->localPath = *chosen;
                        environment_.toolkit().send(window, "filesend_filename", "setText", chosen->c_str());
                    }
                }
            } else {
                manager_->cancelSendWindow(number);
            }
        } else if (is(control, "close")) {
            manager_->cancelTransfer(number);
            manager_->closeTransfer(number);
        } else if (is(control, "cancel")) {
            manager_->cancelTransfer(number);
        } else if (is(control, "hide")) {
            hideWindow(window);
        } else if (is(control, "execute")) {
            manager_->onMenuCommand(number, transfer::kCommandExecute);
        } else if (is(control, "explore")) {
            manager_->onMenuCommand(number, transfer::kCommandOpenFolder);
        } else if (is(control, "resend")) {
            manager_->resendTransfer(number);
        }
        return 0;
    }
    if (is(event, "onShow")) {
        role == Role::accept ? manager_->onAcceptWindowShown(number)
                             : manager_->onStatusWindowShown(number, true);
    } else if (is(event, "onHide")) {
        manager_->onStatusWindowShown(number, false);
    } else if (is(event, "onMinimize")) {
        manager_->onStatusWindowShown(number, data == 0);
    } else if (is(event, "onContextMenu")) {
        return reinterpret_cast<std::intptr_t>(session->status == transfer::StatusWord::complete
                                                   ? session->doneMenu.get()
                                                   : session->runningMenu.get());
    } else if (is(event, "onMenu")) {
        manager_->onMenuCommand(number, static_cast<std::int32_t>(data));
    }
    return 0;
}

}  // namespace talk
