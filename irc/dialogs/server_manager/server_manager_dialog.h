#pragma once
/// The IRC Server Manager windows. Each request opens another manager, and each manager owns its
/// own pages, editors and tree records, so closing one never touches another.

#include "irc/dialogs/framework/modeless_dialog.h"

#include <vector>

namespace irc {
class Engine;
}

namespace irc::dialogs {

enum class ServerManagerMode {
    /// Button 3 reads "Create and Connect": it stores, then connects.
    CreateAndConnect,
    /// Opened from the preferences: button 3 reads "Save Settings" and only stores.
    SaveSettings,
};

class ServerManagers {
public:
    ServerManagers(const DialogEnvironment& environment, Engine& engine)
        : environment_(environment), engine_(engine) {}
    ~ServerManagers() { closeAll(); }
    ServerManagers(const ServerManagers&) = delete;
    ServerManagers& operator=(const ServerManagers&) = delete;

    /// A new manager centred on `parent` (or the screen); null when it could not be made.
    HWND open(HWND parent, ServerManagerMode mode = ServerManagerMode::CreateAndConnect);
    /// The open managers, oldest first.
    std::vector<HWND> windows() const;
    void closeAll();

private:
    DialogEnvironment environment_;
    Engine& engine_;
    std::vector<ModelessDialog*> open_;
};

}  // namespace irc::dialogs
