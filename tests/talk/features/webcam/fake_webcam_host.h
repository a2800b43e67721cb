#pragma once
/// A host for the webcam in tests: a toolkit that makes windows and keeps their handlers, timers
/// and menus, a "list" that keeps entries, a camera medium that records what it is sent, and
/// talk.ini in memory.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/list_protocol.h"
#include "sdk/menu_node.h"
#include "talk/features/webcam/webcam_host.h"
#include "talk/features/webcam/webcam_manager.h"
#include "talk/features/webcam/webcam_settings.h"

namespace talk::webcam::testing {

class MemorySettings : public WebcamSettings {
public:
    std::optional<int> readInt(std::string_view section, std::string_view key) const override;
    void writeInt(std::string_view section, std::string_view key, int value) override;

    std::map<std::pair<std::string, std::string>, int> values;
};

struct ToolkitWindow {
    sdk::WindowDescription description{};
    std::string title;
    bool alive = true;
    bool visible = false;
    bool timerRunning = false;
    std::map<std::string, std::string> texts;  ///< by control ("" for the window)
    std::map<std::string, std::intptr_t> enabled;
    std::vector<std::string> controls;
    std::vector<sdk::MenuNode*> menus;  ///< the toolkit's own copies of the menu-bar roots
    std::vector<std::string> slides;    ///< "setSlideByFile" files, "" for none
};

struct Handler {
    std::int32_t window;
    std::string control;
    std::string event;
    sdk::ToolkitCallback callback;
    void* context;
};

struct SentRequest {
    sdk::Component target;
    std::int32_t code;
    std::int32_t instance;
    std::intptr_t value;  ///< the argument as a number (code 64)
    std::string name;     ///< codes 68, 70 and 71: the user's name
};

struct ListEntry {
    std::int32_t parent;
    std::string text;
    std::string type;
    void* owner;
    sdk::ListCallback click;
    std::int32_t buttonState = -1;
};

class FakeWebcamHost : public WebcamHost, public sdk::RequestPort {
public:
    FakeWebcamHost();
    ~FakeWebcamHost() override;

    // WebcamHost
    sdk::RequestPort& requests() override { return *this; }
    const sdk::Toolkit& toolkit() const override { return toolkit_; }
    std::int32_t engineNumber(std::int32_t mediumId, std::int32_t connectionId) override {
        return mediumId * 100 + connectionId;
    }
    std::int32_t channelBarListId() const override { return 7; }
    std::filesystem::path configDirectory() const override { return directory / "config"; }
    std::filesystem::path temporaryDirectory() const override { return directory / "temp"; }
    base::CivilTime localTime() const override { return now; }
    sdk::Rectangle workArea() const override { return {0, 0, 1000, 800}; }
    void openFolder(const std::filesystem::path& folder) override { openedFolders.push_back(folder); }
    void hostCommand(std::int32_t command) override { hostCommands.push_back(command); }

    // sdk::RequestPort
    std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t instance,
                          void* block) override;

    /// Who gets the "webcam" controls the toolkit creates.
    WebcamManager* manager = nullptr;
    bool refuseWindows = false;
    /// Runs inside each request to the camera medium, as a medium answering at once would.
    std::function<void(const SentRequest&)> onMediumRequest;

    // Driving the toolkit as a user would.
    void fire(std::int32_t window, const char* control, const char* event, std::intptr_t data = 1);
    void tick(std::int32_t window);
    /// Opens a menu-bar entry, chooses the item with `text` (when given), and closes the menu.
    std::vector<std::string> useMenu(std::int32_t window, int menu, const char* choose = nullptr);

    ToolkitWindow& window(std::int32_t id) { return windows.at(id); }
    std::int32_t lastWindow() const { return windows.empty() ? -1 : windows.rbegin()->first; }
    std::vector<SentRequest> sentToMedium(std::int32_t code) const;

    std::filesystem::path directory;
    base::CivilTime now{2002, 7, 3, 9, 4, 5, 3};
    std::map<std::int32_t, ToolkitWindow> windows;
    std::vector<Handler> handlers;
    std::vector<SentRequest> sent;
    std::map<std::int32_t, ListEntry> listEntries;
    std::vector<std::filesystem::path> openedFolders;
    std::vector<std::int32_t> hostCommands;

private:
    static FakeWebcamHost* current_;
    static sdk::CreatedWindow* SDK_CALL createWindow(sdk::CreatedWindow* answer,
                                                     const sdk::WindowDescription* description);
    static std::intptr_t SDK_CALL sendControlMessage(std::int32_t window, const char* control,
                                                     const char* verb, std::intptr_t argument);
    static std::intptr_t SDK_CALL registerHandler(std::int32_t window, const char* control, const char* event,
                                                  sdk::ToolkitCallback callback, void* context,
                                                  std::intptr_t previous);
    std::intptr_t control(std::int32_t window, const char* control, const char* verb, std::intptr_t argument);
    std::intptr_t list(std::int32_t code, const sdk::ListRequest& request);
    void killWindow(ToolkitWindow& window);

    sdk::Toolkit toolkit_;
    std::int32_t nextWindow_ = 100;
    std::int32_t nextEntry_ = 1;
};

}  // namespace talk::webcam::testing
