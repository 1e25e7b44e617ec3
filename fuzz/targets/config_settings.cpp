// --config FILE: overrides checked against the packed settings and their ranges.
#include "engine/core/settings.h"
#include "engine/store/atomic_file.h"
#include "fuzz/fuzz_support.h"

namespace {

engine::Settings Packed() {
    const std::filesystem::path assets = GEMELAS_SOURCE_ASSETS;
    auto defaults = nlohmann::json::parse(engine::ReadWholeFile(assets / "settings.json").value());
    auto ranges = nlohmann::json::parse(engine::ReadWholeFile(assets / "settings_ranges.json").value());
    return engine::Settings(std::move(defaults), std::move(ranges));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    static const engine::Settings packed = Packed();
    const auto file = fuzz::Scratch() / "config.json";
    engine::WriteFileAtomically(file, std::string(fuzz::Bytes(data, size)), false);
    engine::Settings settings = packed;
    if (settings.OverrideFromFile(file.string())) {
        if (settings.values() != packed.values()) fuzz::Fail("a refused --config file changed settings");
        return 0;
    }
    // What was taken must be taken again as it stands: every value is in range.
    engine::Settings again = packed;
    if (auto e = again.Override(settings.values())) fuzz::Fail("accepted settings fail their own check: " + *e);
    return 0;
}
