#pragma once
// An environment variable set for one test and put back as it was afterwards.

#include <optional>
#include <string>

namespace testsupport {

class EnvironmentVariable {
public:
    // Sets the variable, or removes it where value is nothing.
    EnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

}  // namespace testsupport
