#include "ui/Unit3.h"

#include "ui/Unit1.h"
#include "vcl/Events.h"

#include <QAbstractItemDelegate>

TForm3* Form3 = nullptr;

namespace {

constexpr int FolderItemHeight = 16;

// Rows of the designed height; the drawing stays the folder list's own.
class FixedItemHeight : public QAbstractItemDelegate {
public:
    FixedItemHeight(QAbstractItemDelegate* drawing, int height, QObject* parent)
        : QAbstractItemDelegate(parent), drawing_(drawing), height_(height)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        drawing_->paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {drawing_->sizeHint(option, index).width(), height_};
    }

private:
    QAbstractItemDelegate* drawing_;
    int height_;
};

}  // namespace

// Created in tab order: drive list, folder list, button.
TForm3::TForm3()
    : vcl::TForm(54, 286, 225, 260, "Select Directory"),
      DriveComboBox1(new vcl::TDriveComboBox(this)),
      DirectoryListBox1(new vcl::TDirectoryListBox(this)),
      Button1(new vcl::TButton(this, 8, 200, 201, 25, "use selected directory"))
{
    DriveComboBox1->setGeometry(8, 8, 201, 19);
    DirectoryListBox1->setGeometry(8, 32, 201, 161);
    DirectoryListBox1->setItemDelegate(
        new FixedItemHeight(DirectoryListBox1->itemDelegate(), FolderItemHeight, DirectoryListBox1));
    vcl::OnEvent(DriveComboBox1, &vcl::TDriveComboBox::Change, [this] { DriveComboBox1Change(); });
    vcl::OnEvent(Button1, &QPushButton::clicked, [this] { Button1Click(); });
}

// The two lists are not linked: this is the only way a drive reaches the folder list.
void TForm3::DriveComboBox1Change()
{
    DirectoryListBox1->SetDrive(DriveComboBox1->Drive());
}

void TForm3::Button1Click()
{
    Form1->Edit1->SetText(DirectoryListBox1->Directory());
    Close();
}
