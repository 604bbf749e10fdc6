#pragma once
// The open-file dialog: all files, the last confirmed name kept.

#include <QWidget>
#include <string>

namespace widgets {

class OpenDialog {
public:
    explicit OpenDialog(QWidget* parent);
    // Shows the dialog modally (a QFileDialog that tests can find as the active
    // modal widget); true when the user confirmed a name, which FileName then gives.
    // A cancelled dialog leaves FileName unchanged. A confirmed name that the dialog
    // cannot carry byte for byte (one that is no UTF-8 on Linux) raises
    // platform::InvalidOperation ("Ungültiger Dateiname - <name>") and leaves it unchanged too.
    bool Execute();
    const std::string& FileName() const { return fileName_; }

private:
    QWidget* parent_;
    std::string fileName_;
};

}  // namespace widgets
