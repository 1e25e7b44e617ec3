// Deck images: the PNG chunk check, and the decoder only behind it.
#include "fuzz/fuzz_support.h"
#include "platform/content/image_decoder.h"
#include "platform/content/png_structure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    // The comma expression runs the decoder's preparation and yields true, so the static's
    // one-time initialization does it on the first input alone, before any decode.
    static const bool ready = (content::PrepareImageDecoding(), true);
    (void)ready;
    const auto bytes = fuzz::Bytes(data, size);
    const auto problem = content::PngStructureError(bytes);
    std::string error;
    const auto surface = content::DecodeImageBytes(bytes, "fuzz.png", &error);
    // The rule runs one way: bytes that pass the chunk check may still fail to decode.
    if (problem && surface) fuzz::Fail("a PNG the chunk check refused was decoded: " + *problem);
    if (!surface && error.empty()) fuzz::Fail("an image refused without a reason");
    return 0;
}
