#pragma once
// Rows of one height for the list controls, once their window asks for one.

#include <QListWidget>
#include <QStyledItemDelegate>

namespace vcl {

class UniformRows : public QStyledItemDelegate {
public:
    // Becomes the delegate of list, which it outlives only as its child.
    explicit UniformRows(QListWidget* list);
    // Every row this many pixels high; until then, as high as its text and glyph.
    void SetRowHeight(int height);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QListWidget* list_;
    int rowHeight_ = 0;
};

}  // namespace vcl
