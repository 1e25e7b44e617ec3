/*
 * Appends one JSON document per line, opening and closing the file on each call.
 */
#include "platform/analytics/json_lines_file.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace analytics {

bool JsonLinesFile::Append(const nlohmann::json& line) {
    // Invalid UTF-8 in a value is replaced rather than losing the whole line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Held through the write, so lines appended through this object from several threads do not
    // mix.
    std::lock_guard lock(mutex_);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file_.c_str(), "ab"), &std::fclose);
    // Flushing is checked too, since buffered data may fail only then.
    if (!out || std::fwrite(text.data(), 1, text.size(), out.get()) != text.size() || std::fflush(out.get()) != 0) {
        engine::Log::Error("analytics: cannot append to '" + file_.string() + "'");
        return false;
    }
    return true;
}

}  // namespace analytics
