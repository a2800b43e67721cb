#pragma once
/// The list sections of lists.ini: friends, enemies, common fingers, channel-list files and the
/// ignore list, in that order and before the engine's own sections (custom servers, profiles).
/// Each list is written in its order and read back into the same order. Notify nicks are not
/// stored here: the host keeps the contacts.

#include "irc/engine/config/ini_text.h"
#include "irc/engine/contacts/contact_book.h"

#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// One ignore entry as the file holds it; the ignore list itself is the engine's.
struct IgnoreRow {
    std::string mask;
    int type = 0;
};

/// The line end of the written file.
inline constexpr std::string_view kIniLineEnd = "\r\n";

/// The sections' text, each line ending in CR LF; the ignore rows in list order.
std::string writeListSections(const ContactBook& book, const std::vector<IgnoreRow>& ignores);

/// Fills the book's lists from the file, each in the order written, and returns the ignore rows in
/// file order. An ignore row is dropped only when one of the same mask and type came before it.
std::vector<IgnoreRow> readListSections(const IniText& ini, ContactBook& book);

}  // namespace irc
