#include "testsupport/EnvironmentVariable.h"

#include <cstdlib>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include "platform/WideText.h"
#endif

namespace testsupport {

namespace {

std::optional<std::string> Current(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Windows keeps two copies of the environment, the C library's and the system's;
// the code under test reads the system's.
void Set(const std::string& name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    const std::wstring wideName = platform::native::Wide(name);
    SetEnvironmentVariableW(wideName.c_str(), value ? platform::native::Wide(*value).c_str() : nullptr);
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
#endif
}

}  // namespace

EnvironmentVariable::EnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), before_(Current(name_))
{
    Set(name_, value);
}

EnvironmentVariable::~EnvironmentVariable()
{
    Set(name_, before_);
}

}  // namespace testsupport
