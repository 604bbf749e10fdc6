#include "widgets/testing/FileDialog.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace widgets::testing {

ModalAct ConfirmFileName(const std::string& name)
{
    return [name](QWidget* window) {
        auto* const dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "expected the open-file dialog, got \"" << window->windowTitle().toStdString()
                                   << "\"";
        // Qt's own object names, checked against Qt 6.4.2 by the widgets test QtFileDialogInternals.
        auto* const field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* const fileList = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(fileList, nullptr);
        // A file still picked in the list would win over the typed name.
        fileList->clearSelection();
        // Put in whole, as pasted: typed key by key, the field would open its completion list.
        field->setText(QString::fromStdString(name));
        // The dialog's own accept, which Enter runs: it checks the name, and opens a
        // folder instead of taking it.
        static_cast<QDialog*>(dialog)->accept();
        ASSERT_FALSE(dialog->isVisible()) << "the dialog did not take " << name;
    };
}

}  // namespace widgets::testing
