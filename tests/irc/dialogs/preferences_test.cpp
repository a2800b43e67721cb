// The preferences' table: what the pages show for an account and what "Save Settings" stores.

#include "dialog_conversation.h"

#include "irc/dialogs/preferences/preference_bindings.h"
#include "irc/dialogs/preferences/preference_ids.h"

namespace irc::dialogs::testing {
namespace {

// Fills a form from the engine's state, changes some of its fields as a user would, stores it and
// reads the settings or the profile back. No window is involved: the form is pages of text fields
// keyed by control id, and both directions run inside withState. A page missing from the form is
// left out of the store, and the connection page has fields only for an account with a profile.
class PreferenceRules : public EngineConversation {
protected:
    PreferenceForm fields(const std::string& account) {
        return engine.withState([&](EngineState& state) { return preferenceFields(state, account); });
    }
    void store(const std::string& account, const PreferenceForm& form) {
        engine.withState([&](EngineState& state) { storePreferences(state, account, form); });
    }
    std::string setting(Var var) {
        return engine.withState([&](EngineState& state) {
            return state.settings.type(var) == VarType::String ? state.settings.stringOr(var, "<none>")
                                                               : std::to_string(state.settings.getInt(var));
        });
    }
};

TEST_F(PreferenceRules, EmptyDccPortsStoreTheirDefaultsAndTheBoxesStoreOneOrZero) {
    PreferenceForm form = fields("irc.example.net");
    PageFields& dcc = *form.page(PreferencePage::Dcc);
    // An emptied port field does not store an empty value or 0. The first port goes to 1024 and
    // the last to 5000.
    dcc[IRC_IDC_DCC_PORT_FIRST] = "";
    dcc[IRC_IDC_DCC_PORT_LAST] = "";
    dcc[IRC_IDC_DCC_CHAT_ASK] = "0";
    dcc[IRC_IDC_DCC_CHAT_IGNORE] = "1";
    PageFields& misc = *form.page(PreferencePage::Miscellaneous);
    misc[IRC_IDC_MSC_BAN_TYPE] = "0";
    misc[IRC_IDC_MSC_REJOIN] = "1";
    store("irc.example.net", form);
    EXPECT_EQ(setting(Var::DccPortFirst), "1024");
    EXPECT_EQ(setting(Var::DccPortLast), "5000");
    EXPECT_EQ(setting(Var::BanType), "0");
    EXPECT_EQ(setting(Var::AutoRejoin), "1");
    // Two boxes share this one setting: ask off with ignore on is stored as 3.
    EXPECT_EQ(setting(Var::Creq), "3");
}

TEST_F(PreferenceRules, PagesNeverOpenedStoreNothing) {
    engine.withState([](EngineState& state) { state.settings.set(Var::AutoRejoin, "0"); });
    PreferenceForm form = fields("irc.example.net");
    (*form.page(PreferencePage::Miscellaneous))[IRC_IDC_MSC_REJOIN] = "1";
    // The page is changed first and then dropped from the form. If the store still looked at it,
    // AutoRejoin would become 1 instead of staying 0.
    form.pages[static_cast<std::size_t>(PreferencePage::Miscellaneous)].reset();
    store("irc.example.net", form);
    EXPECT_EQ(setting(Var::AutoRejoin), "0");
}

TEST_F(PreferenceRules, AnAccountWithAProfileShowsAndStoresItsFields) {
    engine.withState(
        [](EngineState& state) { state.profiles.findOrAdd("irc.example.net")->group = "Example"; });
    PreferenceForm form = fields("irc.example.net");
    EXPECT_EQ((*form.page(PreferencePage::General))[IRC_IDC_GEN_GROUP], "Example");
    // The test set only the group, so 60 is the wait a new profile starts with.
    EXPECT_EQ((*form.page(PreferencePage::Connection))[IRC_IDC_CON_WAIT], "60");
    PageFields& connection = *form.page(PreferencePage::Connection);
    connection[IRC_IDC_CON_WAIT] = "90";
    connection[IRC_IDC_CON_USER_MODE] = "iw";
    const struct {
        const char* connect;
        const char* server;
        // Only "server" without "connect" gives 2. Both boxes, "connect" alone, or neither give 1,
        // so clearing both still leaves a valid method.
        int method;
    } methods[] = {{"0", "1", 2}, {"1", "1", 1}, {"1", "0", 1}, {"0", "0", 1}};
    for (const auto& m : methods) {
        connection[IRC_IDC_CON_METHOD_CONNECT] = m.connect;
        connection[IRC_IDC_CON_METHOD_SERVER] = m.server;
        // The same form is stored again for each pair, so every pass has to overwrite the method
        // left by the one before.
        store("irc.example.net", form);
        EXPECT_EQ(
            engine.withState([](EngineState& s) { return s.profiles.find("irc.example.net")->ipDetection; }),
            m.method)
            << m.connect << m.server;
    }
    engine.withState([](EngineState& state) {
        const auto profile = state.profiles.find("irc.example.net");
        EXPECT_EQ(profile->reconnectSeconds, 90);
        EXPECT_EQ(profile->initialUserMode, "iw");
    });

    const PreferenceForm without = fields("other.example.net");
    // The page itself is still there and can be read through the pointer; it just has no fields.
    EXPECT_TRUE(without.page(PreferencePage::Connection)->empty()) << "no profile, no connection fields";
    EXPECT_EQ(preferencesCaption("other.example.net"), "IRC - other.example.net Preferences");
}

}  // namespace
}  // namespace irc::dialogs::testing
