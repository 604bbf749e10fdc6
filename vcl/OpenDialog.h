#pragma once
// The open-file dialog: all files, the last confirmed name kept.

#include <QWidget>
#include <string>

namespace vcl {

class TOpenDialog {
public:
    explicit TOpenDialog(QWidget* parent);
    // Shows the dialog modally (a QFileDialog that tests can find as the active
    // modal widget); true when the user confirmed a name, which FileName then gives.
    // A cancelled dialog leaves FileName unchanged.
    bool Execute();
    const std::string& FileName() const { return fileName_; }

private:
    QWidget* parent_;
    std::string fileName_;
};

}  // namespace vcl
