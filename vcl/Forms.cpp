#include "vcl/Forms.h"

namespace vcl {

TMainForm::TMainForm(int left, int top, int outerWidth, int outerHeight, const std::string& caption)
    : client_(new QWidget(this))
{
    // The layout counts on the bar inside the window, above the client area.
    menuBar()->setNativeMenuBar(false);
    setCentralWidget(client_);
    move(left, top);
    resize(outerWidth - FrameWidth, outerHeight - FrameHeight);
    SetCaption(caption);
}

void TMainForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
    setAccessibleName(windowTitle());
}

TForm::TForm(int left, int top, int outerWidth, int outerHeight, const std::string& caption)
{
    move(left, top);
    resize(outerWidth - FrameWidth, outerHeight - FrameHeight);
    SetCaption(caption);
}

void TForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
    setAccessibleName(windowTitle());
}

int TForm::ShowModal()
{
    return exec();
}

// The modal loop ends when control returns to it, after the calling handler.
void TForm::Close()
{
    reject();
}

}  // namespace vcl
