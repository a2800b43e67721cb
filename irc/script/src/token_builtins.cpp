// Token lists: a list's tokens are the runs of characters outside the delimiter set, and a rebuilt
// list joins them with the whole delimiter text. The argument is never split in place.

#include <string>
#include <string_view>
#include <vector>

#include "builtins.h"

namespace script {
namespace {

// Splits a list into tokens, finds or changes one, and joins the tokens again where the built-in
// returns a list. `runTokenBuiltin` splits before it looks at the id, taking the list from the
// first argument and the delimiters from the last, so the span must not be empty. The tokens are
// views into the argument texts, which must outlive them; results are copied into new strings.
// Scripts count tokens from 1, the vector from 0.
std::vector<std::string_view> tokensOf(std::string_view list, std::string_view delimiters) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < list.size()) {
        // Skipping the whole run of delimiters means no token is empty: ",a,,b" split at "," gives
        // "a" and "b".
        const std::size_t start = list.find_first_not_of(delimiters, at);
        if (start == std::string_view::npos) {
            break;
        }
        // Without a further delimiter the search returns `npos`; capping it at the list's size
        // ends the last token there and stops the loop.
        const std::size_t end = std::min(list.find_first_of(delimiters, start), list.size());
        tokens.push_back(list.substr(start, end - start));
        at = end;
    }
    return tokens;
}

std::string join(const std::vector<std::string_view>& tokens, std::string_view delimiters) {
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0) {
            // Each character of the set separates, but the whole set is written back: "a b,c" with
            // " ," is rebuilt as "a ,b ,c".
            out.append(delimiters);
        }
        out.append(tokens[i]);
    }
    return out;
}

// The comparison is exact, case included, and the first of several equal tokens wins.
std::ptrdiff_t indexOf(const std::vector<std::string_view>& tokens, std::string_view token) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == token) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

}  // namespace

Value runTokenBuiltin(Builtin id, std::span<const Value> a) {
    const std::string_view list = a[0].textOrEmpty();
    const std::string_view delimiters = a[a.size() - 1].textOrEmpty();
    std::vector<std::string_view> tokens = tokensOf(list, delimiters);
    switch (id) {
        case Builtin::Gettok: {
            const std::int32_t n = a[1].integer;
            // Testing for values below 1 first keeps a negative number from reaching the unsigned
            // cast.
            if (n < 1 || static_cast<std::size_t>(n) > tokens.size()) {
                return Value::makeNull();
            }
            return Value::makeString(std::string(tokens[static_cast<std::size_t>(n) - 1]));
        }
        case Builtin::Findtok: {
            const std::ptrdiff_t at = indexOf(tokens, a[1].textOrEmpty());
            return Value::makeInteger(at < 0 ? -1 : static_cast<std::int32_t>(at + 1));
        }
        case Builtin::Addtok: {
            const std::string_view token = a[1].textOrEmpty();
            // An empty list or a token already present gives null, not the unchanged list.
            if (tokens.empty() || indexOf(tokens, token) >= 0) {
                return Value::makeNull();
            }
            tokens.push_back(token);
            return Value::makeString(join(tokens, delimiters));
        }
        case Builtin::Instok: {
            const std::string_view token = a[1].textOrEmpty();
            const std::int32_t n = a[2].integer;
            // A position below 1 inserts nothing, but the rebuilt list still loses leading,
            // trailing and repeated delimiters.
            if (n < 1) {
                return Value::makeString(join(tokens, delimiters));
            }
            // The position must name an existing token, so this cannot append, and an empty list
            // always gives null here.
            if (static_cast<std::size_t>(n) > tokens.size()) {
                return Value::makeNull();
            }
            if (n == 1) {
                // The list as it stands, not rebuilt.
                return Value::makeString(std::string(token) + std::string(delimiters) + std::string(list));
            }
            // The new token takes position n and moves the rest back: "x" at 2 in "a,b" gives
            // "a,x,b".
            tokens.insert(tokens.begin() + (n - 1), token);
            return Value::makeString(join(tokens, delimiters));
        }
        case Builtin::Remtok: {
            const std::ptrdiff_t at = indexOf(tokens, a[1].textOrEmpty());
            // The only token cannot be removed; that gives null, as a missing token does.
            if (at < 0 || tokens.size() == 1) {
                return Value::makeNull();
            }
            tokens.erase(tokens.begin() + at);
            return Value::makeString(join(tokens, delimiters));
        }
        case Builtin::Reptok: {
            const std::ptrdiff_t at = indexOf(tokens, a[1].textOrEmpty());
            if (at < 0) {
                return Value::makeNull();
            }
            // Only the first match changes. An empty replacement keeps its place, so replacing "b"
            // in "a,b" gives "a,".
            tokens[static_cast<std::size_t>(at)] = a[2].textOrEmpty();
            return Value::makeString(join(tokens, delimiters));
        }
        default:
            return Value::makeVoid();
    }
}

}  // namespace script
