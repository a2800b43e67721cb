#include "symbol_table.h"

#include <algorithm>
#include <cstdio>

#include "message.h"

namespace script {

namespace {

constexpr std::string_view kAlreadyExists[] = {
    "*** integer \"%s\" already exists.\n",
    "*** string \"%s\" already exists.\n",
    "*** function \"%s\" already exists.\n",
    "*** arglist \"%s\" already exists.\n",
};

}  // namespace

SymbolPtr SymbolTable::find(SymbolKind kind, std::string_view name, std::string_view scope) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        return nullptr;
    }
    SymbolPtr global;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        const Symbol& symbol = **it;
        if (symbol.kind != kind) {
            continue;
        }
        if (!scope.empty() && symbol.owner == scope) {
            return *it;
        }
        if (symbol.owner.empty() && !global) {
            global = *it;
        }
    }
    return global;
}

SymbolPtr SymbolTable::findInScript(SymbolKind kind, std::string_view name,
                                    std::string_view scriptName) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        return nullptr;
    }
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        const Symbol& symbol = **it;
        if (symbol.kind == kind && symbol.owner.empty() && symbol.scriptName == scriptName) {
            return *it;
        }
    }
    return nullptr;
}

SymbolPtr SymbolTable::findLocal(std::string_view name, std::string_view scope) const {
    if (scope.empty()) {
        return nullptr;
    }
    const auto found = byOwner_.find(scope);
    if (found == byOwner_.end()) {
        return nullptr;
    }
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        if ((*it)->name == name) {
            return *it;
        }
    }
    return nullptr;
}

SymbolPtr SymbolTable::add(SymbolKind kind, std::string_view name, std::string_view scope,
                           std::string_view scriptName) {
    if (const SymbolPtr existing = findLocal(name, scope)) {
        // Standard output as ever, and the console, since a windowed program has no standard output.
        const std::string line =
            formatMessage(kAlreadyExists[static_cast<std::size_t>(existing->kind)], {name});
        std::fputs(line.c_str(), stdout);
        tell_(line);
        return nullptr;
    }
    auto symbol = std::make_shared<Symbol>();
    symbol->kind = kind;
    symbol->name = std::string(name);
    symbol->owner = std::string(scope);
    symbol->scriptName = std::string(scriptName);
    byName_[symbol->name].push_back(symbol);
    if (!scope.empty()) {
        byOwner_[symbol->owner].push_back(symbol);
    }
    return symbol;
}

void SymbolTable::erase(Index& index, const std::string& key, const Symbol* symbol) {
    const auto found = index.find(key);
    if (found == index.end()) {
        return;
    }
    auto& list = found->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const SymbolPtr& s) { return s.get() == symbol; }),
        list.end());
    if (list.empty()) {
        index.erase(found);
    }
}

void SymbolTable::removeOwnedBy(std::string_view owner) {
    const auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) {
        return;
    }
    const std::vector<SymbolPtr> owned = std::move(found->second);
    byOwner_.erase(found);
    for (const SymbolPtr& symbol : owned) {
        erase(byName_, symbol->name, symbol.get());
    }
}

void SymbolTable::removeScript(std::string_view scriptName) {
    std::vector<SymbolPtr> doomed;
    for (const auto& [name, list] : byName_) {
        for (const SymbolPtr& symbol : list) {
            if (symbol->scriptName == scriptName) {
                doomed.push_back(symbol);
            }
        }
    }
    for (const SymbolPtr& symbol : doomed) {
        erase(byName_, symbol->name, symbol.get());
        if (!symbol->owner.empty()) {
            erase(byOwner_, symbol->owner, symbol.get());
        }
    }
}

}  // namespace script
