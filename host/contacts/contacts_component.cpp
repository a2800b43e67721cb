/*
 * Keeps three things in step: the book of contacts, their entries in the visible list and the
 * menus the engine attached to them. Calls from the engine arrive in request(), change the book or
 * one of its contacts, and reach the screen through refreshEntry(). Commands from the list arrive
 * in onListNotice(), and calls to the engine leave through toEngine(). The settings file is
 * written again after a contact is added or removed. load() has to come first, as it sets the file
 * and the relay; attachList() then shows what was loaded.
 */
#include "host/contacts/contacts_component.h"

#include "host/list/list_component.h"

#include "base/ascii.h"
#include "sdk/buddy_records.h"
#include "sdk/medium_requests.h"
#include "win32/ini_file.h"

namespace host {

namespace {

// Set on the menu item in refreshEntry() and compared in onListNotice(), so both must use this one
// number.
constexpr int kRemoveContactCommand = 1;

const char* presenceImage(ContactPresence presence) {
    switch (presence) {
        case ContactPresence::online:
            return "online";
        case ContactPresence::maybe:
            return "away";
        case ContactPresence::offline:
            return "offline";
    }
    return "offline";
}

// Building a std::string from null is undefined, so null becomes the empty string. The book holds
// no empty text, so a request without a text adds nothing.
std::string text(const char* value) {
    return value != nullptr ? value : "";
}

std::int32_t SDK_CALL onContactsList(std::intptr_t, std::intptr_t, std::int32_t kind, sdk::ListItem* item,
                                     std::intptr_t value) {
    // Without an item the entry is -1, for which findByEntry() gives null, so the notice has no
    // effect.
    ContactsComponent::instance().onListNotice(kind, item != nullptr ? item->entryId : -1,
                                               static_cast<int>(value));
    return 0;
}

}  // namespace

ContactsComponent& ContactsComponent::instance() {
    static ContactsComponent component;
    return component;
}

void ContactsComponent::load(const std::string& settingsFile, Relay& relay, int engineInstance) {
    file_ = settingsFile;
    relay_ = &relay;
    engineInstance_ = engineInstance;
    const win32::IniFile ini(file_);
    // The book asks for Contact0, Contact1 and so on until a read gives an empty string. It does
    // so within this call, so the lambda may refer to the local `ini`.
    book_.load([&](const std::string& key) { return ini.read(kContactsSection, key); });
}

void ContactsComponent::save() const {
    // One change for the whole list: a kill in the middle of the save loses no contact.
    const std::map<std::string, std::string> keys = book_.keys();
    win32::IniFile(file_).writeSection(kContactsSection, {keys.begin(), keys.end()});
}

void ContactsComponent::attachList(int listId) {
    listId_ = listId;
    ListComponent::instance().registerOwn(listId, onContactsList, true);
    for (const Contact& contact : book_.contacts()) {
        // contacts() is read-only, so the contact is looked up again to get one whose entry number
        // show() can set. show() neither adds nor removes contacts, which keeps this loop valid.
        show(*book_.find(contact.text));
    }
}

std::intptr_t ContactsComponent::toEngine(int code, void* block) {
    // Before load() there is no relay, and the call answers 0 without reaching the engine.
    if (relay_ == nullptr) {
        return 0;
    }
    HostRequest frame = makeRequest("connect", code, engineInstance_);
    return relay_->route(frame, block);
}

void ContactsComponent::replayToEngine() {
    // Copies: the engine may add or remove contacts while it takes them.
    std::vector<std::string> texts;
    for (const Contact& contact : book_.contacts()) {
        texts.push_back(contact.text);
    }
    for (const std::string& contactText : texts) {
        const std::string nick = contactText.substr(0, contactText.find(':'));
        sdk::ContactAddRequest block{};
        // The block holds bare pointers into `contactText` and `nick`, and both strings outlive
        // the call.
        block.contactText = contactText.c_str();
        block.nick = nick.c_str();
        toEngine(static_cast<int>(sdk::ConnectCode::addStoredContact), &block);
    }
}

// Frees the kept roots and then the menus hung on the list entries; the contacts and their entries
// stay. An entry has no menu after this, not even the host's own command, until refreshEntry()
// builds one again.
void ContactsComponent::releaseMenus() {
    for (auto& [name, root] : menus_) {
        sdk::menuFree(root);
    }
    menus_.clear();
    for (const Contact& contact : book_.contacts()) {
        if (ListTree* tree = ListComponent::instance().tree(listId_)) {
            if (ListEntry* entry = tree->find(contact.entry)) {
                entry->menu.reset();
            }
        }
    }
}

// May be called again for a contact already shown: its entry is found and only the refresh runs.
// While there is no tree nothing happens, and attachList() shows the contact later.
void ContactsComponent::show(Contact& contact) {
    ListTree* tree = ListComponent::instance().tree(listId_);
    if (tree == nullptr) {
        return;
    }
    if (tree->find(contact.entry) == nullptr) {
        ListEntrySpec spec;
        spec.text = contact.nick();
        contact.entry = tree->add(std::move(spec));
    }
    refreshEntry(contact);
}

// Rebuilds what the list displays of a contact from its current fields, so callers change the
// contact first and call this afterwards. Does nothing while the contact has no entry.
void ContactsComponent::refreshEntry(Contact& contact) {
    ListTree* tree = ListComponent::instance().tree(listId_);
    ListEntry* entry = tree != nullptr ? tree->find(contact.entry) : nullptr;
    if (entry == nullptr) {
        return;
    }
    entry->spec.images = {presenceImage(contact.presence)};
    entry->spec.shownImage = 0;
    entry->spec.secondText = contact.presence == ContactPresence::online  ? "online"
                             : contact.presence == ContactPresence::maybe ? "maybe online"
                                                                          : "";
    entry->tooltip = !contact.tooltip.empty() ? contact.tooltip : contact.nick() + ": Offline User";
    // The engine's menu, then the host's own entry.
    sdk::MenuNode* chain = nullptr;
    const auto menu = menus_.find(base::toAsciiLower(contact.text));
    if (menu != menus_.end()) {
        // A copy, because the items below are linked onto the chain. On the kept root itself, each
        // refresh would add one more separator and one more remove command.
        chain = sdk::menuCopy(menu->second);
        sdk::menuAddItem(&chain, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr, nullptr);
    }
    sdk::MenuNode* remove = sdk::menuAddItem(&chain, sdk::MenuKind::item, nullptr, "&Remove Contact", nullptr,
                                             true, nullptr, nullptr);
    remove->id = kRemoveContactCommand;
    // The entry gets a copy of its own and the working chain is freed here, so the entry's menu
    // and the root in `menus_` can be freed independently.
    entry->menu.reset(sdk::menuCopy(chain));
    sdk::menuFree(chain);
    ListComponent::instance().changed(listId_);
}

bool ContactsComponent::addContact(const std::string& contactText) {
    // The book decides: an empty or already known text leaves the list, the file and the engine
    // untouched.
    if (!book_.add(contactText)) {
        return false;
    }
    show(*book_.find(contactText));
    save();
    return true;
}

Contact* ContactsComponent::reportedContact(const std::string& contactText) {
    if (Contact* known = book_.find(contactText)) {
        return known;
    }
    // A nick the user put on the engine's notify list by command ("nick:count:masks") is a contact
    // too, though the engine announced none: it is kept from its first report on.
    const std::size_t colon = contactText.find(':');
    // A nick and two colons are needed: "ann:1:*" passes, while ":1:*" (colon at 0), "ann" (no
    // colon) and "ann:1" (no second colon) are refused.
    if (colon == 0 || colon == std::string::npos || contactText.find(':', colon + 1) == std::string::npos) {
        return nullptr;
    }
    return addContact(contactText) ? book_.find(contactText) : nullptr;
}

void ContactsComponent::removeContact(const std::string& contactText, bool tellEngine) {
    Contact* contact = book_.find(contactText);
    if (contact == nullptr) {
        return;
    }
    // `contactText` may be the very string inside the book, as it is when onListNotice() calls,
    // and then it ends with the contact. The copy is used from here on.
    const std::string kept = contact->text;
    if (ListTree* tree = ListComponent::instance().tree(listId_)) {
        tree->remove(contact->entry);
        ListComponent::instance().changed(listId_);
    }
    book_.remove(kept);
    save();
    if (const auto menu = menus_.find(base::toAsciiLower(kept)); menu != menus_.end()) {
        sdk::MenuNode* root = menu->second;
        menus_.erase(menu);
        sdk::menuFree(root);
    }
    // Comes last, so if the engine calls back during this request, the contact is already gone
    // from the list, the book and the file.
    if (tellEngine) {
        sdk::ContactAddRequest block{};
        block.contactText = kept.c_str();
        toEngine(static_cast<int>(sdk::ConnectCode::removeContact), &block);
    }
}

std::optional<int> ContactsComponent::onlineConnection() const {
    // The map is ordered by id, so the lowest id wins: with 1 offline and both 2 and 5 not
    // offline, the answer is 2.
    for (const auto& [id, state] : connections_) {
        if (state != sdk::StatusType::offline) {
            return id;
        }
    }
    return std::nullopt;
}

void ContactsComponent::onListNotice(int kind, int entryId, int value) {
    if (kind == static_cast<int>(sdk::ListNotice::menuCommand) && value == kRemoveContactCommand) {
        if (const Contact* contact = book_.findByEntry(entryId)) {
            removeContact(contact->text, true);
        }
    }
}

// The answer is 0 on every path; results show in the book, in the list or in a call to the engine.
// A null block is turned away at the top because the cases read it without a further check.
std::intptr_t ContactsComponent::request(int code, void* block) {
    if (block == nullptr) {
        return 0;
    }
    switch (static_cast<sdk::BuddyCode>(code)) {
        case sdk::BuddyCode::addContact: {
            const auto* add = static_cast<const sdk::ContactAddRequest*>(block);
            addContact(text(add->contactText));
            return 0;
        }
        case sdk::BuddyCode::addContactFromMenu: {
            // The user added a contact in the engine: keep it, then let the engine follow it.
            auto* add = static_cast<sdk::ContactAddRequest*>(block);
            // Only a contact that was new is passed on, so adding a known one again does not reach
            // the engine. It is handed a copy of the block, which keeps changes to the fields away
            // from the caller's.
            if (addContact(text(add->contactText))) {
                sdk::ContactAddRequest answer = *add;
                toEngine(static_cast<int>(sdk::ConnectCode::newContact), &answer);
            }
            return 0;
        }
        case sdk::BuddyCode::contactTooltip: {
            const auto* tip = static_cast<const sdk::ContactTooltipRequest*>(block);
            if (Contact* contact = reportedContact(text(tip->contactText))) {
                contact->tooltip = text(tip->tooltip);
                refreshEntry(*contact);
            }
            return 0;
        }
        case sdk::BuddyCode::contactState: {
            const auto* state = static_cast<const sdk::BuddyStateRecord*>(block);
            if (Contact* contact = reportedContact(text(state->contactText))) {
                // Presence and tooltip live in memory only: a report about a known contact
                // refreshes its entry but does not write the settings file.
                contact->presence = ContactBook::presenceOf(static_cast<int>(state->state));
                refreshEntry(*contact);
            }
            return 0;
        }
        case sdk::BuddyCode::connectionState: {
            const auto* state = static_cast<const sdk::BuddyStateRecord*>(block);
            const auto before = connections_.find(state->connectionId);
            // Taken before the map is changed below. The notice goes out only on the step from
            // offline or unknown to another state, so a second report in a row that is not offline
            // calls nobody.
            const bool wasOnline = before != connections_.end() && before->second != sdk::StatusType::offline;
            connections_[state->connectionId] = state->statusType;
            if (!wasOnline && state->statusType != sdk::StatusType::offline && connectionOnline_) {
                connectionOnline_(state->connectionId);
            }
            return 0;
        }
        case sdk::BuddyCode::attachMenu: {
            const auto* attach = static_cast<const sdk::BuddyMenuAttachRequest*>(block);
            if (attach->root == nullptr) {
                return 0;
            }
            // `next` is cleared on a local copy, so menuCopy() does not run on into the root's
            // siblings and the caller's node stays as it was.
            sdk::MenuNode single = *attach->root;
            single.next = nullptr;
            // Kept as a depth-1 copy, whose end is the end of the root's data.
            sdk::MenuNode* copy = sdk::menuCopy(&single);
            Contact* contact =
                attach->kind == sdk::MenuAttachKind::contact ? book_.find(text(attach->name)) : nullptr;
            // For another kind of menu or an unknown contact nobody takes the copy over, so it is
            // freed here. Unlike a state or tooltip report, a menu does not add a contact.
            if (contact == nullptr) {
                sdk::menuFree(copy);
                return 0;
            }
            // The stored text in lower case is also the key refreshEntry() and removeContact()
            // look up; with any other key they would miss the menu.
            const std::string key = base::toAsciiLower(contact->text);
            if (const auto old = menus_.find(key); old != menus_.end()) {
                sdk::menuFree(old->second);
            }
            menus_[key] = copy;
            refreshEntry(*contact);
            return 0;
        }
    }
    return 0;
}

}  // namespace host
