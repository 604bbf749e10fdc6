#include "widgets/Window.h"

namespace widgets {

namespace {

void ShowTitle(QWidget& window, const std::string& caption)
{
    window.setWindowTitle(QString::fromStdString(caption));
    window.setAccessibleName(window.windowTitle());
}

}  // namespace

ClassicMainWindow::ClassicMainWindow(int left, int top, int outerWidth, int outerHeight, const std::string& caption)
    : client_(new QWidget(this))
{
    // The layout counts on the bar inside the window, above the client area.
    menuBar()->setNativeMenuBar(false);
    setCentralWidget(client_);
    move(left, top);
    resize(outerWidth - FrameWidth, outerHeight - FrameHeight);
    SetCaption(caption);
}

void ClassicMainWindow::ShowCaption(const std::string& caption)
{
    ShowTitle(*this, caption);
}

ModalWindow::ModalWindow(int left, int top, int outerWidth, int outerHeight, const std::string& caption)
{
    move(left, top);
    resize(outerWidth - FrameWidth, outerHeight - FrameHeight);
    SetCaption(caption);
}

void ModalWindow::ShowCaption(const std::string& caption)
{
    ShowTitle(*this, caption);
}

int ModalWindow::ShowModal()
{
    return exec();
}

// The modal loop ends when control returns to it, after the calling handler.
void ModalWindow::Close()
{
    reject();
}

}  // namespace widgets
