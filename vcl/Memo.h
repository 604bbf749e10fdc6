#pragma once
// Multi-line editable text: word wrap, vertical scroll bar only.

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace vcl {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TMemo(QWidget* parent, int left, int top, int width, int height, const std::vector<std::string>& lines);
    std::vector<std::string> Lines() const;
};

}  // namespace vcl
