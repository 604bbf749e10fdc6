#pragma once
// A shared library that the program loads while it runs, for code that many runs
// never need, found relative to the program's own file.

#include <string>

namespace platform {

class LoadedModule {
public:
    // Loads the library at path with the libraries it needs, binding every symbol at
    // once, so that a missing one shows now and not when called. Loaded() tells whether
    // that worked, and Problem() why not.
    explicit LoadedModule(const std::string& path);
    // The library stays mapped until the process ends: objects it made, and threads
    // that run its code (a player's output thread held by a silent sound server), may
    // outlive this.
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool Loaded() const noexcept { return handle_ != nullptr; }
    // The loader's words: a missing file, a missing library it needs, a missing symbol.
    const std::string& Problem() const noexcept { return problem_; }

    // The address of the function the library exports by this C name, or null.
    template <typename Function>
    Function* Entry(const char* name) const
    {
        return reinterpret_cast<Function*>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    void* handle_ = nullptr;
    std::string problem_;
};

// The folder of the running program's file, links resolved; empty when it cannot be told.
std::string ProgramFolder();

// The folder of the file of the program or loaded library that holds the code at
// `address`, as the loader names it; empty when it cannot be told. A module finds
// the modules beside it so.
std::string FolderOfCodeAt(const void* address);

}  // namespace platform
