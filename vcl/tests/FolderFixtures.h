#pragma once
// Small helpers for the tests of the folder-reading controls.

#include "rtl/InOutError.h"

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

namespace vcl::tests {

inline std::vector<std::string> Entries(const QListWidget& list)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row)
        texts.push_back(list.item(row)->text().toStdString());
    return texts;
}

// The run-time code of the I/O error that action raises, InOutCode{0} when it
// raises none.
inline rtl::InOutCode InOutCodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rtl::EInOutError& error) {
        return error.ErrorCode();
    }
    return rtl::InOutCode{0};
}

}  // namespace vcl::tests
