#pragma once
// Return and the keypad's Enter do the same everywhere.

#include <QKeyEvent>

namespace widgets {

inline bool IsEnterKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace widgets
