#pragma once
/// The pages `irc` puts into the host's wizards: "Configure IRC" in the connection wizard, and in
/// the contact wizard the add-buddy page (with its "Add Hostmask" prompt) or the result of
/// importing another program's notify list. The host drives them through the six wizard exports;
/// the add-buddy page and the import result share one slot, and each page owns its copy of the
/// host's group chain.

#include "irc/dialogs/framework/modeless_dialog.h"

#include <functional>
#include <string>

namespace irc {
class Engine;
}

namespace irc::dialogs {

class WizardPages {
public:
    /// `importNotifyList` imports the notify list of a readable ini file.
    WizardPages(const DialogEnvironment& environment, Engine& engine,
                std::function<void(const char* iniFile)> importNotifyList);
    ~WizardPages();
    WizardPages(const WizardPages&) = delete;
    WizardPages& operator=(const WizardPages&) = delete;

    int showConnectionWizard(int type, HWND parent);
    int connectionWizardOk();
    int connectionWizardCancel();
    int buddyWizardShow(int show, HWND parent, const void* groups, int import, const char* iniFile);
    int buddyWizardOk();
    int buddyWizardCancel();

    HWND configurePage() const;
    HWND buddyPage() const;
    void closeAll();

private:
    DialogEnvironment environment_;
    Engine& engine_;
    std::function<void(const char*)> importNotifyList_;
    ModelessDialog* configure_ = nullptr;
    ModelessDialog* buddy_ = nullptr;
};

}  // namespace irc::dialogs
