#include "platform/i18n/localization.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/ui/label.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace i18n {
namespace {
Localization* registered = nullptr;
}

Localization* Localization::Registered() { return registered; }

Localization& Localization::Instance() {
    if (registered) return *registered;
    auto& eng = engine::Engine::Current();
    if (auto* found = eng.FindComponent<Localization>()) return *found;
    auto& node = eng.persistentRoot().CreateChild("LocalizationManager");
    return node.AddComponent<Localization>();
}

void Localization::Awake() {
    if (registered && registered != this) {
        node().Destroy();
        return;
    }
    registered = this;
    engine().DontDestroyOnLoad(node());
    LoadTables();
}

void Localization::OnDestroy() {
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
            if (tables_.count(code)) continue;
            auto& table = tables_[code];
            for (const auto& [key, value] : doc.at("strings").items()) table[key] = value.get<std::string>();
            languages_.push_back({code, doc.value("name", code)});
        } catch (const std::exception& e) {
            engine::Log::Error("string table " + file.string() + " cannot be read: " + e.what());
        }
    }
    if (current_.empty() || !tables_.count(current_)) current_ = tables_.count("es") ? "es" : (languages_.empty() ? "" : languages_.front().code);
}

std::optional<std::string> Localization::DeviceLanguage() const {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    if (code.empty())
        if (const char* lang = std::getenv("LANG")) code = std::string(lang).substr(0, 2);
    if (code.size() >= 2) code = code.substr(0, 2);
    if (HasLanguage(code)) return code;
    return std::nullopt;
}

bool Localization::HasLanguage(const std::string& code) const { return tables_.count(code) > 0; }

bool Localization::SetLanguage(const std::string& code) {
    if (!HasLanguage(code)) {
        engine::Log::Warning("no texts for language '" + code + "'");
        return false;
    }
    if (code == current_) return true;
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
    if (!reportedMissing_[current_ + "/" + key]) {
        reportedMissing_[current_ + "/" + key] = true;
        engine::Log::Warning("missing text '" + key + "' for language '" + current_ + "'");
    }
    return key;
}

void LocalizedLabel::SetKey(std::string key) {
    key_ = std::move(key);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedLabel::OnEnable() {
    auto& loc = Localization::Instance();
    token_ = loc.languageChanged.Add([this] { Refresh(); });
    Refresh();
}

void LocalizedLabel::OnDisable() {
    if (auto* loc = Localization::Registered()) loc->languageChanged.Remove(token_);
}

void LocalizedLabel::Refresh() {
    if (key_.empty()) return;
    if (auto* label = node().GetComponent<engine::Label>()) label->SetText(Localization::Instance().Text(key_));
}

}  // namespace i18n
