#pragma once
// Multi-line editable text: word wrap, vertical scroll bar only.

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace widgets {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    Memo(QWidget* parent, int left, int top, int width, int height, const std::vector<std::string>& lines);
    std::vector<std::string> Lines() const;
};

}  // namespace widgets
