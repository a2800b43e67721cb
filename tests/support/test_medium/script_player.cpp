#include "tests/support/test_medium/script_player.h"

#include "tests/host/plugins/journal.h"

#include "sdk/chain_link.h"
#include "sdk/events_table.h"
#include "sdk/host_request.h"
#include "sdk/message_api.h"
#include "sdk/webcam_records.h"
#include "sdk/window_messages.h"

#include <shlobj.h>
#include <winternl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace test_medium {

namespace {

using plugins::journal;

std::intptr_t toTalk(HWND hostWindow, sdk::TalkCode code, void* block) {
    sdk::HostRequest frame =
        sdk::makeHostRequest(sdk::Component::talk, static_cast<std::int32_t>(code), sdk::kHostInstance);
    const LRESULT answer = ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                                          reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(block));
    journal("medium:answer " + std::to_string(static_cast<int>(code)) + " " + std::to_string(answer));
    return answer;
}

/// Waits until the journal holds `text`, as another plug-in wrote it.
bool journalHolds(const std::string& text) {
    char path[MAX_PATH]{};
    if (::GetEnvironmentVariableA("VELLORAN_PLUGIN_JOURNAL", path, sizeof path) == 0) {
        return false;
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < limit) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        if (content.str().find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int number(const std::string& word) {
    return std::stoi(word);
}

/// An edit alias of the script: it journals each line it is offered and replaces it unless its
/// replacement is "-".
std::intptr_t SDK_CALL onEditAlias(std::intptr_t, std::intptr_t, const char* event, void* record,
                                   void* context) {
    const auto* alias = static_cast<const std::pair<std::string, std::string>*>(context);
    if (std::string(event) == "edit_aliasFree") {
        journal("medium:alias-free " + plugins::text(static_cast<const char*>(record)));
        return 0;
    }
    if (std::string(event) == "edit_aliasDestroy") {
        journal("medium:alias-destroy " + alias->first);
        return 0;
    }
    auto* request = static_cast<sdk::EditAliasRequest*>(record);
    journal("medium:alias " + alias->first + " " + plugins::text(request->text));
    if (alias->second != "-") {
        request->text = alias->second.c_str();
    }
    return 0;
}

/// The script's keyboard alias: it journals each press and has `context`'s text inserted.
std::intptr_t SDK_CALL onKeyboardAlias(std::intptr_t, std::intptr_t, const char* event, void* record,
                                       void* context) {
    const auto* insertion = static_cast<const std::string*>(context);
    const std::string name = event;
    if (name == "keyboard_aliasRequest") {
        auto* request = static_cast<sdk::KeyboardAliasRequest*>(record);
        journal("medium:keyalias " + std::to_string(request->ctrl) + std::to_string(request->alt) +
                std::to_string(request->shift) + " " + std::string(1, static_cast<char>(request->key)));
        request->result = insertion->c_str();
    } else if (name == "keyboard_aliasFree") {
        journal("medium:keyalias-free " + plugins::text(static_cast<const char*>(record)));
    } else if (name == "keyboard_aliasDestroy") {
        journal("medium:keyalias-destroy " + *insertion);
    }
    return 0;
}

/// The script's broadcast listener: every line talk shows in a query or channel, journalled.
std::intptr_t SDK_CALL onBroadcast(std::intptr_t, std::intptr_t, const char* event, void* record, void*) {
    if (std::string(event) == "message_broadcast" && record != nullptr) {
        const auto* item = static_cast<const sdk::BroadcastItem*>(record);
        journal("medium:broadcast " + plugins::text(item->medium) + " " + std::to_string(item->connectionId) +
                " " + plugins::text(item->otherParty) + " " + plugins::text(item->kind) + " " +
                plugins::text(item->text));
    }
    return 0;
}

/// The host's events, for the script's `hear` steps.
sdk::Events hostEvents;
/// The names of the events heard; the host keeps a pointer to each as the subscriber's context.
std::list<std::string> heardEvents;

/// The script's subscriber: every event it hears is journalled with its data.
std::intptr_t SDK_CALL onEvent(std::intptr_t, const char* event, const char*, std::intptr_t data, void*) {
    journal("medium:event " + plugins::text(event) + " " + std::to_string(data));
    return 0;
}

/// The window that presses keys on the user-interface thread.
HWND presserWindow = nullptr;

struct TitleSearch {
    std::string title;
    HWND found = nullptr;
};

BOOL CALLBACK findTitled(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<TitleSearch*>(context);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char title[512]{};
    ::GetWindowTextA(window, title, sizeof title);
    if (process == ::GetCurrentProcessId() && search->title == title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK collectDisplays(HWND child, LPARAM context) {
    char name[64]{};
    ::GetClassNameA(child, name, sizeof name);
    if (std::string(name) == "velloran display") {
        reinterpret_cast<std::vector<HWND>*>(context)->push_back(child);
    }
    return TRUE;
}

/// The edit box of the message window titled `title`: its second display.
HWND editBoxOf(const std::string& title) {
    TitleSearch search{title};
    ::EnumWindows(findTitled, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        return nullptr;
    }
    std::vector<HWND> displays;
    ::EnumChildWindows(search.found, collectDisplays, reinterpret_cast<LPARAM>(&displays));
    return displays.size() >= 2 ? displays[1] : nullptr;
}

/// A modifier list such as "ctrl", "ctrl+shift" or "none".
KeyPress modifiersOf(const std::string& list) {
    KeyPress press;
    press.ctrl = list.find("ctrl") != std::string::npos;
    press.alt = list.find("alt") != std::string::npos;
    press.shift = list.find("shift") != std::string::npos;
    return press;
}

/// The ids 72 and 75 gave, by command or key, for the requests that remove the aliases.
std::map<std::string, std::int32_t>& aliasIds() {
    static std::map<std::string, std::int32_t> ids;
    return ids;
}

/// Keeps an alias's context for as long as the plug-in lives, since talk may call it until then.
template <typename Context>
Context* keepForever(std::unique_ptr<Context> context) {
    static std::vector<std::unique_ptr<Context>> kept;
    kept.push_back(std::move(context));
    return kept.back().get();
}

std::intptr_t toTalkRaw(HWND hostWindow, sdk::TalkCode code, void* block) {
    sdk::HostRequest frame =
        sdk::makeHostRequest(sdk::Component::talk, static_cast<std::int32_t>(code), sdk::kHostInstance);
    return ::SendMessageA(hostWindow, static_cast<UINT>(sdk::HostMessage::componentRequest),
                          reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(block));
}

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// A delivered frame's JPEG bytes, written to the next "frame-N.jpg" in the folder that
/// VELLORAN_TEST_MEDIUM_FRAMES names (when it is set).
void keepFrame(const sdk::FrameRequest& request) {
    static int frames = 0;
    char folder[MAX_PATH]{};
    if (request.data == nullptr || request.size <= 0 ||
        ::GetEnvironmentVariableA("VELLORAN_TEST_MEDIUM_FRAMES", folder, sizeof folder) == 0) {
        return;
    }
    const std::string path = std::string(folder) + "\\frame-" + std::to_string(++frames) + ".jpg";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(request.data), static_cast<std::streamsize>(request.size));
}

/// One kind of step: how many fields it has (the verb included) and the request it sends.
struct Step {
    std::size_t fields;
    std::function<void(HWND, const std::vector<std::string>&)> play;
};

sdk::WindowAddress address(const std::vector<std::string>& step) {
    return {.connectionId = number(step[1]), .mediumId = kMediumId, .windowName = step[2].c_str()};
}

/// The GDI objects this process holds, read from the handle table the system maps into it (the
/// count that GetGuiResources gives on Windows and Wine leaves at 0). -1 where it is not there.
long liveGdiObjects() {
#ifdef _WIN64
    constexpr std::size_t kTableInPeb = 0xf8;
    constexpr std::size_t kEntrySize = 24;
    constexpr std::size_t kOwnerAt = 8;  // a process id, or 0 where the table is the process's own
    constexpr std::size_t kTypeAt = 14;  // 0 for a free entry
    constexpr std::size_t kEntries = 0x10000;
    using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (query == nullptr ||
        query(::GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
        return -1;
    }
    const auto* peb = reinterpret_cast<const unsigned char*>(basic.PebBaseAddress);
    const unsigned char* table = nullptr;
    std::memcpy(&table, peb + kTableInPeb, sizeof table);
    if (table == nullptr) {
        return -1;
    }
    const auto self = static_cast<std::uint16_t>(::GetCurrentProcessId());
    long live = 0;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const unsigned char* entry = table + i * kEntrySize;
        std::uint16_t owner = 0;
        std::memcpy(&owner, entry + kOwnerAt, sizeof owner);
        live += entry[kTypeAt] != 0 && (owner == 0 || owner == self) ? 1 : 0;
    }
    return live;
#else
    return -1;
#endif
}

const std::map<std::string, Step>& steps() {
    static const std::map<std::string, Step> table{
        {"connect",  // connect CONN NICK NAME
         {4,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::ConnectionUpRequest up{.connectionId = number(step[1]),
                                          .ownNick = step[2].c_str(),
                                          .engineNumber = kInstance,
                                          .mediumId = kMediumId,
                                          .connectionName = step[3].c_str()};
              toTalk(host, sdk::TalkCode::connectionUp, &up);
          }}},
        {"query",  // query CONN WINDOW
         {3,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::QueryWindowRequest query{};
              query.connectionId = number(step[1]);
              query.windowName = step[2].c_str();
              query.contactName = step[2].c_str();
              query.mediumId = kMediumId;
              query.show = 1;
              query.editBar.bold = 1;
              query.editBar.underline = 1;
              query.editBar.textColour = 1;
              query.editBar.backColour = 1;
              query.editBar.pictures = 1;
              query.editBar.pictureAllowance = 1;
              query.editBar.lock = -1;
              toTalk(host, sdk::TalkCode::openMessageWindow, &query);
          }}},
        {"im",  // im CONN WINDOW SENDER TEXT
         {5,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::MessageApiImItem item{.connectionId = number(step[1]),
                                         .windowName = step[2].c_str(),
                                         .text = step[4].c_str(),
                                         .textLength = static_cast<std::int32_t>(step[4].size()),
                                         .mediumId = kMediumId,
                                         .sender = step[3].c_str()};
              toTalk(host, sdk::TalkCode::incomingMessage, &item);
          }}},
        {"im-markup",  // im-markup CONN WINDOW SENDER MARKUP: a line already in markup (prepared)
         {5,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::MessageApiImItem item{.connectionId = number(step[1]),
                                         .windowName = step[2].c_str(),
                                         .text = step[4].c_str(),
                                         .textLength = static_cast<std::int32_t>(step[4].size()),
                                         .mediumId = kMediumId,
                                         .prepared = 1,
                                         .sender = step[3].c_str()};
              toTalk(host, sdk::TalkCode::incomingMessage, &item);
          }}},
        {"im-file",  // im-file CONN WINDOW SENDER FILE: a message of the file's bytes, pictures and all
         {5,
          [](HWND host, const std::vector<std::string>& step) {
              const std::string bytes = fileBytes(step[4]);
              sdk::MessageApiImItem item{.connectionId = number(step[1]),
                                         .windowName = step[2].c_str(),
                                         .text = bytes.c_str(),
                                         .textLength = static_cast<std::int32_t>(bytes.size()),
                                         .mediumId = kMediumId,
                                         .sender = step[3].c_str()};
              toTalk(host, sdk::TalkCode::incomingMessage, &item);
          }}},
        {"status",  // status CONN WINDOW CONTROL VALUE
         {5,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::StatusIconRequest status{.connectionId = number(step[1]),
                                            .mediumId = kMediumId,
                                            .windowName = step[2].c_str(),
                                            .controlName = step[3].c_str(),
                                            .value = step[4].c_str()};
              toTalk(host, sdk::TalkCode::statusIcons, &status);
          }}},
        {"lock",  // lock CONN WINDOW 1|0|-1
         {4,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::EditBarRequest bar{.window = address(step)};
              bar.editBar.bold = 1;
              bar.editBar.underline = 1;
              bar.editBar.textColour = 1;
              bar.editBar.backColour = 1;
              bar.editBar.lock = number(step[3]);
              toTalk(host, sdk::TalkCode::editBar, &bar);
          }}},
        {"send-into",  // send-into MEDIUM CONN CONTACT TEXT
         {5,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::SendIntoWindowRequest send{.mediumName = step[1].c_str(),
                                              .connectionId = number(step[2]),
                                              .contactName = step[3].c_str(),
                                              .text = step[4].c_str()};
              toTalk(host, sdk::TalkCode::sendIntoWindow, &send);
          }}},
        {"icon",  // icon CONN WINDOW FILE: the contact's buddy icon, read from FILE
         {4,
          [](HWND host, const std::vector<std::string>& step) {
              const std::string picture = fileBytes(step[3]);
              sdk::BuddyIconRecord icon{.window = address(step),
                                        .data = picture.data(),
                                        .size = static_cast<std::int32_t>(picture.size()),
                                        .checksum = -1};
              toTalk(host, sdk::TalkCode::buddyIcon, &icon);
          }}},
        {"camera",  // camera CONN opened|paused|stopped|closed USER: a state of USER's camera
         {4,
          [](HWND host, const std::vector<std::string>& step) {
              static const std::map<std::string, sdk::RemoteFrameStatus> kStates{
                  {"opened", sdk::RemoteFrameStatus::opened},
                  {"paused", sdk::RemoteFrameStatus::paused},
                  {"stopped", sdk::RemoteFrameStatus::stopped},
                  {"closed", sdk::RemoteFrameStatus::closed}};
              const auto state = kStates.find(step[2]);
              if (state == kStates.end()) {
                  journal("medium:malformed camera " + step[2]);
                  return;
              }
              sdk::RemoteFrame frame{.connectionId = number(step[1]),
                                     .mediumId = kMediumId,
                                     .userName = step[3].c_str(),
                                     .status = state->second};
              toTalk(host, sdk::TalkCode::webcamRemoteFrame, &frame);
          }}},
        {"frame",  // frame CONN STATE: asks for a frame of the own camera (2 opens a session)
         {3,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::FrameRequest request{.quality = 10,
                                        .state = static_cast<sdk::FrameState>(number(step[2])),
                                        .connectionId = number(step[1])};
              toTalk(host, sdk::TalkCode::webcamFrameRequest, &request);
              journal("medium:frame " + std::to_string(static_cast<int>(request.state)) + " " +
                      std::to_string(request.size));
              keepFrame(request);
              if (request.data != nullptr) {
                  toTalk(host, sdk::TalkCode::webcamFrameRelease, &request);
              }
          }}},
        {"alias",  // alias COMMAND REPLACEMENT: an edit alias that replaces its lines ("-" keeps them)
         {3,
          [](HWND host, const std::vector<std::string>& step) {
              // The alias lives as long as the plug-in; its replacement is handed back at "edit_aliasFree".
              auto* alias = keepForever(std::make_unique<std::pair<std::string, std::string>>(step[1], step[2]));
              sdk::EditAliasRegistration registration{
                  .command = alias->first.c_str(), .callback = onEditAlias, .context = alias};
              const std::intptr_t answer = toTalkRaw(host, sdk::TalkCode::addEditAlias, &registration);
              journal("medium:answer 72 " + std::to_string(answer) +
                      " id=" + std::to_string(registration.aliasId));
              aliasIds()[step[1]] = registration.aliasId;
          }}},
        {"unalias",  // unalias COMMAND: removes the edit alias of that command (73)
         {2,
          [](HWND host, const std::vector<std::string>& step) {
              const auto found = aliasIds().find(step[1]);
              sdk::EditAliasRegistration registration{.aliasId = found != aliasIds().end() ? found->second : -1};
              toTalk(host, sdk::TalkCode::removeEditAlias, &registration);
          }}},
        {"keyalias",  // keyalias MODIFIERS KEY TEXT: a keyboard alias (75) that inserts TEXT
         {4,
          [](HWND host, const std::vector<std::string>& step) {
              const KeyPress keys = modifiersOf(step[1]);
              auto* insertion = keepForever(std::make_unique<std::string>(step[3]));
              sdk::KeyboardAliasRegistration registration{.alt = keys.alt ? 1 : 0,
                                                          .ctrl = keys.ctrl ? 1 : 0,
                                                          .shift = keys.shift ? 1 : 0,
                                                          .key = static_cast<unsigned char>(step[2][0]),
                                                          .callback = onKeyboardAlias,
                                                          .context = insertion};
              const std::intptr_t answer = toTalkRaw(host, sdk::TalkCode::addKeyboardAlias, &registration);
              journal("medium:answer 75 " + std::to_string(answer) +
                      " id=" + std::to_string(registration.aliasId));
              aliasIds()[step[2]] = registration.aliasId;
          }}},
        {"unkeyalias",  // unkeyalias KEY: removes the keyboard alias of that key (76)
         {2,
          [](HWND host, const std::vector<std::string>& step) {
              const auto found = aliasIds().find(step[1]);
              sdk::KeyboardAliasRegistration registration{.aliasId = found != aliasIds().end() ? found->second : -1};
              toTalk(host, sdk::TalkCode::removeKeyboardAlias, &registration);
          }}},
        {"press",  // press MODIFIERS KEY TITLE: KEY goes down in the edit box of the window TITLE
         {4,
          [](HWND, const std::vector<std::string>& step) {
              KeyPress press = modifiersOf(step[1]);
              press.target = editBoxOf(step[3]);
              // A letter's virtual key is its capital.
              press.key = static_cast<UINT>(std::toupper(static_cast<unsigned char>(step[2][0])));
              if (press.target == nullptr || presserWindow == nullptr) {
                  journal("medium:no edit box " + step[3]);
                  return;
              }
              ::SendMessageA(presserWindow, kPressMessage, 0, reinterpret_cast<LPARAM>(&press));
          }}},
        {"value",  // value NAME MEDIUM: a value query (202) without a window
         {3,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::ValueQuery query{.name = step[1].c_str(), .mediumName = step[2].c_str()};
              toTalk(host, sdk::TalkCode::valueQuery, &query);
          }}},
        {"ask",  // ask CODE: a request without a block, such as 65 or 74
         {2,
          [](HWND host, const std::vector<std::string>& step) {
              toTalk(host, static_cast<sdk::TalkCode>(number(step[1])), nullptr);
          }}},
        {"viewer",  // viewer CONN add|remove NAME: a viewer of the own camera joins or leaves
         {4,
          [](HWND host, const std::vector<std::string>& step) {
              sdk::WebcamViewer viewer{.connectionId = number(step[1]), .name = step[3].c_str()};
              toTalk(host, step[2] == "add" ? sdk::TalkCode::webcamAddViewer : sdk::TalkCode::webcamRemoveViewer,
                     &viewer);
          }}},
        {"picture",  // picture CONN USER FILE: a frame of USER's camera, the JPEG read from FILE
         {4,
          [](HWND host, const std::vector<std::string>& step) {
              const std::string picture = fileBytes(step[3]);
              sdk::RemoteFrame frame{.connectionId = number(step[1]),
                                     .mediumId = kMediumId,
                                     .userName = step[2].c_str(),
                                     .status = sdk::RemoteFrameStatus::picture,
                                     .size = static_cast<std::int32_t>(picture.size()),
                                     .data = reinterpret_cast<const std::uint8_t*>(picture.data())};
              toTalk(host, sdk::TalkCode::webcamRemoteFrame, &frame);
          }}},
        {"hear",  // hear EVENT: journals "medium:event EVENT DATA" each time the host raises EVENT
         {2,
          [](HWND, const std::vector<std::string>& step) {
              if (!hostEvents.present()) {
                  journal("medium:unheard " + step[1]);
                  return;
              }
              heardEvents.push_back(step[1]);
              hostEvents.subscribe(heardEvents.back().c_str(), onEvent, nullptr);
          }}},
        {"listen",  // listen: a broadcast listener (81) that journals every line it is told of
         {1,
          [](HWND host, const std::vector<std::string>&) {
              sdk::BroadcastListenerRequest listener{.callback = onBroadcast};
              toTalk(host, sdk::TalkCode::addBroadcastListener, &listener);
          }}},
        {"mass",  // mass CONN NAME,NAME,...: the multiple-recipients window for those contacts
         {3,
          [](HWND host, const std::vector<std::string>& step) {
              std::vector<std::string> names;
              std::stringstream list(step[2]);
              for (std::string name; std::getline(list, name, ',');) {
                  names.push_back(name);
              }
              std::vector<sdk::RecipientRecord> records(names.size());
              std::vector<sdk::ChainLink> links(names.size());
              for (std::size_t i = 0; i < names.size(); ++i) {
                  records[i] = {.connectionId = number(step[1]),
                                .displayName = names[i].c_str(),
                                .windowName = names[i].c_str(),
                                .mediumId = kMediumId};
                  links[i].value = &records[i];
                  links[i].next = i + 1 < names.size() ? &links[i + 1] : nullptr;
              }
              sdk::MultipleRecipientsRequest request{.recipients = links.empty() ? nullptr : links.data()};
              toTalk(host, sdk::TalkCode::openMultipleRecipients, &request);
          }}},
        {"drop",  // drop FILE TITLE: the file dropped on the window of that title
         {3,
          [](HWND, const std::vector<std::string>& step) {
              TitleSearch search{step[2]};
              ::EnumWindows(findTitled, reinterpret_cast<LPARAM>(&search));
              HWND target = search.found;
              if (target == nullptr) {
                  journal("medium:no window " + step[2]);
                  return;
              }
              // The block a drop hands over: DROPFILES, then the path and an empty one.
              const std::size_t size = sizeof(DROPFILES) + step[1].size() + 2;
              HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
              auto* files = static_cast<DROPFILES*>(::GlobalLock(memory));
              files->pFiles = sizeof(DROPFILES);
              std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), step[1].c_str(),
                          step[1].size());
              ::GlobalUnlock(memory);
              if (::PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0) == 0) {
                  ::GlobalFree(memory);
              }
          }}},
        {"gdi",  // gdi TEXT: journals "medium:gdi TEXT N", N the GDI objects the process holds
         {2,
          [](HWND, const std::vector<std::string>& step) {
              journal("medium:gdi " + step[1] + " " + std::to_string(liveGdiObjects()));
          }}},
        {"mark",  // mark TEXT: the script so far has been played
         {2, [](HWND, const std::vector<std::string>& step) { journal("medium:" + step[1]); }}},
    };
    return table;
}

}  // namespace

