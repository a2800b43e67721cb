// How the central object carries the feature windows: the file transfers of codes 500 to 503, the
// webcam of codes 62 to 74 and the "webcam" control, the preference pages, and their shutdown
// before the host's tables go away.

#include <shellapi.h>

#include <charconv>
#include <ctime>
#include <string_view>

#include "base/ascii.h"
#include "base/civil_time.h"
#include "base/file_replace.h"
#include "sdk/webcam_records.h"
#include "talk/core/features/transfer_windows.h"
#include "talk/core/features/wired_features.h"
#include "talk/core/window/message_window.h"
#include "talk/core/window/task_menu.h"
#include "talk/core/wordmatch/xml_node_view.h"
#include "talk/features/prefs/cache_clearing.h"
#include "talk/features/prefs/host_variables.h"
#include "talk/features/transfer/list_entry.h"
#include "talk/features/webcam/ini_webcam_settings.h"
#include "talk/features/webcam/synthetic_camera.h"
#include "talk/features/webcam/video_capture_driver.h"
#include "talk/features/webcam/webcam_dialog_windows.h"

namespace talk {
namespace {

/// The medium index of the "aimicq_mode" query: IRC, AIM, ICQ, MSN, YAHOO.
constexpr const char* kMediumIndex[] = {"IRC", "AIM", "ICQ", "MSN", "YAHOO"};

/// Fires the "User: <type>" events of the entries that matched a line.
class WordMatchAlerts : public wordmatch::MatchEvents {
public:
    explicit WordMatchAlerts(const sdk::Events& events) : events_(events) {}
    void fire(std::string_view name) override { events_.fire(sdk::FireMode::now, std::string(name).c_str()); }

private:
    const sdk::Events& events_;
};

/// Names the camera that stands in for the capture device in tests: Wine makes no capture window,
/// so with "synthetic" (24 bits a pixel) or "synthetic-16", "synthetic-8" (a device that takes
/// only that depth) the camera windows run in the program on a camera made of code.
constexpr const char* kTestCameraVariable = "VELLORAN_TEST_CAMERA";

std::unique_ptr<webcam::CaptureDriver> makeCaptureDriver() {
    char value[32]{};
    const DWORD length = ::GetEnvironmentVariableA(kTestCameraVariable, value, sizeof value);
    const std::string_view name(value, length < sizeof value ? length : 0);
    constexpr std::string_view kSynthetic = "synthetic";
    if (!name.starts_with(kSynthetic)) {
        return std::make_unique<webcam::VideoCaptureDriver>();
    }
    webcam::SyntheticCamera::Driver driver;
    if (name.size() > kSynthetic.size() + 1 && name[kSynthetic.size()] == '-') {
        const std::string_view digits = name.substr(kSynthetic.size() + 1);
        int bits = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), bits);
        if (bits > 0) {
            driver.format.bitCount = static_cast<std::uint16_t>(bits);
            driver.acceptedBitCounts = {bits};
        }
    }
    auto camera = std::make_unique<webcam::SyntheticCamera>();
    camera->addDriver(0, std::move(driver));
    return camera;
}

transfer::AcceptPolicy policyOf(int value) {
    return value == 0   ? transfer::AcceptPolicy::accept
           : value == 2 ? transfer::AcceptPolicy::refuse
                        : transfer::AcceptPolicy::ask;
}

}  // namespace

int mediumIndex(std::string_view medium) {
    for (int i = 0; i < static_cast<int>(std::size(kMediumIndex)); ++i) {
        if (base::equalsFolded(medium, kMediumIndex[i])) {
            return i;
        }
    }
    return -1;
}

