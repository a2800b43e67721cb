#pragma once
/// What the tabbed dialogs share: the tabs themselves, the pages shown in the tab's display area
/// with the themed page texture, and a page that hands its buttons to the dialog that holds it.

#include "irc/dialogs/framework/modeless_dialog.h"
#include "irc/dialogs/framework/page_icon.h"

#include <functional>
#include <memory>
#include <vector>

namespace irc::dialogs {

/// Inserts the tabs' labels in order.
void insertTabs(HWND tabs, const std::vector<const char*>& labels);

/// Gives a page the tab texture of a themed system (looked up at run time; nothing without it).
void applyTabTexture(HWND page);

/// Moves `page` into the display area of `tabs`, just after the tab control in tab order.
void placeInTabs(HWND tabs, HWND page);

/// One page of a tabbed dialog. Its commands go to `commands`; Enter and Escape go on to the
/// dialog that holds it.
class TabPage final : public ModelessDialog {
public:
    explicit TabPage(const DialogEnvironment& environment) : ModelessDialog(environment) {}

    /// Creates the page as a child of `owner`, inside `tabs`; null when that fails.
    static TabPage* open(const DialogEnvironment& environment, int templateId, HWND owner, HWND tabs);

    std::function<bool(int control, int notification)> commands;

    /// Gives the page the header icon `iconId`, painted (and printed) with its corner at `at` in
    /// dialog units until the page is destroyed.
    void showIcon(int iconId, POINT at);

    using ModelessDialog::item;
    using ModelessDialog::itemText;
    using ModelessDialog::setItemText;
    bool checked(int control) const { return IsDlgButtonChecked(window(), control) == BST_CHECKED; }
    void check(int control, bool on) const {
        CheckDlgButton(window(), control, on ? BST_CHECKED : BST_UNCHECKED);
    }

private:
    bool onInit() override;
    bool onCommand(int control, int notification) override;
    void onDestroy() override { icon_.reset(); }
    std::optional<INT_PTR> onMessage(UINT message, WPARAM, LPARAM) override;

    std::unique_ptr<PageIcon> icon_;
    POINT iconAt_{};
};

}  // namespace irc::dialogs
