/*
 * Keeps settings as one nested JSON tree and lets overrides into it only after a check. Override
 * runs Check over the whole input against the current values and the ranges, and only then Merge,
 * so a bad entry leaves the tree untouched. OverrideFromFile and Set both end in Override, while
 * the getters go through Lookup, which follows a dotted name down the tree. A getter that finds no
 * fitting value logs an error and returns an empty, false or zero one.
 */
#include "engine/core/settings.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>

namespace engine {
namespace {

constexpr double kFloatLimit = 1e9;

// Formats range limits for error text: whole values print without decimals, so 86400.0 gives
// 86400, and others get up to 15 digits, so 0.25 stays 0.25.
std::string Number(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    std::ostringstream text;
    text << std::setprecision(15) << value;
    return text.str();
}

// Recurses into objects instead of replacing them, so {"content": {"host": ...}} changes the host
// and keeps the other entries of content.
void Merge(nlohmann::json& into, const nlohmann::json& from) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->is_object())
            Merge(into[it.key()], *it);
        else
            into[it.key()] = *it;
    }
}

}  // namespace

std::optional<std::string> Settings::Check(const nlohmann::json& known, const nlohmann::json& given,
                                           const std::string& prefix) const {
    for (auto it = given.begin(); it != given.end(); ++it) {
        const std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        auto k = known.find(it.key());
        if (k == known.end()) return "unknown setting '" + name + "'";
        if (k->is_object()) {
            if (!it->is_object()) return "setting '" + name + "' must be an object of settings";
            if (auto e = Check(*k, *it, name)) return e;
            continue;
        }
        // Numbers go before the type test below, because the library gives signed, unsigned and
        // float values different types.
        if (k->is_number()) {
            const bool integer = k->is_number_integer();
            double low = integer ? std::numeric_limits<std::int32_t>::min() : -kFloatLimit;
            double high = integer ? std::numeric_limits<std::int32_t>::max() : kFloatLimit;
            // Ranges are keyed by the full dotted name. With [0, 86400] on an integer setting,
            // 90000 fails the test below and the message says: expected an integer from 0 to
            // 86400, got 90000.
            if (auto r = ranges_.find(name); r != ranges_.end() && r->is_array() && r->size() == 2) {
                low = (*r)[0].get<double>();
                high = (*r)[1].get<double>();
            }
            // The is_number test comes first, as reading a string as a double throws. An integer
            // setting also refuses 3.0, while a float setting takes 3.
            const bool fits = it->is_number() && (!integer || it->is_number_integer()) &&
                              std::isfinite(it->get<double>()) && it->get<double>() >= low &&
                              it->get<double>() <= high;
            if (!fits)
                return "setting '" + name + "' has the wrong value: expected " +
                       (integer ? "an integer" : "a number") + " from " + Number(low) + " to " + Number(high) +
                       ", got " + it->dump();
            continue;
        }
        // A known value of null accepts any type.
        if (k->type() != it->type() && !k->is_null())
            return "setting '" + name + "' has the wrong type: expected " + std::string(k->type_name()) + ", got " +
                   it->type_name();
    }
    return std::nullopt;
}

std::optional<std::string> Settings::Override(const nlohmann::json& overrides) {
    if (!overrides.is_object()) return "settings must be a JSON object";
    if (auto e = Check(values_, overrides, "")) return e;
    Merge(values_, overrides);
    return std::nullopt;
}

std::optional<std::string> Settings::OverrideFromFile(const std::string& path) {
    const auto text = ReadWholeFile(path);
    if (!text) return "cannot read config file '" + path + "'";
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        return "config file '" + path + "' is not JSON: " + e.what();
    }
    if (auto e = Override(parsed)) return "config file '" + path + "': " + *e;
    return std::nullopt;
}

// The result points into values_, so use it before the next override.
const nlohmann::json* Settings::Lookup(const std::string& name) const {
    const nlohmann::json* node = &values_;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

bool Settings::Has(const std::string& name) const { return Lookup(name) != nullptr; }

std::string Settings::GetString(const std::string& name) const {
    const auto* v = Lookup(name);
    if (v && v->is_string()) return v->get<std::string>();
    Log::Error("setting '" + name + "' is missing or not a string");
    return {};
}

bool Settings::GetBool(const std::string& name) const {
    const auto* v = Lookup(name);
    if (v && v->is_boolean()) return v->get<bool>();
    Log::Error("setting '" + name + "' is missing or not a boolean");
    return false;
}

int Settings::GetInt(const std::string& name) const {
    const auto* v = Lookup(name);
    if (v && v->is_number_integer()) return v->get<int>();
    Log::Error("setting '" + name + "' is missing or not an integer");
    return 0;
}

double Settings::GetDouble(const std::string& name) const {
    const auto* v = Lookup(name);
    // Takes integers too, since a float setting may be overridden with a whole number.
    if (v && v->is_number()) return v->get<double>();
    Log::Error("setting '" + name + "' is missing or not a number");
    return 0;
}

bool Settings::Set(const std::string& name, nlohmann::json value) {
    nlohmann::json overrides = std::move(value);
    std::string rest = name;
    // Wraps the value from the last name part outwards: content.host becomes {"host": value}, then
    // {"content": {"host": value}}, the shape Override expects.
    for (auto dot = rest.rfind('.'); ; dot = rest.rfind('.')) {
        const std::string leaf = dot == std::string::npos ? rest : rest.substr(dot + 1);
        overrides = nlohmann::json{{leaf, overrides}};
        if (dot == std::string::npos) break;
        rest = rest.substr(0, dot);
    }
    if (auto e = Override(overrides)) {
        Log::Error(*e);
        return false;
    }
    return true;
}

}  // namespace engine
