#include "irc/dialogs/channel_list/channel_list_dialog.h"

#include "base/ascii.h"
#include "irc/dialogs/channel_list/channel_list_ids.h"
#include "irc/dialogs/channel_list/channel_list_rules.h"
#include "irc/dialogs/channel_list/list_file_reader.h"
#include "irc/engine/commands/intake.h"
#include "irc/engine/engine.h"

#include <commctrl.h>

#include <cstdio>
#include <memory>

namespace irc::dialogs {
namespace {

/// Posted by the engine thread when the feed has rows or the list's end.
constexpr UINT kFeedWaiting = WM_APP + 1;
/// Posted by the reader thread when it has rows or has finished.
constexpr UINT kReaderWaiting = WM_APP + 2;

constexpr std::size_t kLongestField = 1023;

constexpr const char* kAborting = "Aborting list...";

/// The connections a list can come from: connected and registered, with the name the server gave.
struct ServerChoice {
    int connectionId = 0;
    std::string name;
    int kind = 0;
};

std::vector<ServerChoice> listServers(EngineState& state) {
    std::vector<ServerChoice> servers;
    // In the engine's list order, newest first: the connection opened last is the one chosen.
    for (const auto& connection : state.connections.all()) {
        const Connection& c = *connection;
        if (c.state == LinkState::Connected && c.registered) {
            servers.push_back(ServerChoice{c.id, c.serverName.value_or(c.host), c.serverKind});
        }
    }
    return servers;
}

void fillServerCombo(HWND combo, const std::vector<ServerChoice>& servers) {
    for (const ServerChoice& server : servers) {
        const LRESULT at =
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(server.name.c_str()));
        SendMessageA(combo, CB_SETITEMDATA, at, server.connectionId);
    }
}

std::optional<int> selectedConnection(HWND combo) {
    const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR) {
        return std::nullopt;
    }
    return static_cast<int>(SendMessageA(combo, CB_GETITEMDATA, at, 0));
}

/// Joins the channel on the connection, as if typed in its console; false when it has gone.
bool joinOn(Engine& engine, int connectionId, const std::string& channel) {
    return engine.withState([&](EngineState& state) {
        if (state.connections.find(connectionId) == nullptr) {
            return false;
        }
        processEngineInput(state, connectionId, "Console", "/JOIN " + channel);
        return true;
    });
}

std::string joiningText(const std::string& channel) {
    return "Joining channel " + channel + ".";
}

/// "Which server?": the channel of a list read from a file, and the connection to join it on.
class WhichServerDialog final : public ModelessDialog {
public:
    WhichServerDialog(const DialogEnvironment& environment, Engine& engine, std::string channel,
                      std::function<void(const std::string&)> joined)
        : ModelessDialog(environment),
          engine_(engine),
          channel_(std::move(channel)),
          joined_(std::move(joined)) {}

    bool open(HWND around) {
        if (!create(IRC_IDD_WHICH_SERVER, nullptr)) {
            return false;
        }
        centreAndShow(around);
        SetFocus(item(IRC_IDC_WS_CHANNEL));
        return true;
    }

private:
    bool onInit() override {
        setItemText(IRC_IDC_WS_CHANNEL, channel_.empty() ? "Error: no channel selected." : channel_);
        fillServerCombo(item(IRC_IDC_WS_SERVER), engine_.withState(listServers));
        return false;
    }

    bool onCommand(int control, int notification) override {
        if (control != IDOK) {
            return ModelessDialog::onCommand(control, notification);
        }
        const std::optional<int> connection = selectedConnection(item(IRC_IDC_WS_SERVER));
        const std::string channel = itemText(IRC_IDC_WS_CHANNEL, kLongestField);
        if (!connection) {
            tell("Please choose a server!", "Error");
        } else if (channel.empty()) {
            tell("Please choose a channel!", "Error");
        } else if (!joinOn(engine_, *connection, channel)) {
            tell("Invalid server selection!", "Error");
        } else {
            joined_(channel);
            close();
        }
        return true;
    }

    Engine& engine_;
    std::string channel_;
    std::function<void(const std::string&)> joined_;
};

}  // namespace

