#include "irc/dialogs/wizards/wizard_rules.h"

#include "base/ascii.h"
#include "irc/dialogs/server_manager/server_rules.h"

#include <algorithm>

namespace irc::dialogs {

std::optional<const char*> configureIrcRefusal(const ConfigureIrcFields& fields) {
    const std::pair<const std::string*, const char*> order[] = {
        {&fields.nickname, "Please supply a nickname!"},
        {&fields.alternate, "Please supply an alternate nickname!"},
        {&fields.username, "Please supply a username!"},
        {&fields.userInformation, "Please supply a user information field!"},
    };
    if (std::all_of(std::begin(order), std::end(order),
                    [](const auto& field) { return field.first->empty(); })) {
        return std::nullopt;
    }
    for (const auto& [field, text] : order) {
        if (field->empty()) {
            return text;
        }
    }
    return std::nullopt;
}

void storeConfigureIrc(EngineState& state, const ConfigureIrcFields& fields) {
    setIdentd(state, fields.identd);
    if (!fields.nickname.empty()) {
        state.settings.set(Var::Nickname, fields.nickname.c_str());
        for (const auto& entry : state.servers.entries()) {
            entry->nick = fields.nickname;
        }
    }
    const std::pair<Var, const std::string*> rest[] = {{Var::NicknameAlt, &fields.alternate},
                                                       {Var::Username, &fields.username},
                                                       {Var::Gecos, &fields.userInformation}};
    for (const auto& [var, text] : rest) {
        if (!text->empty()) {
            state.settings.set(var, text->c_str());
        }
    }
}

MaskAdd addBuddyMask(std::vector<std::string>& masks, const std::string& mask) {
    if (mask.empty()) {
        return MaskAdd::Empty;
    }
    if (std::any_of(masks.begin(), masks.end(),
                    [&](const std::string& listed) { return base::equalsFolded(listed, mask); })) {
        return MaskAdd::Exists;
    }
    std::erase(masks, std::string(kAnyMask));
    masks.push_back(mask);
    return MaskAdd::Added;
}

const char* maskAddText(MaskAdd outcome) {
    switch (outcome) {
        case MaskAdd::Empty:
            return "You must enter a hostmask!";
        case MaskAdd::Exists:
            return "Mask already exists!";
        case MaskAdd::Added:
            break;
    }
    return "";
}

std::string buddyContactText(const std::string& name, const std::vector<std::string>& masks) {
    std::string text = name + ":" + std::to_string(masks.size()) + ":";
    for (std::size_t i = 0; i < masks.size(); ++i) {
        text += (i == 0 ? "" : ",") + masks[i];
    }
    return text;
}

}  // namespace irc::dialogs
