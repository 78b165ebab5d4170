#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace harness {

// A child process that this harness started. It is ended when the object
// goes, and also when the harness itself dies, so no run leaves one behind.
class Process {
public:
    struct Options {
        std::vector<std::pair<std::string, std::string>> env; // added or replaced
        std::vector<std::string> unset;                       // removed from the environment
        bool quiet = false;                                   // stdout and stderr to /dev/null
        int passFd = -1;        // this descriptor reaches the child as descriptor 3
        std::string outputPath; // stdout to this file
        std::string errorPath;  // stderr to this file
    };

    Process(const std::vector<std::string>& argv, const Options& options);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t pid() const { return pid_; }
    bool running();
    // The exit status once the process has ended by itself within the
    // timeout; a death by signal reports 128 + the signal.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL if it does not go within a grace period.
    void stop();

private:
    bool reap(bool block);
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a command to its end and returns its exit status.
int runCommand(const std::vector<std::string>& argv, const Process::Options& options,
               std::chrono::milliseconds timeout);

} // namespace harness