class ChannelListDialog final : public ModelessDialog {
public:
    ChannelListDialog(const DialogEnvironment& environment, ChannelListWindow& owner)
        : ModelessDialog(environment), owner_(owner), engine_(owner.engine_) {}

    bool open() {
        if (!create(IRC_IDD_CHANNEL_LIST, nullptr)) {
            return false;
        }
        centreAndShow(nullptr);
        return true;
    }

    void setStatus(const std::string& text) { setItemText(IRC_IDC_CL_STATUS, text); }

private:
    /// Where the rows on show came from.
    enum class Mode { Idle, Fetching, Aborting, Reading };
    enum class Source { None, Server, File };

    HWND channels() const { return item(IRC_IDC_CL_CHANNELS); }

    bool onInit() override {
        owner_.target_.store(window());
        const HWND list = channels();
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
        const std::pair<const char*, int> columns[] = {
            {"Channel Name", 100}, {"Num. of Users", 79}, {"Topic", 299}};
        for (int i = 0; i < 3; ++i) {
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<char*>(columns[i].first);
            column.cx = columns[i].second;
            ListView_InsertColumn(list, i, &column);
        }
        setItemText(IRC_IDC_CL_MINIMUM, "0");
        setItemText(IRC_IDC_CL_MAXIMUM, "9999");
        const auto [servers, files] = engine_.withState([&](EngineState& state) {
            state.channelList.attach(&owner_);
            return std::make_pair(listServers(state), state.book.listFiles.all());
        });
        fillServerCombo(item(IRC_IDC_CL_SERVER), servers);
        for (const std::string& file : files) {
            SendMessageA(item(IRC_IDC_CL_FILE), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
        }
        if (!servers.empty()) {
            SendMessageA(item(IRC_IDC_CL_SERVER), CB_SETCURSEL, 0, 0);
        }
        serverChosen();
        return true;
    }

    void onDestroy() override {
        owner_.target_.store(nullptr);
        stopReader();
        engine_.withState([](EngineState& state) { state.channelList.attach(nullptr); });
    }

    std::optional<ServerChoice> chosenServer() const {
        const std::optional<int> id = selectedConnection(item(IRC_IDC_CL_SERVER));
        if (!id) {
            return std::nullopt;
        }
        return engine_.withState([&](EngineState& state) -> std::optional<ServerChoice> {
            for (const ServerChoice& server : listServers(state)) {
                if (server.connectionId == *id) {
                    return server;
                }
            }
            return std::nullopt;
        });
    }

    void serverChosen() {
        const std::optional<ServerChoice> server = chosenServer();
        const bool filtering = server && server->kind == kWatchServerKind;
        for (const int control :
             {IRC_IDC_CL_NOT_MATCH, IRC_IDC_CL_CREATED_AFTER, IRC_IDC_CL_CREATED_BEFORE,
              IRC_IDC_CL_TOPIC_OLDER, IRC_IDC_CL_TOPIC_NOT_OLDER, IRC_IDC_CL_SERVER_FILTERING}) {
            EnableWindow(item(control), filtering ? TRUE : FALSE);
        }
        if (server) {
            setItemText(IRC_IDC_CL_FILE, defaultListFileName(server->name));
        }
    }

    ListFilterFields filterFields() const {
        return ListFilterFields{.minimumUsers = itemText(IRC_IDC_CL_MINIMUM, kLongestField),
                                .maximumUsers = itemText(IRC_IDC_CL_MAXIMUM, kLongestField),
                                .match = itemText(IRC_IDC_CL_MATCH, kLongestField),
                                .notMatch = itemText(IRC_IDC_CL_NOT_MATCH, kLongestField),
                                .createdAfter = itemText(IRC_IDC_CL_CREATED_AFTER, kLongestField),
                                .createdBefore = itemText(IRC_IDC_CL_CREATED_BEFORE, kLongestField),
                                .topicOlder = itemText(IRC_IDC_CL_TOPIC_OLDER, kLongestField),
                                .topicNotOlder = itemText(IRC_IDC_CL_TOPIC_NOT_OLDER, kLongestField)};
    }

    std::string filePath(const std::string& name) const {
        return listFilePath(owner_.userDirectory_(), name);
    }

    /// The server and file controls, the read button and, while a file is read, "Get List!" and
    /// "Close" too.
    void enableControls(bool enable, bool reading) {
        for (const int control :
             {IRC_IDC_CL_SERVER, IRC_IDC_CL_FILE, IRC_IDC_CL_DELETE_FILE, IRC_IDC_CL_READ}) {
            EnableWindow(item(control), enable ? TRUE : FALSE);
        }
        if (reading || enable) {
            EnableWindow(item(IRC_IDC_CL_GET), enable ? TRUE : FALSE);
            EnableWindow(item(IDOK), enable ? TRUE : FALSE);
        }
    }

    void clearRows() {
        rows_.clear();
        ListView_SetItemCountEx(channels(), 0, 0);
    }

    void appendRows(std::vector<ChannelListRow>&& rows) {
        if (rows.empty()) {
            return;
        }
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        ListView_SetItemCountEx(channels(), static_cast<int>(rows_.size()),
                                LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    }

    void showCount() {
        const int count = static_cast<int>(rows_.size());
        SetWindowTextA(window(), source_ == Source::File
                                     ? fileCaption(listServer_, count).c_str()
                                     : fetchedCaption(listServer_, listConnection_, count).c_str());
    }

    void rememberFile(const std::string& name) {
        const HWND files = item(IRC_IDC_CL_FILE);
        if (SendMessageA(files, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(name.c_str())) == CB_ERR) {
            const LRESULT at = SendMessageA(files, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            SendMessageA(files, CB_SETCURSEL, at, 0);
        }
    }

    // "Get List!": starts a list, or asks the server to stop the running one.
    void getList() {
        if (mode_ == Mode::Aborting || mode_ == Mode::Reading) {
            return;
        }
        if (mode_ == Mode::Fetching) {
            const bool there = engine_.withState([&](EngineState& state) {
                Connection* connection = state.connections.find(listConnection_);
                if (connection == nullptr) {
                    return false;
                }
                if (connection->serverKind == kWatchServerKind) {
                    state.sendServer(*connection, "LIST\n");
                }
                return true;
            });
            if (there) {
                mode_ = Mode::Aborting;
                setStatus(kAborting);
            } else {
                // The connection went before the list's end: nothing more will come.
                engine_.withState([](EngineState& state) { state.channelList.abandon(); });
                listEnded("");
            }
            return;
        }
        const std::string fileName = itemText(IRC_IDC_CL_FILE, kLongestField);
        if (SendMessageA(item(IRC_IDC_CL_SERVER), CB_GETCURSEL, 0, 0) == CB_ERR) {
            tell("Please select a server!", "Error");
            return;
        }
        if (fileName.empty()) {
            tell("Please choose a filename!", "Error");
            return;
        }
        const std::optional<ServerChoice> server = chosenServer();
        if (!server) {
            tell("Invalid server selection; please try again.", "Error");
            return;
        }
        clearRows();
        setStatus("Getting list from server...");
        const ListFilterFields fields = filterFields();
        const bool started = engine_.withState([&](EngineState& state) {
            Connection* connection = state.connections.find(server->connectionId);
            if (connection == nullptr) {
                return false;
            }
            const bool engineSide = engineFilters(connection->serverKind);
            state.channelList.begin(connection->id, engineSide ? channelFilter(fields) : ChannelFilter{},
                                    filePath(fileName), server->name);
            state.sendServer(*connection, engineSide ? std::string("LIST\n") : serverListLine(fields));
            state.book.listFiles.add(fileName);
            return true;
        });
        if (!started) {
            tell("Invalid server selection; please try again.", "Error");
            return;
        }
        mode_ = Mode::Fetching;
        source_ = Source::Server;
        listConnection_ = server->connectionId;
        listServer_ = server->name;
        showCount();
        enableControls(false, false);
        if (server->kind == kWatchServerKind) {
            setItemText(IRC_IDC_CL_GET, "Stop list");
        }
        rememberFile(fileName);
    }

    void feedWaiting() {
        ChannelListFeed::Batch batch =
            engine_.withState([](EngineState& state) { return state.channelList.take(); });
        if (source_ != Source::Server || (mode_ != Mode::Fetching && mode_ != Mode::Aborting)) {
            return;
        }
        appendRows(std::move(batch.rows));
        showCount();
        if (batch.endStatus) {
            listEnded(*batch.endStatus);
        }
    }

    void listEnded(const std::string& status) {
        mode_ = Mode::Idle;
        setStatus(status);
        setItemText(IRC_IDC_CL_GET, "Get list!");
        enableControls(true, false);
    }

    // "Read file and apply filter settings".
    void readFile() {
        const std::string fileName = itemText(IRC_IDC_CL_FILE, kLongestField);
        if (fileName.empty()) {
            tell("Invalid filename!", "Error");
            return;
        }
        std::unique_ptr<ListFileReader> reader =
            ListFileReader::start(filePath(fileName), channelFilter(filterFields()),
                                  [window = window()] { PostMessageA(window, kReaderWaiting, 0, 0); });
        if (!reader) {
            tell("Couldn't open file!", "Error");
            return;
        }
        reader_ = std::move(reader);
        mode_ = Mode::Reading;
        source_ = Source::File;
        listConnection_ = 0;
        listServer_ = reader_->serverName();
        clearRows();
        showCount();
        enableControls(false, true);
    }

    void readerWaiting() {
        if (!reader_) {
            return;
        }
        ListFileReader::Batch batch = reader_->take();
        appendRows(std::move(batch.rows));
        showCount();
        if (batch.done) {
            stopReader();
            mode_ = Mode::Idle;
            enableControls(true, true);
        }
    }

    void stopReader() { reader_.reset(); }

    void deleteFile() {
        const HWND files = item(IRC_IDC_CL_FILE);
        const LRESULT at = SendMessageA(files, CB_GETCURSEL, 0, 0);
        if (at == CB_ERR) {
            return;
        }
        std::string name(static_cast<std::size_t>(SendMessageA(files, CB_GETLBTEXTLEN, at, 0)), '\0');
        SendMessageA(files, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(name.data()));
        SendMessageA(files, CB_DELETESTRING, at, 0);
        SendMessageA(files, CB_SETCURSEL, 0, 0);
        engine_.withState([&](EngineState& state) { state.book.listFiles.remove(name); });
        std::remove(filePath(name).c_str());
    }

    void joinRow(int row) {
        if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
            return;
        }
        const std::string channel = rows_[static_cast<std::size_t>(row)].channel;
        if (source_ == Source::Server) {
            if (joinOn(engine_, listConnection_, channel)) {
                setStatus(joiningText(channel));
            } else {
                tell("Invalid server selection or server no longer connected; please refresh your /LIST.",
                     "Error");
            }
            return;
        }
        if (source_ != Source::File) {
            return;
        }
        const std::vector<ServerChoice> servers = engine_.withState(listServers);
        if (servers.empty()) {
            tell("Couldn't guess the active server: you are not connected to any server.", "Error");
        } else if (servers.size() == 1) {
            if (joinOn(engine_, servers.front().connectionId, channel)) {
                setStatus(joiningText(channel));
            }
        } else {
            owner_.openWhichServer(window(), channel);
        }
    }

    std::optional<INT_PTR> onMessage(UINT message, WPARAM, LPARAM lParam) override {
        switch (message) {
            case kFeedWaiting:
                feedWaiting();
                return 0;
            case kReaderWaiting:
                readerWaiting();
                return 0;
            case WM_NOTIFY:
                return onNotify(*reinterpret_cast<NMHDR*>(lParam));
            default:
                return std::nullopt;
        }
    }

    std::optional<INT_PTR> onNotify(NMHDR& header) {
        if (header.idFrom != IRC_IDC_CL_CHANNELS) {
            return std::nullopt;
        }
        if (header.code == LVN_GETDISPINFOA) {
            LVITEMA& cell = reinterpret_cast<NMLVDISPINFOA&>(header).item;
            if ((cell.mask & LVIF_TEXT) != 0 && cell.iItem >= 0 &&
                static_cast<std::size_t>(cell.iItem) < rows_.size()) {
                const ChannelListRow& row = rows_[static_cast<std::size_t>(cell.iItem)];
                std::string text = cell.iSubItem == 0   ? row.channel
                                   : cell.iSubItem == 1 ? std::to_string(row.users)
                                                        : row.topic;
                if (cell.cchTextMax > 0) {
                    text.resize(
                        std::min<std::size_t>(text.size(), static_cast<std::size_t>(cell.cchTextMax - 1)));
                    std::copy(text.begin(), text.end(), cell.pszText);
                    cell.pszText[text.size()] = '\0';
                }
            }
            return 0;
        }
        if (header.code == static_cast<UINT>(NM_DBLCLK)) {
            joinRow(reinterpret_cast<NMITEMACTIVATE&>(header).iItem);
            return 0;
        }
        return std::nullopt;
    }

    bool onCommand(int control, int notification) override {
        switch (control) {
            case IRC_IDC_CL_SERVER:
                if (notification == CBN_SELCHANGE) {
                    serverChosen();
                }
                return true;
            case IRC_IDC_CL_GET:
                getList();
                return true;
            case IRC_IDC_CL_READ:
                readFile();
                return true;
            case IRC_IDC_CL_DELETE_FILE:
                if (IsWindowEnabled(item(IRC_IDC_CL_FILE))) {
                    deleteFile();
                }
                return true;
            case IRC_IDC_CL_HELP:
                owner_.help_.open(nullptr, window());
                return true;
            case IDOK:
                if (mode_ == Mode::Aborting) {
                    engine_.withState([](EngineState& state) { state.channelList.abandon(); });
                    close();
                } else if (mode_ == Mode::Idle) {
                    close();
                }
                return true;
            case IDCANCEL:
                if (mode_ == Mode::Idle) {
                    close();
                }
                return true;
            default:
                return false;
        }
    }

    ChannelListWindow& owner_;
    Engine& engine_;
    Mode mode_ = Mode::Idle;
    Source source_ = Source::None;
    int listConnection_ = 0;
    std::string listServer_;
    std::vector<ChannelListRow> rows_;
    std::unique_ptr<ListFileReader> reader_;
};

ChannelListWindow::ChannelListWindow(const DialogEnvironment& environment, Engine& engine,
                                     std::function<std::string()> userDirectory)
    : environment_(environment),
      engine_(engine),
      userDirectory_(std::move(userDirectory)),
      help_(environment, IRC_IDD_LIST_HELP) {}

ChannelListWindow::~ChannelListWindow() {
    close();
}

void ChannelListWindow::open() {
    if (slot_ != nullptr) {
        return;
    }
    auto* dialog = new ChannelListDialog(environment_, *this);
    slot_ = dialog;
    dialog->onEnd = [this] { slot_ = nullptr; };
    if (!dialog->open() && dialog->window() == nullptr) {
        slot_ = nullptr;
        delete dialog;
    }
}

HWND ChannelListWindow::window() const {
    return slot_ ? slot_->window() : nullptr;
}

HWND ChannelListWindow::whichServerWindow() const {
    return whichServer_ ? whichServer_->window() : nullptr;
}

void ChannelListWindow::close() {
    help_.close();
    if (whichServer_ != nullptr) {
        whichServer_->close();
    }
    if (slot_ != nullptr) {
        slot_->close();
    }
}

void ChannelListWindow::channelListWaiting() {
    if (const HWND window = target_.load()) {
        PostMessageA(window, kFeedWaiting, 0, 0);
    }
}

void ChannelListWindow::openWhichServer(HWND around, std::string channel) {
    if (whichServer_ != nullptr) {
        return;
    }
    auto* dialog =
        new WhichServerDialog(environment_, engine_, std::move(channel), [this](const std::string& joined) {
            if (auto* list = static_cast<ChannelListDialog*>(slot_)) {
                list->setStatus(joiningText(joined));
            }
        });
    whichServer_ = dialog;
    dialog->onEnd = [this] { whichServer_ = nullptr; };
    if (!dialog->open(around) && dialog->window() == nullptr) {
        whichServer_ = nullptr;
        delete dialog;
    }
}

}  // namespace irc::dialogs
