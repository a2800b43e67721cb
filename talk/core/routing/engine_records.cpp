/*
 * Turns the borrowed records of the medium interface into talk's own types and hands nick changes
 * to the group concerned. Events are first laid out as addStuff arguments, so both ways in share
 * one conversion. A single nick change goes through changeNickList, which also gives the record id
 * back, while a names batch fills the list directly and returns its ids itself.
 */
#include "talk/core/routing/engine_records.h"

#include "sdk/menu_node.h"

#include "talk/core/routing/connection_group.h"

namespace talk {

RecordPtr recordFromAddStuff(const AddStuffArguments& arguments) {
    auto record = std::make_unique<MessageRecord>();
    record->connection = arguments.connectionId;
    record->nick = optionalText(arguments.nick);
    record->windowKey = optionalText(arguments.windowKey);
    record->text = optionalText(arguments.text);
    record->formattedText = optionalText(arguments.formattedText);
    record->code = arguments.code;
    record->time = arguments.time;
    record->mask = optionalText(arguments.mask);
    record->prepared = arguments.prepared != 0;
    return record;
}

RecordPtr recordFromEvent(const sdk::EventRecord& event) {
    return recordFromAddStuff({.connectionId = event.connectionId,
                               .nick = event.nick,
                               .windowKey = event.windowKey,
                               .text = event.text,
                               .formattedText = event.formattedText,
                               .code = event.code,
                               .time = event.time,
                               .mask = event.mask,
                               .prepared = 0});
}

window::NickDescription nickDescriptionOf(const sdk::NickRecord& record) {
    window::NickDescription member;
    // A null text becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    member.nick = record.nick != nullptr ? record.nick : "";
    member.secondText = record.secondText != nullptr ? record.secondText : "";
    member.operatorMark = record.operatorMark;
    member.voiceMark = record.voiceMark;
    if (record.menu != nullptr) {
        // The medium's menu is lent for the call: the list keeps a copy one level deeper, whose end
        // reports the medium's "menu-destroy" once. Lent on, the root itself would be copied by
        // the host at depth 1 each time the member is shown again, and each of those copies would
        // report the end of the same data.
        member.menu = window::NickMenu(sdk::menuCopy(record.menu), [](const void* chain) {
            sdk::menuFree(static_cast<sdk::MenuNode*>(const_cast<void*>(chain)));
        });
    }
    return member;
}

namespace {

// An entry number takes precedence; kFindByName switches to the name, and a null name means the
// console. The result is null when the entry, its window or its list is absent.
window::NickList* nickListOf(ConnectionGroup& group, const sdk::WindowAddress& address) {
    WindowEntry* entry =
        address.listEntry != sdk::kFindByName
            ? group.findEntryByNumber(address.listEntry)
            : group.findWindow(address.windowName != nullptr ? address.windowName : kConsoleName);
    return entry != nullptr && entry->window ? entry->window->nickList() : nullptr;
}

}  // namespace

void applyNickChange(ConnectionGroup& group, sdk::NickChange change, const void* record) {
    if (record == nullptr) {
        return;
    }
    switch (change) {
        case sdk::NickChange::add:
        case sdk::NickChange::remove: {
            // Nothing in the pointer tells its type: the kind alone decides the cast, so the
            // caller must pair them correctly.
            const auto& nick = *static_cast<const sdk::NickRecord*>(record);
            group.changeNickList(change, nick.channel, nickDescriptionOf(nick), {}, nick.recordId);
            break;
        }
        case sdk::NickChange::rename: {
            // Either half of the pair may be null. Without the old nick there is no channel, so no
            // list changes, yet the id, which sits in the pair itself, still goes back.
            const auto& pair = *static_cast<const sdk::NickRenamePair*>(record);
            const char* channel = pair.oldNick != nullptr ? pair.oldNick->channel : nullptr;
            const window::NickDescription oldNick =
                pair.oldNick != nullptr ? nickDescriptionOf(*pair.oldNick) : window::NickDescription{};
            const std::string newNick =
                pair.newNick != nullptr && pair.newNick->nick != nullptr ? pair.newNick->nick : "";
            group.changeNickList(change, channel, oldNick, newNick, pair.recordId);
            break;
        }
        default:
            break;
    }
}

int addNamesBatch(ConnectionGroup* const* groups, std::size_t count, const sdk::NamesListRequest& request) {
    window::NickList* members = nullptr;
    // The search stops at the first group that yields a list; the whole batch goes there and is
    // not spread over several groups.
    for (std::size_t i = 0; i < count && members == nullptr; ++i) {
        members = nickListOf(*groups[i], request.window);
    }
    int added = 0;
    sdk::forEachInChain<const sdk::NickRecord>(request.names, [&](const sdk::NickRecord* nick) {
        if (nick == nullptr) {
            return;
        }
        if (members != nullptr) {
            members->add(nickDescriptionOf(*nick));
            ++added;
        } else if (nick->menu != nullptr) {
            // No list keeps the member's menu: it is given back at once ("menu-destroy").
            sdk::menuFree(sdk::menuCopy(nick->menu));
        }
    });
    // The ids go back in a pass of their own, after the members have been copied, so no member is
    // read from a record already returned. The first group speaks for them all, whichever one took
    // the members, since the groups share one medium.
    if (count > 0 && groups[0]->mediumId() == kEngineMedium) {
        sdk::forEachInChain<const sdk::NickRecord>(request.names, [&](const sdk::NickRecord* nick) {
            if (nick != nullptr) {
                groups[0]->returnRecord(nick->recordId);
            }
        });
    }
    return added;
}

}  // namespace talk
