#pragma once
// Small helpers for the tests of the folder-reading controls.

#include "rtl/InOutError.h"

#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vcl::tests {

inline void Touch(const std::filesystem::path& path)
{
    std::ofstream(path) << "x";
}

inline std::vector<std::string> Entries(const QListWidget& list)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row)
        texts.push_back(list.item(row)->text().toStdString());
    return texts;
}

// The run-time code of the I/O error that action raises, 0 when it raises none.
inline int InOutCodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rtl::EInOutError& error) {
        return error.ErrorCode();
    }
    return 0;
}

// Puts the process into a folder for one test and back afterwards.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace vcl::tests
