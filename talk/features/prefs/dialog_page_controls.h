/*
 * Declares the Win32 form of PageControls, in which each call looks up a child window by its
 * control id and reads or changes it directly.
 */
#pragma once
/// A page's controls as the child windows of its dialog: buttons, edit boxes, drop-down lists,
/// the colour tree and the word list.

#include <windows.h>

#include "talk/features/prefs/page_controls.h"

namespace talk::prefs {

// Holds nothing but the dialog handle, so the dialog must exist while the methods are used. Tree
// indices and row keys given to setTree and insertRowAtTop are what treeSelection and markedRow
// hand back.
class DialogPageControls : public PageControls {
public:
    explicit DialogPageControls(HWND dialog) : dialog_(dialog) {}

    bool checked(int control) const override;
    void setChecked(int control, bool on) override;
    std::string text(int control, std::size_t limit) const override;
    void setText(int control, std::string_view text) override;
    void enable(int control, bool on) override;

    void setItems(int control, const std::vector<std::string>& items) override;
    int selected(int control) const override;
    void select(int control, int index) override;

    void setTree(int control, const std::vector<TreeNode>& nodes) override;
    std::optional<std::size_t> treeSelection(int control) const override;

    void setColumns(int control, const std::vector<ListColumn>& columns) override;
    void insertRowAtTop(int control, RowKey key, const std::vector<std::string>& texts) override;
    bool removeRow(int control, RowKey key) override;
    std::optional<RowKey> markedRow(int control) const override;
    void markFirstRow(int control) override;
    void sortRows(int control, const std::function<int(RowKey, RowKey)>& compare) override;

    void repaint() override;

private:
    // The handle is fetched anew on every call and is null when the dialog has no control with
    // that id.
    HWND item(int control) const { return ::GetDlgItem(dialog_, control); }
    // Borrowed: this class neither creates nor destroys the dialog.
    HWND dialog_;
};

}  // namespace talk::prefs
