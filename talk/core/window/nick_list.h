#pragma once
/// The members of a channel as the window's nick list shows them: each under "Ops", "Voice" or
/// "Normal" (while "Nicklist Groups" is on), with the two counters and Tab-completion words.
/// What the host list draws comes through NickListView.

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ascii.h"

namespace talk::window {

/// A member's context menu, owned by whoever made it (the menu model); shared with the host item.
using NickMenu = std::shared_ptr<const void>;

inline constexpr int kNoItem = -1;
inline constexpr int kFirstPosition = -2;

/// One item of the host list: a member or a group heading.
struct NickItem {
    std::string text;
    std::string secondText;
    int parent = kNoItem;    ///< the group item, or kNoItem
    int position = kNoItem;  ///< the item it follows; kFirstPosition for the top
    bool isGroup = false;
    std::string icon;  ///< a group's image name
    NickMenu menu;
};

/// The host list of one channel window and the window's texts that go with it.
class NickListView {
public:
    virtual ~NickListView() = default;
    virtual int addItem(const NickItem& item) = 0;  ///< answers the new item id
    virtual void removeItem(int itemId) = 0;
    virtual void updateMenu(int itemId, const NickMenu& menu) = 0;
    virtual void clear() = 0;
    virtual void setCounters(int operators, int nonOperators) = 0;  ///< "opnum" and "nonopnum"
    virtual void addCompletionWord(const std::string& nick) = 0;
    virtual void removeCompletionWord(const std::string& nick) = 0;
};

/// The operator mark of a member added by name only: shown outside every group.
inline constexpr int kUngrouped = -1;

/// What a caller hands in to add a member.
struct NickDescription {
    std::string nick;
    std::string secondText;
    int operatorMark = 0;  ///< 1 operator, 0 not, kUngrouped
    int voiceMark = 0;     ///< 1 voiced
    NickMenu menu;
};

class NickList {
public:
    /// `groupsEnabled` reads the "Nicklist Groups" setting when a group would be made.
    NickList(NickListView& view, std::function<bool()> groupsEnabled);

    /// Shows a new member; a nick added twice is listed twice.
    void add(const NickDescription& member);
    void addName(const std::string& nick);
    void remove(std::string_view nick);
    void toggle(const std::string& nick);
    void rename(std::string_view oldNick, const std::string& newNick);
    void setOperator(std::string_view nick, bool on);
    void setVoice(std::string_view nick, bool on);
    bool setMenu(std::string_view nick, NickMenu menu);
    void clear();

    bool hasItem(int itemId) const { return byItem_.contains(itemId); }
    /// The nick of a member's item (for a double click or a menu command), or nothing.
    std::optional<std::string> nickOfItem(int itemId) const;
    bool contains(std::string_view nick) const { return byNick_.contains(nick); }

    int operatorCount() const { return counts_[kOperators]; }
    int voiceCount() const { return counts_[kVoiced]; }
    int normalCount() const { return counts_[kNormal]; }

private:
    enum Group { kOperators, kVoiced, kNormal, kGroupCount };
    struct Entry {
        std::string nick;
        std::string secondText;
        int operatorMark = 0;
        int voiceMark = 0;
        int item = kNoItem;
        NickMenu menu;
    };
    using EntryIt = std::list<Entry>::iterator;

    static Group groupOf(const Entry& entry);
    EntryIt* find(std::string_view nick);
    void show(EntryIt entry);
    void removeItem(Entry& entry);
    void ensureGroup(Group group);
    void forget(EntryIt entry);
    void updateCounters();

    NickListView& view_;
    std::function<bool()> groupsEnabled_;
    std::list<Entry> entries_;
    /// The entries of each folded nick, oldest first: nearly always one, so a plain vector (a deque
    /// would take two blocks of the heap for every member of a crowd).
    std::unordered_map<std::string, std::vector<EntryIt>, base::FoldedHash, base::FoldedEqual> byNick_;
    std::unordered_map<int, EntryIt> byItem_;
    int groupItems_[kGroupCount] = {kNoItem, kNoItem, kNoItem};
    int counts_[kGroupCount] = {0, 0, 0};
};

}  // namespace talk::window
