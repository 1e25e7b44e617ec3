// A process that saves each of the game's four data files once and ends, for the tests that
// kill it at a chosen system call (under strace).
#include "tests/data/saved_folder.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER NUMBER\n", argv[0]);
        return 2;
    }
    data_test::SaveEachFileOnce(argv[1], std::stol(argv[2]));
    return 0;
}
