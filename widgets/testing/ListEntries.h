#pragma once
// The texts a list control shows, top to bottom, for comparing with what a test expects.

#include <QListWidget>
#include <string>
#include <vector>

namespace widgets::testing {

inline std::vector<std::string> Entries(const QListWidget& list)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row)
        texts.push_back(list.item(row)->text().toStdString());
    return texts;
}

}  // namespace widgets::testing
