/*
 * Loads shared libraries with dlopen, looks up their functions, and finds the folder of the
 * program or of the library that holds a given address.
 */
#include "platform/LoadedModule.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace platform {

LoadedModule::LoadedModule(const std::string& path)
    : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
{
    if (handle_ == nullptr) {
        // Asked only once, since dlerror clears its message when it hands it out.
        const char* const reason = ::dlerror();
        problem_ = reason != nullptr ? reason : "cannot load " + path;
    }
}

LoadedModule::~LoadedModule()
{
    // RTLD_NODELETE at the open keeps the library mapped despite this.
    if (handle_ != nullptr)
        ::dlclose(handle_);
}

void* LoadedModule::Symbol(const char* const name) const
{
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no closing zero and cuts silently, so a full buffer counts as a path too long.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path)
        return {};
    return FolderOf(std::string(path, static_cast<std::size_t>(length)));
}

std::string FolderOfCodeAt(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return FolderOf(info.dli_fname);
}

}  // namespace platform
