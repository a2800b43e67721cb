#include "irc/engine/config/lists_ini.h"

#include "irc/engine/contacts/access_letters.h"
#include "irc/engine/contacts/enemy_changes.h"

#include <algorithm>
#include <array>

namespace irc {

namespace {

/// The ignore types by number, as the file spells them.
constexpr std::array<std::string_view, 7> kIgnoreTypeWords = {"ALL",     "MSGS",    "PUBLIC", "WALLOPS",
                                                              "INVITES", "NOTICES", "CTCPS"};

class Writer {
public:
    void section(std::string_view name) { text_ += "[" + std::string(name) + "]" + std::string(kIniLineEnd); }
    void key(std::string_view key, std::string_view value) {
        text_ += std::string(key) + "=" + std::string(value) + std::string(kIniLineEnd);
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

std::string numbered(std::string_view prefix, std::size_t n) {
    return std::string(prefix) + std::to_string(n);
}

/// A section of numbered values, written only when it gets a key.
void writeTexts(Writer& writer, std::string_view section, std::string_view prefix,
                const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return;
    }
    writer.section(section);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        writer.key(numbered(prefix, i), texts[i]);
    }
}

int decimal(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at++] == '-';
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min<long long>(value * 10 + (text[at] - '0'), 0x7fffffff);
    }
    return static_cast<int>(negative ? -value : value);
}

void readFriendChannel(Friend& person, std::string_view value) {
    std::string_view channel = value;
    std::string_view letters = "none";
    // Split at the last "[", so that a channel name may hold one itself.
    const std::size_t open = value.rfind('[');
    const std::size_t close = open == std::string_view::npos ? open : value.find(']', open);
    if (close != std::string_view::npos) {
        channel = value.substr(0, open);
        letters = value.substr(open + 1, close - open - 1);
    }
    FriendChannel* entry = person.channel(channel);
    if (!entry) {
        entry = &person.channels.emplace_back(FriendChannel{.channel = std::string(channel)});
    }
    if (letters != "none") {
        entry->access = parseFriendFlags("+" + std::string(letters), entry->access);
    }
}

void readFriends(const IniText& ini, FriendList& friends) {
    for (std::size_t i = 0;; ++i) {
        const std::string section = numbered("h", i);
        const auto nick = ini.value(section, "nick");
        if (!nick) {
            return;
        }
        Friend& person = friends.create(*nick, Placement::Oldest);
        for (std::size_t m = 0; const auto mask = ini.value(section, numbered("m", m)); ++m) {
            person.masks.push_back(*mask);
        }
        for (std::size_t c = 0; const auto value = ini.value(section, numbered("c", c)); ++c) {
            readFriendChannel(person, *value);
        }
        if (!person.channel(kAllChannels)) {
            person.channels.push_back(FriendChannel{.channel = std::string(kAllChannels)});
        }
    }
}

void readEnemies(const IniText& ini, EnemyList& enemies) {
    for (std::size_t i = 0;; ++i) {
        const std::string section = numbered("e", i);
        const auto host = ini.value(section, "host");
        if (!host) {
            return;
        }
        Enemy* enemy = loadEnemy(enemies, *host, std::nullopt, 0, std::nullopt, Placement::Oldest);
        for (std::size_t c = 0; const auto value = ini.value(section, numbered("c", c)); ++c) {
            const std::size_t first = value->find(':');
            if (first == std::string::npos) {
                break;
            }
            const std::size_t second = value->find(':', first + 1);
            if (second == std::string::npos || !enemy) {
                continue;
            }
            const std::string channel = value->substr(first + 1, second - first - 1);
            if (enemy->entry(channel)) {
                continue;
            }
            enemy->entries.push_back(
                EnemyEntry{.level = decimal(std::string_view(*value).substr(0, first)),
                           .channel = channel,
                           .reason = reasonOrDefault(std::string_view(*value).substr(second + 1))});
        }
    }
}

void readTexts(const IniText& ini, std::string_view section, std::string_view prefix, TextList& list) {
    for (std::size_t i = 0; const auto value = ini.value(section, numbered(prefix, i)); ++i) {
        list.add(*value, Placement::Oldest);
    }
}

std::vector<IgnoreRow> readIgnores(const IniText& ini) {
    std::vector<IgnoreRow> rows;
    for (std::size_t i = 0; const auto value = ini.value("ignore list", numbered("n", i)); ++i) {
        const std::size_t comma = value->find(',');
        if (comma == std::string::npos) {
            continue;
        }
        const std::string_view word = std::string_view(*value).substr(comma + 1);
        const auto type = std::find(kIgnoreTypeWords.begin(), kIgnoreTypeWords.end(), word);
        if (type == kIgnoreTypeWords.end()) {
            continue;
        }
        IgnoreRow row{.mask = value->substr(0, comma),
                      .type = static_cast<int>(type - kIgnoreTypeWords.begin())};
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const IgnoreRow& r) {
            return r.mask == row.mask && r.type == row.type;
        });
        if (!listed) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace

std::string writeListSections(const ContactBook& book, const std::vector<IgnoreRow>& ignores) {
    Writer writer;
    std::size_t number = 0;
    for (const Friend& person : book.friends.all()) {
        writer.section(numbered("h", number++));
        writer.key("nick", person.nick);
        for (std::size_t i = 0; i < person.masks.size(); ++i) {
            writer.key(numbered("m", i), person.masks[i]);
        }
        for (std::size_t i = 0; i < person.channels.size(); ++i) {
            const std::string letters = friendFlagsText(person.channels[i].access);
            writer.key(numbered("c", i),
                       person.channels[i].channel + "[" + (letters.empty() ? "none" : letters) + "]");
        }
    }
    number = 0;
    for (const Enemy& enemy : book.enemies.all()) {
        writer.section(numbered("e", number++));
        writer.key("host", enemy.hostMask);
        for (std::size_t i = 0; i < enemy.entries.size(); ++i) {
            const EnemyEntry& entry = enemy.entries[i];
            writer.key(numbered("c", i),
                       std::to_string(entry.level) + ":" + entry.channel + ":" + entry.reason);
        }
    }
    writeTexts(writer, "common fingers", "finger", book.commonFingers.all());
    writeTexts(writer, "list files", "n", book.listFiles.all());
    if (!ignores.empty()) {
        writer.section("ignore list");
        for (std::size_t i = 0; i < ignores.size(); ++i) {
            const int type = ignores[i].type;
            const bool known = type >= 0 && static_cast<std::size_t>(type) < kIgnoreTypeWords.size();
            writer.key(numbered("n", i),
                       known ? ignores[i].mask + "," + std::string(kIgnoreTypeWords[type]) : "");
        }
    }
    return writer.take();
}

std::vector<IgnoreRow> readListSections(const IniText& ini, ContactBook& book) {
    readFriends(ini, book.friends);
    readEnemies(ini, book.enemies);
    readTexts(ini, "common fingers", "finger", book.commonFingers);
    readTexts(ini, "list files", "n", book.listFiles);
    return readIgnores(ini);
}

}  // namespace irc
