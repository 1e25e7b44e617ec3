/*
 * Gives tests real HTTP addresses without a fixed port. The constructor starts the child, reads
 * the port from the first line it prints and throws if that line never comes, so a constructed
 * object has an address to give out. Files written by Serve are then reachable through Url until
 * the destructor ends the child.
 */
#pragma once
// A real HTTP server on 127.0.0.1 (Python's http.server in a child process) serving the
// files of a temporary folder; unknown paths give 404.
#include "tests/support/temp_dir.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace analytics_test {

class LoopbackServer {
public:
    LoopbackServer() {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The child keeps only the write end, now its standard output.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // The server logs each request to standard error; discarding it keeps the test output
        // readable.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string root = root_.path().string();
        // Port 0 lets the system choose a free port, and -u stops Python from holding the start-up
        // line back in a buffer.
        std::vector<std::string> args = {"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", root};
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which must therefore stay unchanged until the
        // spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        std::string line;
        // Read byte by byte up to the newline. As the parent's write end is closed, a child that
        // dies early ends the loop instead of blocking it.
        char c = 0;
        while (spawned == 0 && line.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) line += c;
        ::close(out[0]);
        const auto at = line.find(" port ");
        if (spawned != 0 || at == std::string::npos) {
            // A throwing constructor runs no destructor, so the child has to be ended here.
            Stop();
            throw std::runtime_error("python3 -m http.server did not start: " + line);
        }
        // " port " has six characters; stoi stops at the space after the digits, giving 40123 for
        // the sample line.
        port_ = std::stoi(line.substr(at + 6));
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // The path takes no leading slash, as an absolute path would replace the root folder; Url, in
    // contrast, needs one.
    void Serve(const std::string& path, const std::string& body) { testing_support::WriteFile(root_ / path, body); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    /// An address on which nothing listens: a port that was free a moment ago.
    static std::string UnreachableUrl() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config.json";
    }

private:
    // Waiting after the signal reaps the child so no zombie stays behind. Resetting the pid makes
    // a second call do nothing.
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    testing_support::TempDir root_;
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace analytics_test
