#include "testsupport/PulseServer.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "testsupport/FileBytes.h"

namespace testsupport {

namespace {

using namespace std::chrono_literals;

constexpr auto StartPatience = 20s;

// An output that finds this server frozen falls back to ALSA, which keeps its parsed
// configuration in a process-wide cache that only an explicit call frees. libout123's
// ALSA module never makes that call and unloads the library, after which the leak
// checker can no longer say whose memory the cache is. Kept loaded for the life of the
// process, the library is named in the report, and the sanitizer run's suppressions
// can let it pass by that name. The handle is never closed, on purpose.
void KeepAlsaLoaded()
{
    ::dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
}

}  // namespace

ChildProgram::ChildProgram(const std::vector<std::string>& arguments, const std::string& home,
                           const std::string& output)
{
    pid_ = ::fork();
    if (pid_ != 0)
        return;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    const int log = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

ChildProgram::~ChildProgram()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    // A program the test stopped takes its end only once it runs again.
    ::kill(pid_, SIGCONT);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

void ChildProgram::Signal(int signal) const
{
    ::kill(pid_, signal);
}

bool ChildProgram::Exited() const
{
    int status = 0;
    return pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) == pid_;
}

PulseServer::PulseServer(const std::string& folder) : folder_(folder)
{
    if (!OnPath("pulseaudio")) {
        problem_ = "pulseaudio (Debian: pulseaudio) is not installed";
        return;
    }
    KeepAlsaLoaded();
    const std::string socket = folder_ + "/pulse.sock";
    const std::string log = folder_ + "/server.log";
    server_ = std::make_unique<ChildProgram>(
        std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                 "--load=module-null-sink sink_name=nullsink",
                                 "--load=module-native-protocol-unix socket=" + socket + " auth-anonymous=1"},
        folder_, log);
    const auto giveUp = std::chrono::steady_clock::now() + StartPatience;
    while (!std::filesystem::exists(socket)) {
        if (server_->Exited() || std::chrono::steady_clock::now() > giveUp) {
            problem_ = "pulseaudio did not start: " + ReadBytes(log);
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
}

PulseServer::~PulseServer()
{
    ::unsetenv("PULSE_SERVER");
}

void PulseServer::Freeze() const
{
    server_->Signal(SIGSTOP);
}

void PulseServer::RunOn() const
{
    server_->Signal(SIGCONT);
}

bool OnPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace testsupport
