#include "engine/core/worker_processes.h"

#include "engine/core/log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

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
        if (pid == 0) {
            // Nothing may unwind past here: the child would run on in its parent's code.
            int code = kWorkerThrew;
            try {
                code = work(j);
            } catch (const std::exception& e) {
                Log::Error("worker process " + std::to_string(j) + " failed: " + e.what());
            } catch (...) {
                Log::Error("worker process " + std::to_string(j) + " failed");
            }
            std::_Exit(code);
        }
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
