#include "engine/core/worker_processes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Each worker runs once, in its own process (what it changes stays there), and its ending is
// given back in order: an exit code, the signal that killed it, or that it threw.
TEST(WorkerProcesses, EachWorkerEndsOnItsOwnAndIsWaitedForInOrder) {
    int changedHere = 0;
    std::string forkError;
    const auto statuses = engine::RunWorkerProcesses(5, [&](int j) {
        ++changedHere;
        if (j == 2) std::raise(SIGKILL);
        if (j == 4) throw std::runtime_error("no levels");
        return j == 3 ? 7 : changedHere - 1;
    }, &forkError);
    EXPECT_EQ(forkError, "");
    EXPECT_EQ(changedHere, 0);
    ASSERT_EQ(statuses.size(), 5u);
    for (const std::size_t j : {0u, 1u}) {
        EXPECT_TRUE(WIFEXITED(statuses[j]) && WEXITSTATUS(statuses[j]) == 0) << "worker " << j << ": " << statuses[j];
    }
    EXPECT_TRUE(WIFSIGNALED(statuses[2]) && WTERMSIG(statuses[2]) == SIGKILL) << statuses[2];
    EXPECT_TRUE(WIFEXITED(statuses[3]) && WEXITSTATUS(statuses[3]) == 7) << statuses[3];
    EXPECT_TRUE(WIFEXITED(statuses[4]) && WEXITSTATUS(statuses[4]) == engine::kWorkerThrew) << statuses[4];
}

}  // namespace
