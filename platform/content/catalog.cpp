/*
 * Turns the packed JSON catalogue into checked deck entries. Parse validates the document, then
 * passes each deck to CheckDeck, which passes each file to CheckFile. Problems travel back up as
 * messages, each level adding where it happened. A fault in the document's outline ends the parse,
 * while a fault inside a deck costs only that deck.
 */
#include "platform/content/catalog.h"

#include "engine/core/log.h"
#include "platform/content/plain_name.h"

#include <nlohmann/json.hpp>

#include <set>

namespace content {
namespace {

// Far above any deck image; keeps a corrupt catalogue from asking for absurd downloads.
constexpr std::int64_t kMaxFileSize = 64LL * 1024 * 1024;

// Upper-case digits are refused because digests are later compared as plain text, where "AB" and
// "ab" would differ.
bool IsSha256Hex(const std::string& s) {
    if (s.size() != 64) return false;
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A returned string means failure and nullopt means success. On failure `out` may be half filled,
// so the caller drops it.
std::optional<std::string> CheckFile(const nlohmann::json& f, CatalogFile& out) {
    if (!f.is_object()) return "a file entry is not an object";
    const auto name = f.find("name");
    if (name == f.end() || !name->is_string()) return "a file entry has no name";
    out.name = name->get<std::string>();
    // The name becomes part of a path in the cache, so it is checked before the entry is accepted.
    if (!IsPlainName(out.name)) return "file name '" + out.name + "' is not a plain name";
    const auto size = f.find("size");
    // A size written as 12.0 or "12" is refused, since neither is a JSON integer.
    if (size == f.end() || !size->is_number_integer()) return "file '" + out.name + "' has no integer size";
    out.size = size->get<std::int64_t>();
    // Both ends are allowed: an empty file passes, and so does one of exactly 67,108,864 bytes.
    if (out.size < 0 || out.size > kMaxFileSize) return "file '" + out.name + "' has an impossible size";
    const auto sha = f.find("sha256");
    // The type test must come first, because get<std::string>() throws on any other JSON type.
    if (sha == f.end() || !sha->is_string() || !IsSha256Hex(sha->get<std::string>()))
        return "file '" + out.name + "' has no sha256 of 64 lowercase hex digits";
    out.sha256 = sha->get<std::string>();
    return std::nullopt;
}

// One bad file rejects the whole deck, as a deck with a file left out would be incomplete. An
// empty file list is accepted.
std::optional<std::string> CheckDeck(const nlohmann::json& d, CatalogDeck& out) {
    if (!d.is_object()) return "an entry is not an object";
    const auto key = d.find("key");
    if (key == d.end() || !key->is_string()) return "an entry has no key";
    out.key = key->get<std::string>();
    if (!IsPlainName(out.key)) return "key '" + out.key + "' is not a plain name";
    const auto files = d.find("files");
    if (files == d.end() || !files->is_array()) return "deck '" + out.key + "' has no file list";
    std::set<std::string> seen;
    for (const auto& f : *files) {
        CatalogFile file;
        if (auto e = CheckFile(f, file)) return "deck '" + out.key + "': " + *e;
        // Two entries of the same name would share one cache path and overwrite each other. The
        // set copies the name before the file is moved into the deck.
        if (!seen.insert(file.name).second) return "deck '" + out.key + "' lists '" + file.name + "' twice";
        out.files.push_back(std::move(file));
    }
    return std::nullopt;
}

}  // namespace

std::int64_t CatalogDeck::TotalSize() const {
    std::int64_t total = 0;
    for (const auto& f : files) total += f.size;
    return total;
}

// Success does not promise any decks: if every entry is faulty, the result is a catalogue with an
// empty list.
std::optional<Catalog> Catalog::Parse(std::string_view json, std::string* error) {
    auto fail = [&](const std::string& message) -> std::optional<Catalog> {
        if (error) *error = message;
        return std::nullopt;
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const std::exception& e) {
        return fail(std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object()) return fail("not a JSON object");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<int>() != 1)
        return fail("unsupported catalogue version (expected \"version\": 1)");
    const auto decks = doc.find("decks");
    if (decks == doc.end() || !decks->is_array()) return fail("no \"decks\" list");

    Catalog catalog;
    std::set<std::string> keys;
    for (const auto& d : *decks) {
        CatalogDeck deck;
        if (auto e = CheckDeck(d, deck)) {
            engine::Log::Error("content catalogue: " + *e + "; the deck is left out");
            continue;
        }
        // A key is recorded only once its deck has passed the checks, so a broken entry does not
        // block a later valid one with the same key. Among valid entries the first wins.
        if (!keys.insert(deck.key).second) {
            engine::Log::Error("content catalogue: deck '" + deck.key + "' is listed twice; the later entry is left out");
            continue;
        }
        catalog.decks_.push_back(std::move(deck));
    }
    return catalog;
}

// The pointer refers into decks_, so it must not be used after the catalogue is gone.
const CatalogDeck* Catalog::Find(std::string_view key) const {
    for (const auto& d : decks_)
        if (d.key == key) return &d;
    return nullptr;
}

}  // namespace content
