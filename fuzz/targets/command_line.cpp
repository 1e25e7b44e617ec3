// The command line: the input is argv, one argument per NUL-separated piece.
#include "app/lib/command_line.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::vector<std::string> args;
    std::string_view rest = fuzz::Bytes(data, size);
    // The cap of 64 arguments bounds the work for input full of NULs.
    while (!rest.empty() && args.size() < 64) {
        const auto end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        // Two NULs in a row give an empty argument, while a final NUL adds none: "a\0\0b\0"
        // becomes "a", "" and "b".
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    std::string error;
    const auto cl = app::ParseCommandLine(args, &error);
    if (!cl && error.empty()) fuzz::Fail("a refused command line gave no reason");
    return 0;
}
