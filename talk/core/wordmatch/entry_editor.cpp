/*
 * Holds a draft of one entry from construction until a button decides its fate. The constructor
 * and save() each ask findEntry anew instead of keeping a pointer, so no pointer is held while the
 * list may change. A service may be unset, and is tested before it is called.
 */
#include "talk/core/wordmatch/entry_editor.h"

namespace talk::wordmatch {
EntryEditor::EntryEditor(bool addMode, EditorServices services)
    : addMode_(addMode), services_(std::move(services)) {
    if (const WordMatchEntry* entry = services_.findEntry ? services_.findEntry() : nullptr) {
        draft_ = *entry;
    }
}

void EntryEditor::changeTextColour(EntryColour colour) {
    draft_.textRed = colour.red;
    draft_.textGreen = colour.green;
    draft_.textBlue = colour.blue;
}

void EntryEditor::changeBackColour(EntryColour colour) {
    draft_.backRed = colour.red;
    draft_.backGreen = colour.green;
    draft_.backBlue = colour.blue;
}

EditorOutcome EntryEditor::addEvent() {
    if (draft_.eventType.empty()) {
        return {false, "Please type in an event type first.", "Velloran Error: No event type entered."};
    }
    if (services_.declareEvent) {
        services_.declareEvent(userEventName(draft_.eventType));
    }
    // The default outcome has close false and no message, so the dialog stays open and silent; the
    // draft is not stored here.
    return {};
}

EditorOutcome EntryEditor::save() {
    if (draft_.word.empty()) {
        return {false, "You must enter in a word or hit cancel.",
                "Velloran Warning: Not enough information given"};
    }
    if (draft_.word.size() > kMaxWordLength) {
        draft_.word.resize(kMaxWordLength);
    }
    WordMatchEntry* entry = services_.findEntry ? services_.findEntry() : nullptr;
    if (entry == nullptr) {
        return {true, {}, {}};  // the entry went while the dialog was open: nothing to store
    }
    *entry = draft_;
    // Reads the entry just stored, so the event is declared only when its flag is on; addEvent()
    // declares without looking at the flag.
    if (entry->event && !entry->eventType.empty() && services_.declareEvent) {
        services_.declareEvent(userEventName(entry->eventType));
    }
    if (services_.markDirty) {
        services_.markDirty();
    }
    return {true, {}, {}};
}

EditorOutcome EntryEditor::cancel() {
    if (addMode_ && services_.removeEntry) {
        services_.removeEntry();
    }
    return {true, {}, {}};
}

}  // namespace talk::wordmatch
