#pragma once
// Rows of one size for lists that may hold thousands of names: all as wide as the
// widest name needs and of one height. Laying such a list out asks the style about
// one row, not every row, and measures names by their characters' advances.

#include <QListWidget>
#include <QStyledItemDelegate>

namespace widgets {

class UniformRows : public QStyledItemDelegate {
public:
    // Becomes the delegate of list, which it outlives only as its child.
    explicit UniformRows(QListWidget* list);
    // Every row this many pixels high; until then, as high as the first row needs.
    void SetRowHeight(int height);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QListWidget* list_;
    int rowHeight_ = 0;
};

}  // namespace widgets
