/*
 * Searches and replaces text in plain strings and in markup, resting on one helper that folds
 * ASCII letters when case does not matter. The markup functions gather text into a run and pass it
 * on when a code ends the run or the input is used up, so a match does not reach across such a
 * code. The walk over display lines strips each line of its markup and searches what is left.
 * Nothing is kept between calls.
 */
#include "richtext/layout/text_search.h"

#include "base/ascii.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {
namespace {

// A position past the end is no word byte, so callers may test the byte after a match without a
// length check. The byte before needs its own guard at offset 0.
bool isWordByte(std::string_view text, std::size_t pos) {
    return pos < text.size() && base::isAsciiAlnum(text[pos]);
}

std::optional<std::size_t> findFrom(std::string_view text, std::string_view wanted, bool caseSensitive,
                                    std::size_t from) {
    if (caseSensitive) {
        const std::size_t found = text.find(wanted, from);
        return found == std::string_view::npos ? std::nullopt : std::optional(found);
    }
    // Folding swaps single ASCII letters and keeps the length, so an offset in the folded copy
    // also holds in `text`.
    const std::string folded = base::toAsciiLower(text);
    const std::size_t found = folded.find(base::toAsciiLower(wanted), from);
    return found == std::string::npos ? std::nullopt : std::optional(found);
}

bool runHolds(std::string_view run, std::string_view word, bool caseSensitive, bool wholeWord) {
    if (wholeWord) {
        return findWord(run, word, caseSensitive).has_value();
    }
    return findFrom(run, word, caseSensitive, 0).has_value();
}

/// Replaces every match in a run; whole-word matches only when asked.
std::string replaceInRun(std::string_view run, std::string_view word, std::string_view replacement,
                         bool caseSensitive, bool wholeWord) {
    std::string out;
    std::size_t from = 0;
    // An empty word would match at the same offset without end, so for it the run is copied
    // unchanged.
    while (!word.empty()) {
        std::optional<std::size_t> found = findFrom(run, word, caseSensitive, from);
        // A match touching a letter or digit is passed over by one byte. Replacing "cat" by "dog"
        // as a whole word in "cat concat cat" takes the match at 0, rejects 7 because "n" precedes
        // it, and takes 11, giving "dog concat dog".
        while (found && wholeWord &&
               ((*found > 0 && isWordByte(run, *found - 1)) || isWordByte(run, *found + word.size()))) {
            found = findFrom(run, word, caseSensitive, *found + 1);
        }
        if (!found) {
            break;
        }
        out.append(run.substr(from, *found - from));
        out.append(replacement);
        // The search goes on in `run`, not in `out`, so a replacement that contains the word is
        // not replaced again.
        from = *found + word.size();
    }
    out.append(run.substr(from));
    return out;
}

}  // namespace

std::optional<std::size_t> findNoCase(std::string_view text, std::string_view wanted) {
    return findFrom(text, wanted, false, 0);
}

std::optional<std::size_t> findWord(std::string_view text, std::string_view word, bool caseSensitive) {
    std::size_t from = 0;
    while (auto found = findFrom(text, word, caseSensitive, from)) {
        const bool startsAlone = *found == 0 || !isWordByte(text, *found - 1);
        if (startsAlone && !isWordByte(text, *found + word.size())) {
            return found;
        }
        // The step of at least 1 makes the loop end for an empty word too.
        from = *found + std::max<std::size_t>(word.size(), 1);
    }
    return std::nullopt;
}

bool markupContainsWord(std::string_view markup, std::string_view word, bool caseSensitive, bool wholeWord) {
    std::string run;
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        if (code.type == CodeType::Plain) {
            run += markup[pos];
        } else if (code.type == CodeType::ParagraphEnd) {
            run += '\n';
        } else if (code.type == CodeType::Literal) {
            run += '<';
        } else if (code.type != CodeType::SoftBreak) {
            // Soft break marks were dropped without ending the run, so they do not split a word
            // here; a style code in mid-word does.
            if (runHolds(run, word, caseSensitive, wholeWord)) {
                return true;
            }
            run.clear();
        }
        pos += code.length;
    }
    return runHolds(run, word, caseSensitive, wholeWord);
}

std::string markupReplaceWord(std::string_view markup, std::string_view word, std::string_view replacement,
                              bool caseSensitive, bool wholeWord) {
    std::string out;
    std::string run;
    const auto flush = [&] {
        out += replaceInRun(run, word, replacement, caseSensitive, wholeWord);
        run.clear();
    };
    for (std::size_t pos = 0; pos < markup.size();) {
        const Code code = readCode(markup, pos);
        if (code.type == CodeType::Plain || code.type == CodeType::SoftBreak ||
            code.type == CodeType::ParagraphEnd) {
            // Marks and paragraph ends stay in the run because the output must keep them; neither
            // is a letter or digit, so both count as word edges.
            run += markup[pos];
        } else {
            flush();
            out.append(markup.substr(pos, code.length));
        }
        pos += code.length;
    }
    flush();
    return out;
}

std::optional<int> findNextLine(const LineBuffer& lines, std::string_view text, bool matchCase, bool up) {
    const int count = lines.getLineCount();
    if (count == 0 || text.empty()) {
        return std::nullopt;
    }
    const int start = std::min(lines.firstLine(), count - 1);
    // Going back by one is written as adding count - 1, which keeps the remainder from turning
    // negative. With 5 lines and start 1, `up` visits 2, 3, 4, 0, 1 and the other way visits 0, 4,
    // 3, 2, 1.
    const int step = up ? 1 : count - 1;  // toward older lines, or toward newer ones
    for (int n = 1; n <= count; ++n) {
        const int index = (start + step * n) % count;
        const std::string plain = stripMarkup(lines.getLine(index)->text);
        if (findFrom(plain, text, matchCase, 0)) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace richtext
