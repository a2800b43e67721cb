#pragma once
/// The per-medium lists as the pages' medium combos show them: every record but "Default", in
/// list order, so that combo index i is the i-th of them.

#include <string>
#include <vector>

#include "base/ascii.h"
#include "talk/core/settings/talk_settings.h"
#include "talk/features/prefs/page_controls.h"

namespace talk::prefs {

template <class Record>
bool isDefaultRecord(const Record& record) {
    return base::equalsFolded(record.name, settings::kDefaultRecordName);
}

/// The names the combo lists.
template <class Record>
std::vector<std::string> listedNames(const std::vector<Record>& records) {
    std::vector<std::string> names;
    for (const Record& record : records) {
        if (!isDefaultRecord(record)) {
            names.push_back(record.name);
        }
    }
    return names;
}

/// The record of combo index `index`, or null outside the list.
template <class Record>
Record* listedRecord(std::vector<Record>& records, int index) {
    if (index < 0) {
        return nullptr;
    }
    for (Record& record : records) {
        if (!isDefaultRecord(record) && index-- == 0) {
            return &record;
        }
    }
    return nullptr;
}

template <class Record>
Record* defaultRecord(std::vector<Record>& records) {
    for (Record& record : records) {
        if (isDefaultRecord(record)) {
            return &record;
        }
    }
    return nullptr;
}

/// Fills a medium combo and selects its first item; the index selected, or -1 for an empty list.
template <class Record>
int fillMediumCombo(PageControls& controls, int combo, const std::vector<Record>& records) {
    const std::vector<std::string> names = listedNames(records);
    controls.setItems(combo, names);
    if (names.empty()) {
        return -1;
    }
    controls.select(combo, 0);
    return 0;
}

}  // namespace talk::prefs
