// Niveles/LevelList and Niveles/JuegoRapidoList: each input is read as both lists.
#include "fuzz/fuzz_support.h"
#include "session/level_item.h"
#include "session/level_item_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    for (const char* name : {session::kLevelListPath, session::kJuegoRapidoListPath}) {
        const auto loaded = session::ParseLevelList(fuzz::Bytes(data, size), name);
        const int count = static_cast<int>(loaded.list.levelList.size());
        // Asking for any entry, dealt or not, gives an entry or a reason, never a crash.
        for (int n : {-1, 0, 1, count, count + 1}) {
            std::string error;
            if (!loaded.Playable(n, &error) && error.empty()) fuzz::Fail("an entry refused without a reason");
        }
        for (const auto& p : loaded.problems) (void)p.ToString();
    }
    return 0;
}
