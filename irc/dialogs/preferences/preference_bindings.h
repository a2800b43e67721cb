#pragma once
/// The preferences' controls bound to what they edit, by one table: the account's `Profile` fields
/// and the settings variables. The pages hand over their controls' texts (a box as "1" or "0"); the
/// table says where each goes, and what an empty field stores.

#include "irc/engine/engine_state.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace irc::dialogs {

enum class PreferencePage { General, Connection, Dcc, Lists, Miscellaneous, Count };
inline constexpr std::size_t kPreferencePageCount = static_cast<std::size_t>(PreferencePage::Count);

/// How a control shows its value.
enum class FieldKind {
    Box,       ///< a check box or radio button: "1" checked, "0" not
    Text,      ///< an edit box
    ShownOnly  ///< an edit box that is filled but never stored
};

/// A page's controls and their texts.
using PageFields = std::map<int, std::string>;

/// Every page's fields; a page that was never opened has none and stores nothing.
struct PreferenceForm {
    std::array<std::optional<PageFields>, kPreferencePageCount> pages;
    PageFields* page(PreferencePage which) {
        return pages[static_cast<std::size_t>(which)] ? &*pages[static_cast<std::size_t>(which)] : nullptr;
    }
    const PageFields* page(PreferencePage which) const {
        return pages[static_cast<std::size_t>(which)] ? &*pages[static_cast<std::size_t>(which)] : nullptr;
    }
};

/// The kind of each bound control of a page, for the pages to know how to fill and read it.
std::map<int, FieldKind> boundControls(PreferencePage page);

/// What the pages show for the account: profile fields only when the account has a profile (the
/// General page's name even without one), settings always.
PreferenceForm preferenceFields(EngineState& state, const std::string& account);

/// "Save Settings": the open pages' fields into the profile (when there is one) and the settings;
/// empty DCC ports store 1024 and 5000.
void storePreferences(EngineState& state, const std::string& account, const PreferenceForm& form);

/// The caption of the frame.
std::string preferencesCaption(const std::string& account);

}  // namespace irc::dialogs
