#include "widgets/Memo.h"

#include <QStringList>

namespace widgets {

Memo::Memo(QWidget* parent, int left, int top, int width, int height, const std::vector<std::string>& lines)
    : QPlainTextEdit(parent)
{
    setGeometry(left, top, width, height);
    // Long lines wrap at the memo's width, between words or inside one too long for a row.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in any edit box that does not take tabs.
    setTabChangesFocus(true);

    QStringList text;
    for (const std::string& line : lines)
        text.append(QString::fromStdString(line));
    setPlainText(text.join(u'\n'));
}

std::vector<std::string> Memo::Lines() const
{
    const QString text = toPlainText();
    if (text.isEmpty())
        return {};
    std::vector<std::string> lines;
    for (const QString& line : text.split(u'\n'))
        lines.push_back(line.toStdString());
    return lines;
}

}  // namespace widgets
