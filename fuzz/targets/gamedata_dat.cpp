// gamedata.dat: decode, save, decode again; the second load must give the same record.
#include "data/progress_json.h"
#include "fuzz/fuzz_support.h"

#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto first = data::DecodeProgressJson(fuzz::Bytes(data, size));
    const auto* doc = std::get_if<data::ProgressDocument>(&first);
    // Refused input and a document without a record are both valid outcomes, with nothing to save.
    if (!doc || !doc->datos) return 0;
    const std::string saved = data::EncodeProgressJson(*doc->datos);
    const auto second = data::DecodeProgressJson(saved);
    // Whatever the decoder accepted, the encoder must write in a form the decoder accepts too.
    if (const auto* e = std::get_if<data::ProgressError>(&second))
        fuzz::Fail("a saved record does not load: " + e->message + "\n" + saved);
    const auto& again = std::get<data::ProgressDocument>(second);
    if (!again.datos || !(*again.datos == *doc->datos)) fuzz::Fail("a saved record loads as another:\n" + saved);
    // Comparing the bytes as well shows that saving is stable, so repeated load and save cycles
    // cannot make the file drift.
    if (data::EncodeProgressJson(*again.datos) != saved) fuzz::Fail("saving the reloaded record changes its bytes");
    return 0;
}
