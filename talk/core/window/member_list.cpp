#include "talk/core/window/member_list.h"

#include <string>

namespace talk::window {

MemberList::MemberList(WindowHost& host, SkinWindow& skin, const void* owner,
                       std::function<richtext::DisplayControl*()> display,
                       std::function<richtext::EditControl*()> edit)
    : host_(host),
      skin_(skin),
      owner_(owner),
      display_(std::move(display)),
      edit_(std::move(edit)),
      listId_(static_cast<int>(skin.send("nicklist", "getID"))),
      list_(*this, [&host] { return host.settings().nicklistGroups != 0; }) {
    host_.bar().registerList(listId_, sdk::kNickListStyle, host_.listCallback());
}

void MemberList::scroll(sdk::ScrollOperation operation, std::intptr_t value) {
    sdk::ListRequest request{listId_, static_cast<std::int32_t>(operation), value, 0};
    host_.requests().request(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::scroll),
                             sdk::kHostInstance, &request);
}

void MemberList::request(sdk::ListOperation operation, std::intptr_t argument) {
    sdk::ListRequest request{listId_, static_cast<std::int32_t>(operation), argument, 0};
    host_.requests().request(sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items),
                             sdk::kHostInstance, &request);
}

int MemberList::addItem(const NickItem& item) {
    sdk::ListItem entry = sdk::newListEntry();
    entry.parent = item.parent;
    entry.position = item.position;
    entry.folder = item.isGroup ? 1 : 0;
    entry.text = item.text.c_str();
    entry.secondText = item.secondText.c_str();
    entry.owner = const_cast<void*>(owner_);
    entry.handler.menu = static_cast<sdk::MenuNode*>(const_cast<void*>(item.menu.get()));
    sdk::ListRequest request{listId_, static_cast<std::int32_t>(sdk::ListOperation::add),
                             reinterpret_cast<std::intptr_t>(&entry), 0};
    return static_cast<int>(host_.requests().request(
        sdk::Component::list, static_cast<std::int32_t>(sdk::ListCode::items), sdk::kHostInstance, &request));
}

void MemberList::updateMenu(int itemId, const NickMenu& menu) {
    // The host keeps its own copy: a member who joined after the names gets a menu only this way.
    sdk::ListItem entry{};
    entry.entryId = itemId;
    entry.updateMask = sdk::kUpdateMenu;
    entry.handler.menu = static_cast<sdk::MenuNode*>(const_cast<void*>(menu.get()));
    request(sdk::ListOperation::update, reinterpret_cast<std::intptr_t>(&entry));
}

void MemberList::removeItem(int itemId) {
    std::int32_t id = itemId;
    request(sdk::ListOperation::remove, reinterpret_cast<std::intptr_t>(&id));
}

void MemberList::clear() {
    request(sdk::ListOperation::clear, 0);
}

void MemberList::setCounters(int operators, int nonOperators) {
    due_ = {operators, nonOperators};
    if (richtext::DisplayControl* display = display_()) {
        display->redrawWithLayout();
    } else {
        showCounters();
    }
}

void MemberList::showCounters() {
    constexpr std::array<const char*, 2> kControls{"opnum", "nonopnum"};
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (due_[i] != shown_[i]) {
            shown_[i] = due_[i];
            skin_.send(kControls[i], "setText", std::to_string(due_[i]).c_str());
        }
    }
}

void MemberList::addCompletionWord(const std::string& nick) {
    if (richtext::EditControl* edit = edit_()) {
        edit->completion().addWord(nick);
    }
}

void MemberList::removeCompletionWord(const std::string& nick) {
    if (richtext::EditControl* edit = edit_()) {
        edit->completion().removeWord(nick);
    }
}

}  // namespace talk::window
