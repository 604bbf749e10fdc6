#pragma once
// Windows. Sizes given are outer sizes (frame and caption bar included) as the
// layouts were drawn; the client area is what is left inside the classic frame.

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <string>

#include "widgets/Captioned.h"

namespace widgets {

// Frame of the classic sizeable window: 4 px each side, 19 px caption bar.
inline constexpr int FrameWidth = 8;
inline constexpr int FrameHeight = 27;

// The main window: menu bar on top, client area below it; closing it ends the run.
class ClassicMainWindow : public Captioned<QMainWindow> {
    Q_OBJECT
public:
    ClassicMainWindow(int left, int top, int outerWidth, int outerHeight, const std::string& caption);
    // The client area below the menu bar, where controls are placed.
    QWidget* Client() const { return client_; }
    QMenuBar* Menu() const { return menuBar(); }

protected:
    // Screen readers name a window by its title bar text.
    void ShowCaption(const std::string& caption) override;

private:
    QWidget* client_;
};

// A secondary window: created hidden, shown modally, only hidden when closed.
class ModalWindow : public Captioned<QDialog> {
    Q_OBJECT
public:
    ModalWindow(int left, int top, int outerWidth, int outerHeight, const std::string& caption);
    // Shows the window modally at its place and returns when it is closed.
    int ShowModal();
    // Ends the modal showing once the current handler has returned.
    void Close();

protected:
    void ShowCaption(const std::string& caption) override;
};

}  // namespace widgets
