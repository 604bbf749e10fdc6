#include "vcl/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include "rtl/InOutError.h"
#include "vcl/Application.h"

namespace vcl {

namespace {

QString ApplicationTitle()
{
    return Application != nullptr ? QString::fromStdString(Application->Title()) : QString();
}

// One "OK" button that Enter, Esc and the close box all press. Parentless, so the
// box is centred on the screen and modal for the whole application.
void ShowBox(QMessageBox::Icon icon, const std::string& text)
{
    QMessageBox box(icon, ApplicationTitle(), QString::fromStdString(text));
    box.setTextFormat(Qt::PlainText);
    QPushButton* const ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

void ShowMessage(const std::string& text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowException(const std::exception& error)
{
    // A button held down must not keep the mouse while the report is up.
    if (QWidget* const grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QPointer<QWidget> wasActive = QApplication::activeWindow();
    ShowBox(QMessageBox::Critical, rtl::ExceptionReportText(error.what()));
    if (wasActive)
        wasActive->activateWindow();
}

}  // namespace vcl
