// The host's container windows on the channel bar, under a "Containers" group that lives while it
// has entries; the buddy icon downloaded from a link; and the "aim:" link scheme.

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "talk/core/features/wired_features.h"
#include "win32/unique_handle.h"

namespace talk {
namespace {

constexpr const char* kContainersGroupText = "Containers";
/// Where the "Containers" group goes: after the DCC folder's entry, or these when it has none.
constexpr int kPositionWithoutDccEntry = -2;
constexpr int kPositionWithoutDccGroup = -999;
constexpr const char* kAimKey = "SOFTWARE\\Classes\\AIM";
constexpr const char* kAimCommandKey = "SOFTWARE\\Classes\\AIM\\shell\\open\\command";

/// The containers whose callbacks may still arrive; a callback for any other is ignored.
std::vector<const TalkCore::ContainerRecord*>& liveContainers() {
    static std::vector<const TalkCore::ContainerRecord*> live;
    return live;
}

void setString(HKEY key, const char* name, const std::string& value) {
    ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
}

/// The key under HKEY_LOCAL_MACHINE, made if missing; empty when the user may not write there.
win32::RegistryKey createKey(const char* path) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return {};
    }
    return win32::RegistryKey(key);
}

}  // namespace

TalkCore::ContainerRecord::ContainerRecord(TalkCore& owner, int toolkitWindow)
    : core(owner), window(toolkitWindow) {
    liveContainers().push_back(this);
}

TalkCore::ContainerRecord::~ContainerRecord() {
    std::erase(liveContainers(), this);
}

void TalkCore::onContainerCreated(const sdk::ContainerCreation& created) {
    if (containersGroup_ == -1) {
        int position = kPositionWithoutDccGroup;
        for (const auto& record : dispatcher_.groups()) {
            if (record.connectionId != kDccFolderConnection) {
                continue;
            }
            if (WindowEntry* console = record.group->console()) {
                position = console->barItem != -1 ? console->barItem : kPositionWithoutDccEntry;
                break;
            }
        }
        containersGroup_ =
            bar_.addFolder(kContainersGroupText, "containergroup", -1, position, true, nullptr);
    }
    auto record = std::make_unique<ContainerRecord>(*this, created.toolkitWindow);
    record->barItem = bar_.addFolder(created.name != nullptr ? created.name : "", "container",
                                     containersGroup_, -1, false, record.get());
    for (const char* event : {"onMinimize", "onHide", "onShow", "onWindowDestroyed"}) {
        const std::intptr_t chain = toolkit_.registerHandler(record->window, nullptr, event, onContainerEvent,
                                                             record.get(), handlerChain_);
        if (std::string_view(event) == "onMinimize") {
            handlerChain_ = chain;
        }
    }
    containers_.push_back(std::move(record));
}

std::intptr_t SDK_CALL TalkCore::onContainerEvent(std::intptr_t, const char*, const char* event,
                                                  std::intptr_t data, void* context) {
    const auto* record = static_cast<const ContainerRecord*>(context);
    if (event == nullptr || std::ranges::find(liveContainers(), record) == liveContainers().end()) {
        return 0;
    }
    TalkCore& core = record->core;
    const std::string_view name = event;
    if (name == "onHide" || name == "onShow" || name == "onMinimize") {
        const bool hidden = name == "onHide" || (name == "onMinimize" && data != 0);
        core.bar_.showMinimised(record->barItem, hidden);
    } else if (name == "onWindowDestroyed") {
        core.containerDestroyed(record);
    }
    return 0;
}

void TalkCore::containerDestroyed(const ContainerRecord* record) {
    bar_.removeItem(record->barItem);
    std::erase_if(containers_,
                  [&](const std::unique_ptr<ContainerRecord>& listed) { return listed.get() == record; });
    if (containersGroup_ != -1 && bar_.countChildren(containersGroup_) == 0) {
        bar_.removeItem(containersGroup_);
        containersGroup_ = -1;
    }
}

void TalkCore::onIconDownloaded(const sdk::DownloadNotice& download) {
    if (download.failed != 0 || download.localPath == nullptr) {
        return;
    }
    const int answer =
        ::MessageBoxA(nullptr,
                      "Would you like to change your buddy icon to the one you just downloaded?\r\n"
                      "Please note: This will only change the icon associated with all connections.",
                      "Velloran: Buddy icon available", MB_YESNO);
    if (answer != IDYES) {
        return;
    }
    if (prefs::adoptDownloadedIcon(settings_, *pageServices_, download.localPath, directories_.config)) {
        settings::markDirty(dirty_, settings::SettingsGroup::BuddyIcons);
    }
}

void TalkCore::onDownloadFailed(const sdk::DownloadNotice& download) {
    if (download.failed != 0) {
        return;
    }
    const std::string text =
        std::string("Error downloading file ") + (download.source != nullptr ? download.source : "");
    ::MessageBoxA(nullptr, text.c_str(), "Velloran HTTP Download Error", MB_OK);
}

void TalkCore::registerAimLinks() {
    if (settings_.aimLinks == 0) {
        return;
    }
    if (const win32::RegistryKey key = createKey(kAimKey)) {
        setString(key.get(), nullptr, "URL: AOL Instant Messenger Protocol");
        setString(key.get(), "URL Protocol", "");
    }
    std::array<char, MAX_PATH + 1> program{};
    ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
    if (const win32::RegistryKey key = createKey(kAimCommandKey)) {
        setString(key.get(), nullptr, "\"" + std::string(program.data()) + "\" --command \"%1\"");
    }
}

}  // namespace talk
