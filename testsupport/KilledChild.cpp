/*
 * Forks a child for each piece of work and reaps it before returning.
 */
#include "testsupport/KilledChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace testsupport {

Microseconds ChildRunTime(const ChildWork& work)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit skips the exit handlers and the unflushed stdio buffers copied from the parent.
        work();
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return std::chrono::duration_cast<Microseconds>(std::chrono::steady_clock::now() - start);
}

bool RunAndKill(const ChildWork& work, Microseconds delay)
{
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that finished first stays a zombie until waitpid, so the late kill changes nothing
    // and this is false.
    return WIFSIGNALED(status);
}

int FromEnvironment(const char* name, int fallback)
{
    const char* const text = std::getenv(name);
    // Zero, negative numbers and text such as "abc" give the fallback too.
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

}  // namespace testsupport
