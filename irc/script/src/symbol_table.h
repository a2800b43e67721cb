#pragma once
/// The one symbol table of all scripts. Scopes go by function name: a symbol made while a function
/// runs belongs to that function's name and goes when a call of it returns; one made at a script's
/// top level is global. Cells are shared, so a by-reference parameter keeps its cell alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "syntax_tree.h"

namespace script {

enum class SymbolKind : std::uint8_t { Integer = 0, String = 1, Function = 2, ArgList = 3 };

struct Cell {
    std::int32_t integer = 0;
    std::optional<std::string> text;
    std::shared_ptr<const Function> function;
};

struct Symbol {
    SymbolKind kind = SymbolKind::Integer;
    std::string name;
    std::string owner;  ///< the owning function's name; empty for a global
    std::string scriptName;
    std::shared_ptr<Cell> cell = std::make_shared<Cell>();
};
using SymbolPtr = std::shared_ptr<Symbol>;

class SymbolTable {
public:
    /// `tell` shows the table's diagnostics to the user.
    explicit SymbolTable(std::function<void(std::string_view)> tell) : tell_(std::move(tell)) {}

    /// The newest symbol of that kind and name owned by `scope`, else the newest global one.
    SymbolPtr find(SymbolKind kind, std::string_view name, std::string_view scope) const;
    /// The newest global symbol of that kind and name that the script made.
    SymbolPtr findInScript(SymbolKind kind, std::string_view name, std::string_view scriptName) const;
    /// A symbol of any kind with that name owned by `scope`; globals never match.
    SymbolPtr findLocal(std::string_view name, std::string_view scope) const;
    /// A new symbol owned by `scope`, or none (with a diagnostic) when `findLocal` finds the name
    /// already.
    SymbolPtr add(SymbolKind kind, std::string_view name, std::string_view scope,
                  std::string_view scriptName);
    /// Removes every symbol that `owner` owns.
    void removeOwnedBy(std::string_view owner);
    /// Removes every symbol tagged with the script's name.
    void removeScript(std::string_view scriptName);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Index = std::unordered_map<std::string, std::vector<SymbolPtr>, Hash, std::equal_to<>>;
    static void erase(Index& index, const std::string& key, const Symbol* symbol);

    std::function<void(std::string_view)> tell_;
    Index byName_;   ///< oldest first
    Index byOwner_;  ///< owned symbols only
};

}  // namespace script