std::vector<std::string> splitStep(const std::string& line, std::size_t fields) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size() && words.size() + 1 < fields) {
        const std::size_t end = line.find(' ', at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? line.size() : end + 1;
    }
    if (at < line.size()) {
        words.push_back(line.substr(at));
    }
    return words;
}

void pressOnThisThread(const KeyPress& press) {
    BYTE saved[256]{};
    ::GetKeyboardState(saved);
    BYTE held[256]{};
    std::copy(std::begin(saved), std::end(saved), std::begin(held));
    const auto hold = [&held](std::initializer_list<int> keys, bool down) {
        for (const int key : keys) {
            held[key] = down ? 0x80 : 0;
        }
    };
    hold({VK_CONTROL, VK_LCONTROL}, press.ctrl);
    hold({VK_MENU, VK_LMENU}, press.alt);
    hold({VK_SHIFT, VK_LSHIFT}, press.shift);
    ::SetKeyboardState(held);
    ::SendMessageA(press.target, WM_KEYDOWN, press.key, 1);
    ::SendMessageA(press.target, WM_KEYUP, press.key, static_cast<LPARAM>(0xC0000001));
    ::SetKeyboardState(saved);
}

void takeEvents(const void* table) {
    hostEvents.take(static_cast<const sdk::EventsTable*>(table));
}

void playScript(HWND hostWindow, HWND presser, const std::string& path,
                const std::function<bool(int)>& waitForRequest) {
    presserWindow = presser;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string verb = line.substr(0, line.find(' '));
        if (verb == "after") {  // after TEXT: until a line of the journal holds TEXT
            if (!journalHolds(line.substr(line.find(' ') + 1))) {
                journal("medium:timeout " + line);
                return;
            }
            continue;
        }
        if (verb == "wait") {  // wait CODE: until talk has sent that request to the medium
            const auto words = splitStep(line, 2);
            if (words.size() < 2 || !waitForRequest(number(words[1]))) {
                journal("medium:timeout " + line);
                return;
            }
            continue;
        }
        const auto step = steps().find(verb);
        if (step == steps().end()) {
            journal("medium:unknown " + line);
            continue;
        }
        const auto words = splitStep(line, step->second.fields);
        if (words.size() != step->second.fields) {
            journal("medium:malformed " + line);
            continue;
        }
        step->second.play(hostWindow, words);
    }
}

}  // namespace test_medium
