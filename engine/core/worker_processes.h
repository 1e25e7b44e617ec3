#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The exit code of a worker whose `work` threw (what it threw is logged as an error).
inline constexpr int kWorkerThrew = 70;

/// Runs `work(j)` for each j in [0, count) in a forked process of its own, which ends with the
/// code `work` returns (kWorkerThrew when it throws), and waits for them all. Gives each started worker's wait status in
/// order; when a fork fails the list is shorter and `*forkError` says why (the workers already
/// started are still waited for, so none is left behind).
std::vector<int> RunWorkerProcesses(int count, const std::function<int(int)>& work, std::string* forkError);

}  // namespace engine