/// What the webcam reaches of the central object and of the desktop.
class CoreWebcamHost : public webcam::WebcamHost {
public:
    explicit CoreWebcamHost(TalkCore& core) : core_(core) {}
    sdk::RequestPort& requests() override { return core_; }
    const sdk::Toolkit& toolkit() const override { return core_.toolkit(); }
    std::int32_t engineNumber(std::int32_t mediumId, std::int32_t connectionId) override {
        return core_.engineNumber(mediumId, connectionId);
    }
    std::int32_t channelBarListId() const override { return core_.bar().listId(); }
    std::filesystem::path configDirectory() const override { return core_.directories().config; }
    std::filesystem::path temporaryDirectory() const override { return core_.directories().temp; }
    base::CivilTime localTime() const override {
        SYSTEMTIME now{};
        ::GetLocalTime(&now);
        return base::CivilTime{now.wYear,   now.wMonth,  now.wDay,      now.wHour,
                               now.wMinute, now.wSecond, now.wDayOfWeek};
    }
    sdk::Rectangle workArea() const override { return desktopWorkArea(); }
    void openFolder(const std::filesystem::path& folder) override {
        ::ShellExecuteA(nullptr, "open", folder.string().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    void hostCommand(std::int32_t command) override {
        ::PostMessageA(core_.hostWindow(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    }

private:
    TalkCore& core_;
};

namespace {

/// Does `change` to every open message window. A window's change may reach the host, so each
/// window is looked up again first.
template <class Change>
void forEachWindow(TalkCore& core, const GroupDispatcher& groups, Change change) {
    std::vector<const void*> windows;
    for (const auto& record : groups.groups()) {
        for (const auto& entry : record.group->entries()) {
            windows.push_back(static_cast<MessageWindow*>(entry->window.get()));
        }
    }
    for (const void* window : windows) {
        if (MessageWindow* live = core.findLiveWindow(window)) {
            change(*live);
        }
    }
}

}  // namespace

void CorePageEffects::preferenceChanged(std::string_view name) {
    (void)name;
    core_.refreshFormat();
    forEachWindow(core_, core_.dispatcher_, [](MessageWindow& window) { window.redrawHistory(true); });
}

void CorePageEffects::applyHistorySizes() {
    forEachWindow(core_, core_.dispatcher_, [](MessageWindow& window) { window.applyHistorySizes(); });
}

int CorePageEffects::hostVariable(const char* name) {
    return prefs::readHostVariable(core_, name);
}

void CorePageEffects::setHostVariable(const char* name, int value) {
    prefs::setHostVariable(core_, name, value);
}

bool CorePageEffects::layeredWindowsAvailable() const {
    const HMODULE user = ::GetModuleHandleA("user32.dll");
    return user != nullptr && ::GetProcAddress(user, "SetLayeredWindowAttributes") != nullptr;
}

settings::ColourTable& CorePageServices::colours() {
    return core_.userColours_;
}

prefs::WordMatchStore& CorePageServices::wordMatches() {
    return *core_.wordMatches_;
}

std::filesystem::path CorePageServices::talkIni() const {
    return core_.iniPath();
}

std::filesystem::path CorePageServices::cacheCopy() const {
    return prefs::cacheCopyPath(core_.directories().temp);
}

std::vector<prefs::LiveConnection> CorePageServices::connections() const {
    std::vector<prefs::LiveConnection> live;
    for (const auto& record : core_.dispatcher_.groups()) {
        const ConnectionGroup& group = *record.group;
        live.push_back(prefs::LiveConnection{
            record.mediumId, record.connectionId, group.ownNick().value_or(""),
            group.connectionName().value_or(""), core_.engineNumber(record.mediumId, record.connectionId)});
    }
    return live;
}

std::string CorePageServices::mediumName(int mediumId) const {
    return core_.mediumName(mediumId);
}

std::optional<std::int64_t> CorePageServices::fileSize(const std::string& path) const {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional<std::int64_t>(static_cast<std::int64_t>(size));
}

std::int64_t CorePageServices::now() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

sdk::RequestPort& CorePageServices::requests() {
    return core_;
}

void TalkCore::refreshFormat() {
    format_.timeStampsOn = settings_.timeStamps != 0;
    format_.timeStampFormat = settings_.timeStampFormat;
    chooseColourTable();
}

void TalkCore::saveWordMatch() {
    base::replaceFile(std::filesystem::path(directories_.config) / "wordmatch.xml",
                      wordmatch::writeWordMatch(wordMatches_->entries()));
}

std::vector<std::string> TalkCore::wordMatchMedia() const {
    std::vector<std::string> names;
    for (const settings::MediumLogSettings& medium : settings_.logRecords) {
        names.push_back(medium.mediumId == settings::kDefaultMedium ? std::string("All") : medium.name);
    }
    if (names.empty() || names.front() != "All") {
        names.insert(names.begin(), "All");
    }
    return names;
}

void TalkCore::createFeatures() {
    wordMatches_ = std::make_unique<prefs::WordMatchBook>();
    iconPrompts_ = std::make_unique<buddyicon::BuddyIconPrompts>(toolkit_);
    pageEffects_ = std::make_unique<CorePageEffects>(*this);
    pageServices_ = std::make_unique<CorePageServices>(*this);
    pageDialogs_ =
        std::make_unique<prefs::PageDialogs>(instance_, settings_, dirty_, *pageEffects_, *pageServices_);
    pages_ = std::make_unique<prefs::PreferencePages>(*pageDialogs_, [this] {
        refreshFormat();
        saveSettings();
    });
    pageDialogs_->attach(*pages_);
    refreshFormat();
    pipeline_.wordMatch = [this](std::optional<std::string>& sender, std::optional<std::string>& text) {
        WordMatchAlerts alerts(events_);
        wordmatch::applyWordMatch(wordMatches_->entries(), sender, text, pipeline_.mediumName, &alerts);
    };
    prefs::WordMatchEditorHost editorHost;
    editorHost.module = instance_;
    editorHost.host = this;
    editorHost.book = wordMatches_.get();
    editorHost.events = [this]() -> const sdk::Events& { return events_; };
    editorHost.media = [this] { return wordMatchMedia(); };
    editorHost.page = [this] { return pageDialogs_->window(prefs::PageId::wordMatching); };
    editorHost.refreshRow = [this](prefs::WordEntryKey key) { pageDialogs_->refreshWordMatchRow(key); };
    editorHost.markDirty = [this] { settings::markDirty(dirty_, settings::SettingsGroup::WordMatching); };
    wordEditors_ = std::make_unique<prefs::WordMatchEditors>(std::move(editorHost));
    wordMatches_->setEditors(wordEditors_.get());
    TransferEnvironment environment;
    environment.toolkit = [this]() -> const sdk::Toolkit& { return toolkit_; };
    environment.events = [this]() -> const sdk::Events& { return events_; };
    environment.aimMode = [this](std::string_view medium) -> std::optional<bool> {
        const settings::MediumWindowSetup* setup = settings_.windowSetupFor(settings_.mediumId(medium));
        return setup != nullptr ? std::optional<bool>(setup->aimMode != 0) : std::nullopt;
    };
    environment.ownNick = [this](std::string_view medium, std::int32_t connection) {
        ConnectionGroup* group = dispatcher_.findGroup(connection, settings_.mediumId(medium));
        return group != nullptr ? group->ownNick() : std::nullopt;
    };
    environment.instance = instance_;
    transferWindows_ = std::make_unique<TransferWindows>(std::move(environment));
}

transfer::FileTransferManager& TalkCore::transfers() {
    if (!transfers_) {
        // Read at each decision: the File Transfer page changes them while the program runs.
        auto current = [this] {
            transfer::TransferSettings chosen;
            chosen.directory = settings_.downloadDirectory;
            chosen.subfolderPerMedium = settings_.downloadPerMedium != 0;
            chosen.subfolderPerScreenName = settings_.downloadPerScreenName != 0;
            chosen.subfolderPerSender = settings_.downloadPerSender != 0;
            chosen.fromContacts = policyOf(settings_.acceptFilesFromContacts);
            chosen.fromOthers = policyOf(settings_.acceptFilesFromOthers);
            chosen.resumeExisting = settings_.ifFileExists == 1;
            chosen.virusCheck = settings_.virusCheck != 0;
            chosen.virusProgram = settings_.virusProgram;
            chosen.minimizeOnAccept = settings_.minimizeOnAccept != 0;
            chosen.closeOnComplete = settings_.closeOnComplete != 0;
            chosen.expandGroup = settings_.expandTaskList != 0;
            return chosen;
        };
        transfers_ = std::make_unique<transfer::FileTransferManager>(*transferWindows_, *this,
                                                                     std::move(current), bar_.listId());
        transferWindows_->attach(transfers_.get());
    }
    return *transfers_;
}

void TalkCore::offerFile(sdk::TransferRecord& record) {
    transfers().addTransfer(record);
}

std::intptr_t TalkCore::transferRequest(int code, void* block) {
    if (block == nullptr) {
        return code == static_cast<int>(sdk::TalkCode::transferOffer) ? -1 : 0;
    }
    switch (static_cast<sdk::TalkCode>(code)) {
        case sdk::TalkCode::transferOffer:
            return transfers().addTransfer(*static_cast<sdk::TransferRecord*>(block));
        case sdk::TalkCode::transferEvent:
            return transfers_ ? transfers_->onTransferEvent(*static_cast<const sdk::TransferEvent*>(block))
                              : 0;
        case sdk::TalkCode::transferInfo:
            return transfers_ ? transfers_->onTransferInfo(*static_cast<const sdk::TransferInfo*>(block)) : 0;
        default:
            return 0;
    }
}

std::intptr_t TalkCore::webcamRequest(sdk::TalkCode code, void* block) {
    if (!webcam_) {
        webcamHost_ = std::make_unique<CoreWebcamHost>(*this);
        webcamSettings_ = std::make_unique<webcam::IniWebcamSettings>(ini_->path());
        webcamDialogs_ = std::make_unique<webcam::WebcamDialogWindows>(instance_, hostWindow_, *this);
        webcam_ = std::make_unique<webcam::WebcamManager>(*webcamHost_, *webcamSettings_, makeCaptureDriver(),
                                                          webcamDialogs_.get());
        webcamDialogs_->attach(*webcam_);
    }
    if (code == sdk::TalkCode::webcamHasCaptureWindow) {
        return webcam_->hasCaptureWindow() ? 1 : 0;
    }
    if (code == sdk::TalkCode::webcamDriverPresent) {
        return webcam_->driverPresent() ? 1 : 0;
    }
    if (block == nullptr) {
        return code == sdk::TalkCode::webcamRemoteFrame ? -1 : 0;
    }
    switch (code) {
        case sdk::TalkCode::webcamFrameRequest:
            webcam_->serveFrameRequest(*static_cast<sdk::FrameRequest*>(block));
            return 0;
        case sdk::TalkCode::webcamFrameRelease:
            webcam_->releaseFrame(*static_cast<sdk::FrameRequest*>(block));
            return 0;
        case sdk::TalkCode::webcamShowDialog:
            webcam_->showDialog(static_cast<webcam::WebcamDialog>(*static_cast<const std::int32_t*>(block)));
            return 0;
        case sdk::TalkCode::webcamAddViewer:
            webcam_->addViewer(*static_cast<const sdk::WebcamViewer*>(block));
            return 0;
        case sdk::TalkCode::webcamRemoveViewer:
            webcam_->removeViewer(*static_cast<const sdk::WebcamViewer*>(block));
            return 0;
        case sdk::TalkCode::webcamRemoteFrame:
            return webcam_->routeRemoteCamera(*static_cast<sdk::RemoteFrame*>(block));
        default:
            return 0;
    }
}

std::intptr_t TalkCore::webcamControlEvent(std::intptr_t first, const std::string& event,
                                           std::intptr_t data) {
    const auto is = [&](const char* name) { return base::equalsFolded(event, name); };
    if (is("create")) {
        const auto* creation = reinterpret_cast<const sdk::ControlCreation*>(data);
        if (webcam_ && creation != nullptr) {
            webcam::CaptureControl control;
            control.parent = creation->parent;
            control.toolkitWindow = creation->toolkitWindow;
            control.bounds = creation->bounds;
            control.visible = creation->visible != 0;
            webcam_->createCaptureWindow(control);
        }
        return 0;
    }
    if (!webcam_) {
        return 0;
    }
    if (is("setVisible") && data != 0) {
        webcam_->showCaptureWindow(*reinterpret_cast<const int*>(data) != 0);
    } else if (is("setLocation") && data != 0) {
        webcam_->moveCaptureWindow(*reinterpret_cast<const sdk::Rectangle*>(data));
    }
    (void)first;
    return 0;
}

void TalkCore::loadWordMatch() {
    const sdk::XmlDocumentPtr document = xml_.parse((directories_.config + "wordmatch.xml").c_str());
    if (document && document->root != nullptr) {
        if (wordEditors_) {
            wordEditors_->closeAll();  // they edit entries of the list being replaced
        }
        // The editors keep the book's address: the book takes the new list in place.
        *wordMatches_ =
            prefs::WordMatchBook(wordmatch::readWordMatch(wordmatch::XmlNodeView(*document->root)));
        wordMatches_->setEditors(wordEditors_.get());
    }
    declareWordMatchEvents();
}

void TalkCore::declareWordMatchEvents() {
    for (const wordmatch::WordMatchEntry& entry : wordMatches_->entries()) {
        if (entry.event && !entry.eventType.empty()) {
            events_.declare(wordmatch::userEventName(entry.eventType).c_str());
        }
    }
}

bool TalkCore::transferListEvent(int kind, const sdk::ListItem& item, std::intptr_t value) {
    // The transfers are made on first use; until then no entry is theirs.
    if (!transfers_ || item.owner == nullptr || item.parent == sdk::kNoEntry ||
        item.parent != transfers_->groupEntry()) {
        return false;
    }
    // A transfer's entry: found again by its entry id, since the owner may be gone.
    for (const auto& session : transfers_->transfers()) {
        if (session->listEntry != item.entryId) {
            continue;
        }
        const std::int32_t number = session->number;
        if (kind == static_cast<int>(sdk::ListNotice::activated)) {
            transfers_->onEntryActivated(number);
        } else if (kind == static_cast<int>(sdk::ListNotice::doubleClicked)) {
            raiseTransfer(*session);
        } else if (kind == static_cast<int>(sdk::ListNotice::menuCommand)) {
            transfers_->onMenuCommand(number, static_cast<std::int32_t>(value & 0xffff));
        }
        break;
    }
    return true;
}

void TalkCore::raiseTransfer(const transfer::TransferSession& session) {
    // The window an entry click would show; a status window is raised, not toggled.
    if (transfer::entryClick(session) == transfer::EntryClick::toggleStatus) {
        toolkit_.send(session.statusWindow, nullptr, "bringToFront", std::intptr_t{1});
    } else {
        transfers_->onEntryActivated(session.number);
    }
}

void TalkCore::transferAlertOpened(std::int32_t transfer) {
    if (transfers_) {
        transfers_->onAlertOpened(transfer);
    }
}

void TalkCore::addFeatureTaskSections(std::vector<window::TaskSection>& sections) {
    window::TaskSection transfers{"File Transfers", {}};
    if (transfers_) {
        for (const auto& session : transfers_->transfers()) {
            transfers.items.push_back(
                {session->listEntryText(), session.get(), window::TaskContext::transfer});
        }
    }
    window::TaskSection cameras{"Webcam", {}};
    if (webcam_) {
        if (webcam_->ownWindow().isOpen()) {
            cameras.items.push_back({"My Webcam", webcam_.get(), window::TaskContext::ownCamera});
        }
        bool separate = !cameras.items.empty();
        for (const auto& view : webcam_->remoteViews()) {
            cameras.items.push_back(
                {view->userName(), view.get(), window::TaskContext::remoteCamera, separate});
            separate = false;
        }
    }
    for (window::TaskSection* section : {&transfers, &cameras}) {
        if (!section->items.empty()) {
            sections.push_back(std::move(*section));
        }
    }
}

void TalkCore::selectFeatureTaskItem(const sdk::MenuCookie& cookie) {
    // Each context is looked up in its list first: it may have gone while the menu was open.
    switch (static_cast<window::TaskContext>(cookie.command)) {
        case window::TaskContext::transfer:
            if (transfers_) {
                for (const auto& session : transfers_->transfers()) {
                    if (session.get() == cookie.context) {
                        raiseTransfer(*session);
                        break;
                    }
                }
            }
            break;
        case window::TaskContext::ownCamera:
            if (webcam_ && webcam_.get() == cookie.context) {
                webcam_->bringToFront();
            }
            break;
        case window::TaskContext::remoteCamera:
            if (webcam_) {
                for (const auto& view : webcam_->remoteViews()) {
                    if (view.get() == cookie.context) {
                        view->bringToFront();
                    }
                }
            }
            break;
        case window::TaskContext::window:
        case window::TaskContext::container:
            break;
    }
}

void TalkCore::closeFeatureWindows() {
    iconPrompts_->closeAll();
    if (wordEditors_) {
        wordEditors_->closeAll();
    }
    if (webcam_) {
        webcam_->shutdown();
    }
    if (webcamDialogs_) {
        webcamDialogs_->closeAll();
    }
    if (transfers_) {
        std::vector<std::int32_t> numbers;
        for (const auto& session : transfers_->transfers()) {
            numbers.push_back(session->number);
        }
        // Their windows go with them, so that no transfer window or handler outlives the plug-in.
        for (const std::int32_t number : numbers) {
            transfers_->closeTransfer(number);
        }
    }
}

sdk::Rectangle desktopWorkArea() {
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return sdk::Rectangle{area.left, area.top, area.right, area.bottom};
}

}  // namespace talk
