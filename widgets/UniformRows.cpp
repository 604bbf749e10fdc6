#include "widgets/UniformRows.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

namespace widgets {

namespace {

// Latin letters, with or without accents, up to the combining marks: in these a
// name's width is the sum of its characters' advances. Kerning may take a pixel or
// two off that sum, so the rows err on the wide side.
constexpr char16_t SummedBelow = 0x0300;

class NameWidths {
public:
    explicit NameWidths(const QFont& font) : metrics_(font) { advance_.fill(-1); }

    qreal Of(const QString& name)
    {
        qreal width = 0;
        for (const QChar c : name) {
            if (c.unicode() >= SummedBelow)
                return metrics_.horizontalAdvance(name);  // shaped as a whole
            qreal& advance = advance_[c.unicode()];
            if (advance < 0)
                advance = metrics_.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

private:
    QFontMetricsF metrics_;
    std::array<qreal, SummedBelow> advance_;
};

qreal WidestName(const QListWidget& list, NameWidths& widths)
{
    qreal widest = 0;
    for (int row = 0; row < list.count(); ++row)
        widest = std::max(widest, widths.Of(list.item(row)->text()));
    return widest;
}

}  // namespace

UniformRows::UniformRows(QListWidget* list) : QStyledItemDelegate(list), list_(list)
{
    list->setItemDelegate(this);
    list->setUniformItemSizes(true);
}

void UniformRows::SetRowHeight(int height)
{
    rowHeight_ = height;
    list_->doItemsLayout();
}

// The list asks about its first row only; the answer holds for every row.
QSize UniformRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    NameWidths widths(option.font);
    const auto ownText = static_cast<int>(std::ceil(widths.Of(index.data(Qt::DisplayRole).toString())));
    const auto widestText = static_cast<int>(std::ceil(WidestName(*list_, widths)));
    return {natural.width() - ownText + widestText, rowHeight_ > 0 ? rowHeight_ : natural.height()};
}

}  // namespace widgets
