#include "engine/core/worker_processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::vector<int> RunWorkerProcesses(int count, const std::function<int(int)>& work, std::string* forkError) {
    std::vector<pid_t> children;
    for (int j = 0; j < count; ++j) {
        // What is buffered now would otherwise be written once by each child as well.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            *forkError = std::strerror(errno);
            break;
        }
        if (pid == 0) std::_Exit(work(j));
        children.push_back(pid);
    }
    std::vector<int> statuses;
    for (const pid_t pid : children) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        statuses.push_back(status);
    }
    return statuses;
}

}  // namespace engine
