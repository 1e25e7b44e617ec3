#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace i18n {

struct Language {
    std::string code;  ///< "es", "en"
    std::string name;  ///< the language's own name, "Español"
    int order = 1000;  ///< place in the language list ("order" in the table), then by code
};

/// The language code of a locale name: "pt_BR.UTF-8" -> "pt", "de-AT" -> "de"; "" for
/// "C", "POSIX" or anything that is not a language.
std::string LanguageOfLocale(std::string_view locale);

/// The localisation package: string tables from assets/i18n/<code>.json
/// ({"code": "es", "name": "Español", "order": 0, "strings": {"Combo.First": "..."}}), the current
/// language, the device language and a notification when the language changes.
/// Long-lived: `Instance()` returns the registered one or makes "LocalizationManager".
class Localization : public engine::Component {
public:
    static Localization& Instance();
    static Localization* Registered();

    const std::vector<Language>& availableLanguages() const { return languages_; }
    const std::string& currentLanguage() const { return current_; }
    /// The first of the system's preferred languages that the game has texts for.
    std::optional<std::string> DeviceLanguage() const;
    /// Switches to `code`; false (nothing changes) when there is no table for it.
    bool SetLanguage(const std::string& code);
    bool HasLanguage(const std::string& code) const;
    /// The text of `key` in the current language; the key itself (logged once) when missing.
    std::string Text(const std::string& key) const;
    bool HasKey(const std::string& key) const;

    engine::Event<> languageChanged;

    /// Reads the string tables (done on first use; tests may call it again).
    void LoadTables();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Language> languages_;
    std::map<std::string, std::map<std::string, std::string>> tables_;
    std::string current_;
    mutable std::map<std::string, bool> reportedMissing_;
};

/// Keeps a Label on the same node showing the text of `key` in the current language.
class LocalizedLabel : public engine::Component {
public:
    LocalizedLabel() = default;
    explicit LocalizedLabel(std::string textKey) : key_(std::move(textKey)) {}

    const std::string& key() const { return key_; }
    void SetKey(std::string key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string key_;
    engine::Event<>::Token token_ = 0;
};

}  // namespace i18n
