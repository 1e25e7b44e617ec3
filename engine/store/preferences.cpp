#include "engine/store/preferences.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    const auto text = ReadWholeFile(file_);
    if (!text) return;  // first run
    try {
        auto parsed = nlohmann::json::parse(*text);
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        values_ = std::move(parsed);
    } catch (const std::exception& e) {
        Log::Error("preferences file " + file_.string() + " cannot be read (" + e.what() +
                   "); it is kept as " + file_.string() + ".unreadable and the store starts empty");
        MoveAside(file_);
        values_ = nlohmann::json::object();
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_float()) return defaultValue;
    return it->get<float>();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

bool Preferences::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void Preferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    dirty_ = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    values_[key] = static_cast<double>(value);
    if (!values_[key].is_number_float()) values_[key] = nlohmann::json(static_cast<double>(value));
    dirty_ = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    dirty_ = values_.erase(key) > 0 || dirty_;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool Preferences::dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

bool Preferences::Save() {
    std::string text;
    {
        std::lock_guard lock(mutex_);
        if (file_.empty()) return true;  // an in-memory store
        text = values_.dump(2);
    }
    if (auto error = WriteFileAtomically(file_, text)) {
        Log::Error("preferences not saved: " + *error);
        return false;
    }
    std::lock_guard lock(mutex_);
    dirty_ = false;
    return true;
}

}  // namespace engine
