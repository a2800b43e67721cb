#pragma once
/// The main window's account list: a submenu per profile, as the engine last reported it, each
/// offering to connect it, open its preferences or delete it.

#include "sdk/buddy_records.h"
#include "sdk/request_codes.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace host {

class AccountMenu {
public:
    /// The popup the list is shown in; the menu bar owns it.
    void attach(HMENU popup);
    bool shows(HMENU popup) const { return popup != nullptr && popup == popup_; }
    /// Each record of the chain updates its profile's entry, or adds one.
    void update(const sdk::MediumStatusRecord* chain);
    /// The profile of that name was deleted.
    void remove(const char* profile);

    /// What a command of the list asks, copied: the engine's answer may rebuild the list while
    /// the request is under way.
    struct Choice {
        std::string medium;
        std::string profile;
        sdk::ConnectCode code;
    };
    /// None for a command that is not the list's.
    std::optional<Choice> choice(int command) const;

private:
    struct Account {
        std::string medium;
        std::string profile;
        std::string status;
    };
    void rebuild();

    std::vector<Account> accounts_;
    HMENU popup_ = nullptr;
};

}  // namespace host
