/*
 * Keeps a JSON object in memory and mirrors it to one file. The constructor loads the object,
 * getters and setters then touch only the copy in memory, and Save writes the whole of it back.
 * One mutex guards the values and the dirty flag; it is not recursive, so a method that holds it
 * must not call another that locks it.
 */
#include "engine/store/preferences.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file, bool readOnly) : file_(std::move(file)) {
    // Read-only does not skip the load: the values are still read below, and only saving and
    // moving the file aside are switched off.
    if (readOnly) {
        writable_ = false;
        notWritableReason_ = "the store is read-only";
    }
    const FileRead read = ReadFileChecked(file_);
    if (read.missing()) return;  // first run
    if (read.failed()) {
        // Not a damaged file: it may hold the player's counters, so it is neither moved nor replaced.
        Log::Error("preferences file " + file_.string() + " cannot be read (" + read.error +
                   "); playing on with empty preferences, and the file is left as it is");
        writable_ = false;
        notWritableReason_ = file_.string() + " could not be read at start";
        return;
    }
    try {
        auto parsed = nlohmann::json::parse(read.bytes);
        // Valid JSON such as `[1]` is refused too, because every accessor looks values up by key.
        // values_ is replaced only after this check.
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        values_ = std::move(parsed);
    } catch (const std::exception& e) {
        Log::Error("preferences file " + file_.string() + " cannot be read (" + e.what() +
                   "); it is kept as " + file_.string() + ".unreadable and the store starts empty");
        if (!readOnly) MoveAside(file_);
        values_ = nlohmann::json::object();
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // The stored type has to match: a key holding 2.0 is not an integer, so the caller gets
    // defaultValue, not 2.
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // A JSON integer does not count as a float: a file holding `1` gives the default, one holding
    // `1.0` gives 1.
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
    // Stored as a floating-point JSON number, so 3 is written out as 3.0 and still reads back
    // through GetFloat after a reload.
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
    // erase must stay left of `||`: with dirty_ first, a store that is already dirty would skip
    // the deletion. An absent key leaves the flag as it was.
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
    // Held across the write, so two saves of this store never race for the file.
    std::lock_guard lock(mutex_);
    // Counts as success although nothing is written, and dirty_ stays as it was.
    if (file_.empty()) return true;  // an in-memory store
    if (!writable_) {
        Log::Warning("preferences not saved: " + notWritableReason_);
        return false;
    }
    // A returned value means failure. dirty_ then keeps its value, so unsaved changes still show
    // as unsaved and a later call can write them.
    if (auto error = WriteFileAtomically(file_, values_.dump(2))) {
        Log::Error("preferences not saved: " + *error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
