// settings.bin: the NRBF settings reader, and what it decodes must encode and decode to itself.
#include "data/settings_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    const auto config = data::DecodeDatosConfig(fuzz::Bytes(data, size), &error);
    if (!config) {
        if (error.empty()) fuzz::Fail("a rejected settings stream gave no reason");
        return 0;
    }
    const auto again = data::DecodeDatosConfig(data::EncodeDatosConfig(*config), &error);
    if (!again) fuzz::Fail("re-encoded settings do not decode: " + error);
    if (!(*again == *config)) fuzz::Fail("re-encoded settings decode to other values");
    return 0;
}
