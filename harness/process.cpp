/*
 * Starts a child with fork and execve. Its environment is this process's own, amended by Options,
 * and its standard streams are redirected as Options ask; a parent-death signal ties it to the
 * thread that forked it. reap collects the exit status once and caches it in status_, and running,
 * waitExit and stop all work from that one value. stop, which the destructor also runs, escalates
 * from SIGTERM to SIGKILL. runCommand wraps all this for a command that must finish within a
 * timeout.
 */
#include "harness/process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace harness {

namespace {

// Copies each inherited entry unless its name is set in options.env or listed in options.unset,
// then appends the options.env entries, so a replaced variable appears once, with its new value.
// E.g. an inherited DISPLAY=:0 with env {DISPLAY, :5} gives only DISPLAY=:5. An entry without '='
// takes the whole entry as its name.
std::vector<std::string> mergedEnvironment(const Process::Options& options)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const auto name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [key, value] : options.env)
            replaced = replaced || key == name;
        for (const auto& key : options.unset)
            replaced = replaced || key == name;
        if (!replaced)
            env.push_back(entry);
    }
    for (const auto& [key, value] : options.env)
        env.push_back(key + "=" + value);
    return env;
}

// The pointers point into the strings' own buffers and end in the null that execve needs; the
// strings must outlive the result and must not be resized.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

Process::Process(const std::vector<std::string>& argv, const Options& options)
{
    auto args = argv;
    auto env = mergedEnvironment(options);
    auto argp = pointers(args);
    auto envp = pointers(env);
    // Taken before fork, so that the child can tell whether its parent ended before the death
    // signal was armed.
    const pid_t parent = getpid();
    const char* outputPath = options.outputPath.empty() ? nullptr : options.outputPath.c_str();
    const char* errorPath = options.errorPath.empty() ? nullptr : options.errorPath.c_str();

    // Everything the child needs is prepared before fork: after it, the child
    // makes only async-signal-safe calls.
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        // The child gets SIGTERM when the thread that forked it ends. The getppid check below
        // covers a parent that ended before this call, since the child has then been reparented.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        // Any failure in the child ends it with status 127, which the parent sees through waitExit
        // like any other exit status.
        if (options.passFd >= 0 && dup2(options.passFd, 3) < 0)
            _exit(127);
        if (options.quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
        }
        // These redirections run after quiet, so an output or error path overrides /dev/null for
        // its stream.
        if (outputPath != nullptr) {
            const int out = open(outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || dup2(out, 1) < 0)
                _exit(127);
        }
        if (errorPath != nullptr) {
            const int err = open(errorPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || dup2(err, 2) < 0)
                _exit(127);
        }
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        // execve takes argv[0] as a path. Only if that fails does execvpe search PATH, so plain
        // command names work too.
        execve(argp[0], argp.data(), envp.data());
        execvpe(argp[0], argp.data(), envp.data());
        _exit(127);
    }
}

Process::~Process()
{
    stop();
}

bool Process::reap(bool block)
{
    if (status_)
        return true;
    int raw = 0;
    const pid_t r = waitpid(pid_, &raw, block ? 0 : WNOHANG);
    // With WNOHANG, 0 means the child is still running; -1 also reports it as not ended.
    if (r != pid_)
        return false;
    // E.g. a death by SIGTERM (15) gives 143.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
}

bool Process::running()
{
    return !reap(false);
}

std::optional<int> Process::waitExit(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!reap(false)) {
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

void Process::stop()
{
    // A known status means the child has been reaped, so its pid may already belong to another
    // process and must not be signalled.
    if (pid_ <= 0 || status_)
        return;
    kill(pid_, SIGTERM);
    // A grace of five seconds. SIGKILL cannot be caught, so the blocking reap that follows
    // returns.
    if (!waitExit(std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        reap(true);
    }
}

int runCommand(const std::vector<std::string>& argv, const Process::Options& options,
               std::chrono::milliseconds timeout)
{
    // If the timeout passes, the throw destroys p, and its destructor stops the command.
    Process p(argv, options);
    const auto status = p.waitExit(timeout);
    if (!status)
        throw std::runtime_error(argv[0] + " did not finish in time");
    return *status;
}

} // namespace harness
