#include "tests/support/test_medium/script_player.h"

#include "tests/host/plugins/journal.h"

#include "sdk/chain_link.h"
#include "sdk/host_request.h"
#include "sdk/message_api.h"
#include "sdk/webcam_records.h"
#include "sdk/window_messages.h"

#include <shlobj.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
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
    auto* request = static_cast<sdk::EditAliasRequest*>(record);
    journal("medium:alias " + alias->first + " " + plugins::text(request->text));
    if (alias->second != "-") {
        request->text = alias->second.c_str();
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

/// One kind of step: how many fields it has (the verb included) and the request it sends.
struct Step {
    std::size_t fields;
    std::function<void(HWND, const std::vector<std::string>&)> play;
};

sdk::WindowAddress address(const std::vector<std::string>& step) {
    return {.connectionId = number(step[1]), .mediumId = kMediumId, .windowName = step[2].c_str()};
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
        {"im-file",  // im-file CONN WINDOW SENDER FILE: a message of the file's bytes, pictures and all
         {5,
          [](HWND host, const std::vector<std::string>& step) {
              std::ifstream file(step[4], std::ios::binary);
              const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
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
              std::ifstream file(step[3], std::ios::binary);
              const std::string picture{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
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
              if (request.data != nullptr) {
                  toTalk(host, sdk::TalkCode::webcamFrameRelease, &request);
              }
          }}},
        {"alias",  // alias COMMAND REPLACEMENT: an edit alias that replaces its lines ("-" keeps them)
         {3,
          [](HWND host, const std::vector<std::string>& step) {
              // The alias lives as long as the plug-in; its replacement is handed back at "edit_aliasFree".
              static std::vector<std::unique_ptr<std::pair<std::string, std::string>>> aliases;
              aliases.push_back(std::make_unique<std::pair<std::string, std::string>>(step[1], step[2]));
              sdk::EditAliasRegistration registration{.command = aliases.back()->first.c_str(),
                                                      .callback = onEditAlias,
                                                      .context = aliases.back().get()};
              sdk::HostRequest frame = sdk::makeHostRequest(
                  sdk::Component::talk, static_cast<std::int32_t>(sdk::TalkCode::addEditAlias),
                  sdk::kHostInstance);
              const LRESULT answer =
                  ::SendMessageA(host, static_cast<UINT>(sdk::HostMessage::componentRequest),
                                 reinterpret_cast<WPARAM>(&frame), reinterpret_cast<LPARAM>(&registration));
              journal("medium:answer 72 " + std::to_string(answer) +
                      " id=" + std::to_string(registration.aliasId));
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
              HWND target = ::FindWindowA(nullptr, step[2].c_str());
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

void playScript(HWND hostWindow, const std::string& path, const std::function<bool(int)>& waitForRequest) {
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
