#pragma once
/// The user's contacts as the host keeps them: the engine keeps no contact list on disk, so the
/// host stores each contact's text, shows its state and tooltip, and hands the contacts back to the
/// engine when it starts. A contact text is the nick, a colon, a mask count, a colon and the masks;
/// contacts are the same when their texts are, without regard to case.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class ContactPresence { offline = 0, maybe = 5, online = 10 };

struct Contact {
    std::string text;
    ContactPresence presence = ContactPresence::offline;
    std::string tooltip;
    int entry = -1;  ///< its entry in the contacts list, -1 while not shown

    /// The nick: the text before the first colon, or the whole text.
    std::string nick() const;
};

class ContactBook {
public:
    /// False when the contact is already there or the text is empty.
    bool add(std::string text);
    bool remove(std::string_view text);
    Contact* find(std::string_view text);
    Contact* findByEntry(int entry);
    const std::vector<Contact>& contacts() const { return contacts_; }

    /// The presence of a state number the engine sends (10, 5, 0; others are offline).
    static ContactPresence presenceOf(int state);

    /// The settings file's keys ("Contact0", "Contact1", ...) and back; the first missing key ends
    /// the list.
    std::map<std::string, std::string> keys() const;
    void load(const std::function<std::string(const std::string&)>& value);
    /// The key of a contact's place, for removing the keys no longer used.
    static std::string keyOf(std::size_t index);

private:
    std::vector<Contact> contacts_;
};

inline constexpr char kContactsSection[] = "Contacts";

}  // namespace host
