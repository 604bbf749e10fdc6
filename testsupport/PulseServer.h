#pragma once
// A PulseAudio of the test's own, with a null sink, in a folder of the test's own, and
// the programs a test runs beside it. The server can be frozen (SIGSTOP), as a sound
// server that stops answering is, and let run on.

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A program of the test's own, with HOME and XDG_RUNTIME_DIR in `home` and its
// output in `output`; ended (SIGTERM) and waited for when the object goes.
class ChildProgram {
public:
    ChildProgram(const std::vector<std::string>& arguments, const std::string& home, const std::string& output);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // SIGSTOP freezes the program, SIGCONT lets it run on.
    void Signal(int signal) const;
    bool Exited() const;

private:
    int pid_ = -1;
};

class PulseServer {
public:
    // Starts the server in `folder` and points this process's PulseAudio clients at
    // it (PULSE_SERVER); Started() tells whether it runs, Problem() why not.
    explicit PulseServer(const std::string& folder);
    // Lets a frozen server run on, ends it and points the clients elsewhere again.
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    bool Started() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    void Freeze() const;
    void RunOn() const;
    // Its null sink's monitor, for a recorder.
    static constexpr const char* Monitor = "nullsink.monitor";

private:
    std::string folder_;
    std::string problem_;
    std::unique_ptr<ChildProgram> server_;
};

// Whether the program is on the PATH.
bool OnPath(const std::string& program);

}  // namespace testsupport
