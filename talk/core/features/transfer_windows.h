#pragma once
/// The file-transfer manager's windows and dialogs in `talk`: the accept, send and status windows
/// are the host's skinned windows, the file choosers and the Resume dialog (template 180) are the
/// system's. One toolkit handler serves the three windows and names the transfer by its number,
/// so that a click on a window whose transfer is gone does nothing.

#include <windows.h>

#include <functional>

#include "sdk/events_table.h"
#include "sdk/toolkit_table.h"
#include "talk/features/transfer/transfer_host.h"
#include "talk/features/transfer/transfer_manager.h"

namespace talk {

/// What the windows need of the central object, looked up at each use.
struct TransferEnvironment {
    std::function<const sdk::Toolkit&()> toolkit;
    std::function<const sdk::Events&()> events;
    std::function<std::optional<bool>(std::string_view medium)> aimMode;
    std::function<std::optional<std::string>(std::string_view medium, std::int32_t connection)> ownNick;
    HINSTANCE instance = nullptr;
};

class TransferWindows : public transfer::TransferHost {
public:
    explicit TransferWindows(TransferEnvironment environment) : environment_(std::move(environment)) {}
    ~TransferWindows() override;
    TransferWindows(const TransferWindows&) = delete;
    TransferWindows& operator=(const TransferWindows&) = delete;

    /// The manager whose commands the windows run; set once it exists.
    void attach(transfer::FileTransferManager* manager) { manager_ = manager; }

    int openAcceptWindow(const transfer::TransferSession& session) override;
    int openSendWindow(const transfer::TransferSession& session) override;
    int openStatusWindow(const transfer::TransferSession& session, bool visible) override;
    void showWindow(int window) override;
    void hideWindow(int window) override;
    void toggleMinimize(int window) override;
    void killWindow(int window) override;
    void updateControls(int window, const transfer::ControlUpdates& updates) override;
    std::string sendWindowText(int window, std::string_view control) override;

    std::optional<std::string> chooseFileToSend() override;
    transfer::SaveChoice chooseSaveFile(const transfer::TransferSession& session,
                                        std::string_view proposed) override;
    bool askDifferentLocation() override;
    std::optional<std::string> chooseFolder(const std::string& title) override;

    void shellOpen(const std::string& program, const std::string& parameters) override;
    std::optional<std::uint64_t> fileSize(const std::string& path) override;
    bool makeFolder(const std::string& path) override;

    std::intptr_t queueAlert(std::int32_t number, const std::string& text) override;
    void cancelAlert(std::intptr_t alert) override;

    std::optional<bool> aimMode(std::string_view medium) override { return environment_.aimMode(medium); }
    std::optional<std::string> ownNick(std::string_view medium, std::int32_t connection) override {
        return environment_.ownNick(medium, connection);
    }
    std::int64_t now() override;
    transfer::TimeOfDay localTime(std::int64_t when) override;

    /// The toolkit's handler of all three windows; the context is this object.
    static std::intptr_t SDK_CALL onTransferWindowEvent(std::intptr_t window, const char* control,
                                                        const char* event, std::intptr_t data, void* context);

private:
    std::intptr_t onWindowEvent(int window, std::string_view control, std::string_view event,
                                std::intptr_t data);
    /// The transfer whose window this is, and which of its windows.
    enum class Role { accept, send, status };
    transfer::TransferSession* owner(int window, Role& role) const;
    int makeWindow(const char* templateName, const char* medium, int width, int height, bool visible);
    void on(int window, const char* control, const char* event);

    TransferEnvironment environment_;
    transfer::FileTransferManager* manager_ = nullptr;
    std::vector<std::intptr_t> handlers_;
};

}  // namespace talk
