#pragma once
/// A channel's members as the host's list control shows them: the nick list's items and menus, the
/// operator counters, the list's scrolling, and the edit box's completion words.

#include <array>
#include <functional>
#include <memory>

#include "richtext/control/display_control.h"
#include "richtext/control/edit_control.h"
#include "sdk/list_protocol.h"
#include "talk/core/window/nick_list.h"
#include "talk/core/window/skin_window.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

class MemberList : public NickListView {
public:
    /// `owner` is the window the host's items name; the controls may be absent.
    MemberList(WindowHost& host, SkinWindow& skin, const void* owner,
               std::function<richtext::DisplayControl*()> display,
               std::function<richtext::EditControl*()> edit);
    MemberList(const MemberList&) = delete;
    MemberList& operator=(const MemberList&) = delete;

    NickList& list() { return list_; }
    /// Scrolls the host's list (the nick list's scroll buttons and bar).
    void scroll(sdk::ScrollOperation operation, std::intptr_t value);
    /// Writes the counters that changed since they were last shown (once per paint).
    void showCounters();

    // NickListView
    int addItem(const NickItem& item) override;
    void removeItem(int itemId) override;
    void updateMenu(int itemId, const NickMenu& menu) override;
    void clear() override;
    void setCounters(int operators, int nonOperators) override;
    void addCompletionWord(const std::string& nick) override;
    void removeCompletionWord(const std::string& nick) override;

private:
    void request(sdk::ListOperation operation, std::intptr_t argument);

    WindowHost& host_;
    SkinWindow& skin_;
    const void* owner_;
    std::function<richtext::DisplayControl*()> display_;
    std::function<richtext::EditControl*()> edit_;
    int listId_;
    /// The member counters as shown and as due: a crowd joining changes them with every member,
    /// and they are written once per paint.
    std::array<int, 2> shown_{-1, -1};
    std::array<int, 2> due_{0, 0};
    NickList list_;
};

}  // namespace talk::window
