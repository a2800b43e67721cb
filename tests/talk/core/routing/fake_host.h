/*
 * Stands in for the window system behind the router: FakeHost makes FakeWindows and hands out one
 * FakeBar, and each notes what it is told in plain fields that tests read. A record built by event
 * goes through the code under test and ends in the records of a window, where texts turns it into
 * short strings. A test can also set whileOpening to run code in the middle of a window's making.
 */
#pragma once
// A recording host and window for router tests: every window keeps the records it was given.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "talk/core/routing/connection_group.h"
#include "talk/core/window/nick_list.h"

namespace talk::testing {

struct FakeNickView : window::NickListView {
    int addItem(const window::NickItem& item) override {
        // Ids count up from 100 and are not used again after removeItem or clear, so an old id
        // cannot hit a newer item.
        items[next] = item;
        return next++;
    }
    void removeItem(int id) override { items.erase(id); }
    void updateMenu(int, const window::NickMenu&) override {}
    void clear() override { items.clear(); }
    void setCounters(int ops, int nonOps) override {
        opnum = ops;
        nonopnum = nonOps;
    }
    void addCompletionWord(const std::string& nick) override { words.push_back(nick); }
    void removeCompletionWord(const std::string& nick) override { std::erase(words, nick); }

    std::map<int, window::NickItem> items;
    std::vector<std::string> words;
    int next = 100;
    int opnum = 0;
    int nonopnum = 0;
};

struct FakeWindow : ChatWindow {
    explicit FakeWindow(WindowType t) : type(t), members(view, [] { return true; }) {}
    void addMessage(RecordPtr record) override { records.push_back(std::move(record)); }
    void kill() override { killed = true; }
    void bringToFront() override { ++raised; }
    void hide() override { hidden = true; }
    void detach() override { detached = true; }
    void setTopic(std::string_view t) override { topic = t; }
    void setChannelMode(std::string_view m) override { mode = m; }
    void setServerText(std::string_view s) override { server = s; }
    void setNickText(std::string_view n) override { nick = n; }
    void refreshTitle() override {}
    void startTimer() override { timer = true; }
    void stopTimer() override { timer = false; }
    void resetByteCounters() override { sent = received = 0; }
    void setBytesSent(int b) override { sent = b; }
    void setBytesReceived(int b) override { received = b; }
    bool soundsOff() const override { return muted; }
    bool emoticonSoundPlayed() const override { return false; }
    bool editFocused() const override { return focused; }
    // Each fake window holds a list, but only a channel shows it; other types answer null.
    window::NickList* nickList() override { return type == WindowType::Channel ? &members : nullptr; }

    // One string per record, code then text, such as 1004:early. A record without text gives
    // (null), which keeps it apart from one with empty text.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& r : records) {
            out.push_back(std::to_string(sdk::of(r->code)) + ":" + r->text.value_or("(null)"));
        }
        return out;
    }

    WindowType type;
    // Keep this above members: fields are built in the order of declaration, and members is handed
    // the view when it is built.
    FakeNickView view;
    window::NickList members;
    std::vector<RecordPtr> records;
    bool killed = false, hidden = false, detached = false, timer = false, muted = false, focused = false;
    int raised = 0, sent = 0, received = 0;
    std::string topic, mode, server, nick;
};

struct FakeBar : ChannelBar {
    int addEntry(ConnectionGroup&, WindowEntry& entry) override {
        live[next] = entry.name;
        return next++;
    }
    void removeItem(int id) override {
        // Counted even for an id that is not live, so a second removal of the same entry can be
        // seen.
        ++removals[id];
        live.erase(id);
    }
    void setText(int id, std::string_view text) override { live[id] = text; }
    void showConnectionState(ConnectionGroup&) override {}
    std::map<int, std::string> live;
    std::map<int, int> removals;
    int next = 1;
};

struct FakeHost : GroupHost {
    std::unique_ptr<ChatWindow> openWindow(ConnectionGroup&, WindowEntry& entry) override {
        auto window = std::make_unique<FakeWindow>(entry.type);
        // The pointer does not own the window, which goes to the caller. It dangles once that
        // window is destroyed, while the number of entries still tells how many were made.
        opened.push_back(window.get());
        // A real window's making waits in window calls, where the host's thread is re-entered.
        if (auto reentry = std::exchange(whileOpening, nullptr)) {
            // The hook was emptied before this call, so a window opened from inside it does not
            // run it again. The entry may be destroyed in here, so it must not be touched
            // afterwards.
            reentry(entry);
        }
        return window;
    }
    ChannelBar& channelBar() override { return bar; }
    int nextEntryNumber() override { return entryNumber++; }
    void fireEvent(std::string_view name) override { events.emplace_back(name); }
    void listResult(std::string_view, std::string_view, int) override {}
    bool returnRecord(int id) override {
        returned.push_back(id);
        return true;
    }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void connectionStateChanged() override {}

    FakeBar bar;
    /// Runs once, inside the next window's making.
    std::function<void(WindowEntry&)> whileOpening;
    std::vector<FakeWindow*> opened;
    std::vector<std::string> events, messages;
    std::vector<int> returned;
    int entryNumber = 0;
};

// Gives null for a missing entry and also for one whose window is not there yet. The cast holds
// only for windows made by FakeHost.
inline FakeWindow* windowOf(WindowEntry* entry) {
    return entry == nullptr ? nullptr : static_cast<FakeWindow*>(entry->window.get());
}

// Arguments left out stay null and the record's field stays unset. For example, a channelMessage
// with "#a", "bob" and "early" sets windowKey, nick and text, and leaves formattedText and mask
// without a value.
inline RecordPtr event(sdk::EventCode code, int connection, const char* key = nullptr,
                       const char* sender = nullptr, const char* text = nullptr,
                       const char* formattedText = nullptr, const char* mask = nullptr) {
    auto r = std::make_unique<MessageRecord>();
    r->code = code;
    r->connection = connection;
    r->windowKey = optionalText(key);
    r->nick = optionalText(sender);
    r->text = optionalText(text);
    r->formattedText = optionalText(formattedText);
    r->mask = optionalText(mask);
    return r;
}

}  // namespace talk::testing
