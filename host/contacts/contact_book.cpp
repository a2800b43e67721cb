/*
 * Keeps the contacts in one vector in the order they were added, and turns them into numbered
 * settings keys and back. Lookups are linear searches, by text without regard to case or by list
 * entry, and add() uses the text search to refuse duplicates. The pointers the lookups return
 * point into the vector, so a later add, remove or load can leave them dangling.
 */
#include "host/contacts/contact_book.h"

#include "base/ascii.h"

#include <algorithm>

namespace host {

std::string Contact::nick() const {
    return text.substr(0, text.find(':'));
}

bool ContactBook::add(std::string text) {
    if (text.empty() || find(text) != nullptr) {
        return false;
    }
    contacts_.push_back({std::move(text)});
    return true;
}

bool ContactBook::remove(std::string_view text) {
    const auto found = std::find_if(contacts_.begin(), contacts_.end(),
                                    [&](const Contact& c) { return base::equalsFolded(c.text, text); });
    if (found == contacts_.end()) {
        return false;
    }
    contacts_.erase(found);
    return true;
}

Contact* ContactBook::find(std::string_view text) {
    const auto found = std::find_if(contacts_.begin(), contacts_.end(),
                                    [&](const Contact& c) { return base::equalsFolded(c.text, text); });
    return found != contacts_.end() ? &*found : nullptr;
}

Contact* ContactBook::findByEntry(int entry) {
    const auto found =
        std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.entry == entry; });
    // The check on `entry` keeps -1 from matching the first contact that is not shown.
    return entry >= 0 && found != contacts_.end() ? &*found : nullptr;
}

ContactPresence ContactBook::presenceOf(int state) {
    switch (state) {
        case static_cast<int>(ContactPresence::online):
            return ContactPresence::online;
        case static_cast<int>(ContactPresence::maybe):
            return ContactPresence::maybe;
        default:
            return ContactPresence::offline;
    }
}

std::string ContactBook::keyOf(std::size_t index) {
    return "Contact" + std::to_string(index);
}

// A key's number is the contact's current place: once the second of three contacts is removed, the
// text stored under Contact2 moves to Contact1.
std::map<std::string, std::string> ContactBook::keys() const {
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        out[keyOf(i)] = contacts_[i].text;
    }
    return out;
}

// Replaces the whole book. A stored duplicate is dropped by add(), but its number still counts, so
// reading goes on after it.
void ContactBook::load(const std::function<std::string(const std::string&)>& value) {
    contacts_.clear();
    for (std::size_t i = 0;; ++i) {
        std::string text = value(keyOf(i));
        if (text.empty()) {
            break;
        }
        add(std::move(text));
    }
}

}  // namespace host
