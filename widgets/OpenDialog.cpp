#include "widgets/OpenDialog.h"

#include <QDir>
#include <QFileDialog>

#include "platform/InOutError.h"

namespace widgets {

OpenDialog::OpenDialog(QWidget* parent) : parent_(parent) {}

bool OpenDialog::Execute()
{
    // No title, filter or folder of our own: the toolkit's "Open" over all files,
    // starting where it keeps its last folder, or on the last confirmed name.
    QFileDialog dialog(parent_);
    // Qt's own dialog rather than the desktop's, so it looks and behaves the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name is taken whether or not such a file exists; reading it reports what is wrong.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!fileName_.empty())
        dialog.selectFile(QString::fromStdString(fileName_));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // Qt's dialog works in text: where a name's bytes are no UTF-8 it holds a stand-in
    // character instead, and the text would name another file, or none.
    if (chosen.contains(QChar::ReplacementCharacter))
        throw platform::InvalidOperation("Ungültiger Dateiname - " + chosen.toStdString());
    fileName_ = chosen.toStdString();
    return true;
}

}  // namespace widgets
