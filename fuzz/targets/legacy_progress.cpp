// gamedata.bin: the NRBF legacy progress reader; what it accepts must also save as gamedata.dat.
#include "data/legacy_progress.h"
#include "data/progress_json.h"
#include "fuzz/fuzz_support.h"

#include <variant>

// Accepted streams go through the upgrade and then a JSON round trip; refused ones must explain
// themselves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    auto datos = data::DecodeLegacyProgress(fuzz::Bytes(data, size), &error);
    if (!datos) {
        if (error.empty()) fuzz::Fail("a rejected legacy stream gave no reason");
        return 0;
    }
    // The callback returns a constant, so it adds no variation between runs and a failing input
    // can be replayed.
    data::UpgradeLegacyProgress(*datos, [] { return 3; });
    const auto decoded = data::DecodeProgressJson(data::EncodeProgressJson(*datos));
    if (const auto* e = std::get_if<data::ProgressError>(&decoded))
        fuzz::Fail("converted legacy progress does not load back: " + e->message);
    return 0;
}
