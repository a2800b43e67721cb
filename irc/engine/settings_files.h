#pragma once
/// irc.ini, servers.ini and lists.ini as the plug-in's lifecycle uses them: `start` loads them, and
/// `hideAll` and the shutdown save them, but only while the settings are loaded. The ini formats
/// live in config/; until they are attached the plug-in uses `NoSettingsFiles`. Every call is made
/// under the engine lock.

namespace irc {

struct EngineState;

class SettingsFiles {
public:
    virtual ~SettingsFiles() = default;
    /// Reads irc.ini and servers.ini and lists.ini into the state.
    virtual void load(EngineState& state) = 0;
    virtual bool saveLists(EngineState& state) = 0;
    virtual bool saveSettings(EngineState& state) = 0;
    /// A connection completed: irc.ini's "last_server" alone is written.
    virtual void saveLastServer(EngineState& state) = 0;
};

class NoSettingsFiles final : public SettingsFiles {
public:
    void load(EngineState&) override {}
    bool saveLists(EngineState&) override { return true; }
    bool saveSettings(EngineState&) override { return true; }
    void saveLastServer(EngineState&) override {}
};

}  // namespace irc
