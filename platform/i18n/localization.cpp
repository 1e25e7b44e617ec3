/*
 * Loads JSON string tables into one map per language, serves texts by key for the current language
 * and keeps labels in step with it. Instance() finds or creates the manager; its Awake records it
 * in a file-level pointer and loads the tables, and OnDestroy clears that pointer. SetLanguage
 * raises languageChanged, to which enabled LocalizedLabels subscribe, and each of them then
 * fetches its text again.
 */
#include "platform/i18n/localization.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/ui/label.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace i18n {
namespace {
Localization* registered = nullptr;
}

Localization* Localization::Registered() { return registered; }

// The engine is searched before a node is made, so a manager that exists but has not registered
// yet is reused instead of doubled.
Localization& Localization::Instance() {
    if (registered) return *registered;
    auto& eng = engine::Engine::Current();
    if (auto* found = eng.FindComponent<Localization>()) return *found;
    auto& node = eng.persistentRoot().CreateChild("LocalizationManager");
    return node.AddComponent<Localization>();
}

void Localization::Awake() {
    // A second manager destroys its own node and returns before loading, so the first keeps its
    // tables and subscribers.
    if (registered && registered != this) {
        node().Destroy();
        return;
    }
    registered = this;
    engine().DontDestroyOnLoad(node());
    LoadTables();
}

void Localization::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving manager.
    if (registered == this) registered = nullptr;
}

void Localization::LoadTables() {
    languages_.clear();
    tables_.clear();
    for (const auto& file : engine().resources().List("i18n")) {
        if (file.extension() != ".json") continue;
        try {
            const auto text = engine::ReadWholeFile(file);
            const auto doc = nlohmann::json::parse(text.value_or(""));
            const std::string code = doc.at("code").get<std::string>();
            // When two files give the same code, the first one listed wins and the later one is
            // ignored.
            if (tables_.count(code)) continue;
            auto& table = tables_[code];
            for (const auto& [key, value] : doc.at("strings").items()) table[key] = value.get<std::string>();
            languages_.push_back({code, doc.value("name", code), doc.value("order", 1000)});
        } catch (const std::exception& e) {
            engine::Log::Error("string table " + file.string() + " cannot be read: " + e.what());
        }
    }
    // Languages of equal order stay in the order their files were listed.
    std::stable_sort(languages_.begin(), languages_.end(),
                     [](const Language& a, const Language& b) { return a.order < b.order; });
    // A reload keeps the current language while its table still exists. Otherwise Spanish is
    // chosen, then the first of the list, which is why the sort comes before this.
    if (current_.empty() || !tables_.count(current_)) current_ = tables_.count("es") ? "es" : (languages_.empty() ? "" : languages_.front().code);
}

std::string LanguageOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@' || c == ':') break;
        // Only ASCII letters get past this test, so setting bit 0x20 below lowers them: 'P' (0x50)
        // becomes 'p' (0x70).
        if (c < 'A' || (c > 'Z' && c < 'a') || c > 'z') return "";
        code += static_cast<char>(c | 0x20);
    }
    // This rejects "C" (one letter) and "POSIX" (five), which are no languages.
    if (code.size() < 2 || code.size() > 3) return "";
    return code;
}

std::optional<std::string> Localization::DeviceLanguage() const {
    // The locale variables in the order gettext reads them (SDL puts LANG before LANGUAGE and
    // skips LC_ALL); where none is set (phones, other desktops) the system's list from SDL.
    std::vector<std::string> preferred;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view list(value);
        while (!list.empty()) {
            // A value may be a list: "de:en" gives "de", then "en". Without a colon, substr(0,
            // npos) takes the rest and the loop ends.
            const auto colon = list.find(':');
            preferred.emplace_back(list.substr(0, colon));
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    if (preferred.empty())
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            // SDL ends the array with an entry whose language is null, and one SDL_free releases
            // the whole block.
            for (const SDL_Locale* l = locales; l->language; ++l) preferred.push_back(l->language);
            SDL_free(locales);
        }
    for (const std::string& locale : preferred) {
        const std::string code = LanguageOfLocale(locale);
        if (!code.empty() && HasLanguage(code)) return code;
    }
    return std::nullopt;
}

bool Localization::HasLanguage(const std::string& code) const { return tables_.count(code) > 0; }

bool Localization::SetLanguage(const std::string& code) {
    if (!HasLanguage(code)) {
        engine::Log::Warning("no texts for language '" + code + "'");
        return false;
    }
    if (code == current_) return true;
    // Set before the event is raised, because the handlers read their texts through current_.
    current_ = code;
    languageChanged.Raise();
    return true;
}

bool Localization::HasKey(const std::string& key) const {
    auto t = tables_.find(current_);
    return t != tables_.end() && t->second.count(key);
}

std::string Localization::Text(const std::string& key) const {
    auto t = tables_.find(current_);
    if (t != tables_.end()) {
        auto it = t->second.find(key);
        if (it != t->second.end()) return it->second;
    }
    // The record is kept per language and key, so a missing key is logged again after a switch to
    // another language that lacks it too.
    if (!reportedMissing_[current_ + "/" + key]) {
        reportedMissing_[current_ + "/" + key] = true;
        engine::Log::Warning("missing text '" + key + "' for language '" + current_ + "'");
    }
    return key;
}

void LocalizedLabel::SetKey(std::string key) {
    key_ = std::move(key);
    // A disabled label only stores the key; OnEnable fetches the text later.
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedLabel::OnEnable() {
    auto& loc = Localization::Instance();
    token_ = loc.languageChanged.Add([this] { Refresh(); });
    Refresh();
}

void LocalizedLabel::OnDisable() {
    // Registered() is used here instead of Instance(), so that a label disabled during shutdown
    // does not create a new manager.
    if (auto* loc = Localization::Registered()) loc->languageChanged.Remove(token_);
}

void LocalizedLabel::Refresh() {
    if (key_.empty()) return;
    if (auto* label = node().GetComponent<engine::Label>()) label->SetText(Localization::Instance().Text(key_));
}

}  // namespace i18n
