/*
 * Gives a list's rows one fixed height through its item delegate, or their natural height while
 * none is set.
 */
#include "vcl/ListRows.h"

namespace vcl {

UniformRows::UniformRows(QListWidget* list) : QStyledItemDelegate(list), list_(list)
{
    list->setItemDelegate(this);
}

void UniformRows::SetRowHeight(int height)
{
    rowHeight_ = height;
    // Rows already laid out would otherwise keep their old height.
    list_->doItemsLayout();
}

QSize UniformRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    return rowHeight_ > 0 ? QSize(natural.width(), rowHeight_) : natural;
}

}  // namespace vcl
