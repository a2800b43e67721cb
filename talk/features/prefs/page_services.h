#pragma once
/// What the pages ask of the system beyond their controls: the choosers and message boxes, and
/// the lists of `talk` that some pages edit in place (colours, word matches, own icons).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talk/core/settings/colour_table.h"
#include "talk/core/wordmatch/word_match.h"
#include "talk/features/prefs/own_icon.h"
#include "talk/features/prefs/page_controls.h"

namespace talk::prefs {

/// A colour as red, green and blue, 0 to 255 each.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// A rectangle of a page in dialog units, right and bottom excluded.
struct DialogRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// A square of colour the page paints, or the word it shows when there is no colour.
struct Swatch {
    DialogRect rect;
    std::optional<Rgb> colour;
    std::string_view word;
};

/// The colour setting of a font record: 0x00BBGGRR, or -1 for none.
int packedColour(Rgb colour);
Rgb unpackedColour(int packed);

/// The extra box the colour chooser shows.
enum class ColourBox {
    none,
    defaultColour,  ///< "Default"
    transparent,    ///< "Transparent"
};

struct ChosenColour {
    Rgb colour;
    bool boxChecked = false;
};

/// What the font chooser starts from and gives back.
struct FontChoice {
    std::string face;
    int tenths = 0;  ///< size in tenths of a point; the chooser is started from the whole points
    bool bold = false;
    bool italic = false;
};

/// The system's choosers and messages, owned by the page window.
class PagePickers {
public:
    virtual ~PagePickers() = default;
    virtual std::optional<std::string> chooseFolder(std::string_view title) = 0;
    /// An existing file matching one filter.
    virtual std::optional<std::string> chooseFile(std::string_view filterName, std::string_view pattern) = 0;
    virtual std::optional<ChosenColour> chooseColour(std::optional<Rgb> initial, ColourBox box) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& start) = 0;
    virtual void message(std::string_view text, std::string_view caption) = 0;
    /// Opens a web address in the user's browser.
    virtual void openAddress(std::string_view address) = 0;
};

/// `talk`'s word-match entries as the page edits them. An entry keeps its key for as long as it
/// is listed, so a row or an open editor finds it again, or finds it gone.
using WordEntryKey = RowKey;

class WordMatchStore {
public:
    virtual ~WordMatchStore() = default;
    /// The keys in list order.
    virtual std::vector<WordEntryKey> keys() const = 0;
    virtual const wordmatch::WordMatchEntry* find(WordEntryKey key) const = 0;
    virtual WordEntryKey append(wordmatch::WordMatchEntry entry) = 0;
    virtual void remove(WordEntryKey key) = 0;
    /// Shows the entry's editor again, or opens its first one (in add mode for a new entry).
    virtual void edit(WordEntryKey key, bool addMode) = 0;
};

/// The parts of `talk` that pages reach directly.
class PageServices {
public:
    virtual ~PageServices() = default;
    virtual settings::ColourTable& colours() = 0;
    virtual WordMatchStore& wordMatches() = 0;
    virtual OwnIconHost& ownIcons() = 0;
    virtual std::filesystem::path talkIni() const = 0;
    /// cache.ini in `talk`'s temporary directory.
    virtual std::filesystem::path cacheCopy() const = 0;
};

}  // namespace talk::prefs
