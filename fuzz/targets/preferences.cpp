// preferences.json: any file opens; what is then saved must load back the same.
#include "engine/store/atomic_file.h"
#include "engine/store/preferences.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto file = fuzz::Scratch() / "preferences.json";
    std::error_code ec;
    // Clears what an earlier input may have left beside the file; the error_code form does not
    // throw when there is nothing to remove.
    std::filesystem::remove(file.string() + ".unreadable", ec);
    engine::WriteFileAtomically(file, fuzz::Bytes(data, size), false);
    engine::Preferences prefs(file);
    // Read before saving, with the same defaults as after the reload, so the two answers must
    // agree whether or not the input held these keys.
    const int sesiones = prefs.GetInt("sesiones", 7);
    const std::string idioma = prefs.GetString("idioma", "es");
    (void)prefs.GetFloat("volumen", 1.0F);
    prefs.SetInt("fuzz", 1);
    if (!prefs.Save()) fuzz::Fail("a store that opened cannot save");
    engine::Preferences reloaded(file);
    if (reloaded.GetInt("fuzz") != 1 || reloaded.GetInt("sesiones", 7) != sesiones ||
        reloaded.GetString("idioma", "es") != idioma)
        fuzz::Fail("saved preferences load back different");
    return 0;
}
