#include "widgets/Dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <algorithm>

#include "platform/InOutError.h"
#include "widgets/Application.h"

namespace widgets {

namespace {

QString ApplicationTitle()
{
    const Application* const application = Application::Current();
    return application != nullptr ? QString::fromStdString(application->Title()) : QString();
}

// The widest box that Qt's message box allows itself on a screen this wide: Qt's own
// limits, not part of its interface, as in Qt 6.4.2 (Debian 12). DialogsTest's
// QtMessageBoxInternals tests fail when a Qt release changes them.
int WidestBox(int availableWidth)
{
    return availableWidth <= 1024 ? availableWidth : std::min(availableWidth - 480, 1000);
}

// Qt's message box wraps its text at no more than 500 pixels (Qt 6.4.2); this one wraps
// it at half the screen's width, as far as Qt's widest box leaves room for it.
class HalfScreenBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        WrapAtHalfTheScreen();
        QMessageBox::showEvent(event);  // sizes the box to the text and centres it
    }

private:
    // A minimum width on the text is what Qt's own sizing of the box respects.
    void WrapAtHalfTheScreen()
    {
        // The label's object name is Qt's own, not part of its interface; checked
        // against Qt 6.4.2 (Debian 12) by DialogsTest's QtMessageBoxInternals tests.
        auto* const text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (text == nullptr || layout() == nullptr)
            return;  // a Qt without that label keeps its own wrapping
        // The screen that Qt centres a box without parent on.
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (screen == nullptr)
            screen = this->screen();
        text->setMinimumWidth(0);
        text->setWordWrap(true);
        const int longestWord = text->minimumSizeHint().width();
        text->setWordWrap(false);
        layout()->invalidate();
        const int oneLine = text->sizeHint().width();
        const int roomForText =
            WidestBox(screen->availableGeometry().width()) - (layout()->totalMinimumSize().width() - oneLine);
        // A word wider than half the screen widens the box to hold it, as far as it can.
        const int wrapAt = std::max(std::min(screen->geometry().width() / 2, roomForText), longestWord);
        if (wrapAt > roomForText)
            return;  // Qt breaks a word too wide for its widest box anywhere
        text->setMinimumWidth(std::min(oneLine, wrapAt));
    }
};

// Parentless, so the box is centred on the screen and modal for the whole application.
// Enter presses the default button; Esc and the close box press the safe one.
// True when the box was left with OK.
// With `other`, a third button before OK that is the default.
Answer ShowBox(QMessageBox::Icon icon, const std::string& text, bool withCancel, const std::string& other = {})
{
    HalfScreenBox box(icon, ApplicationTitle(), QString::fromStdString(text));
    box.setTextFormat(Qt::PlainText);
    QPushButton* const third =
        other.empty() ? nullptr : box.addButton(QString::fromStdString(other), QMessageBox::AcceptRole);
    QPushButton* const ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* const cancel = withCancel ? box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole) : ok;
    box.setDefaultButton(third != nullptr ? third : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == ok)
        return Answer::Ok;
    return third != nullptr && box.clickedButton() == third ? Answer::Other : Answer::Cancel;
}

}  // namespace

void ShowMessage(const std::string& text)
{
    ShowBox(QMessageBox::NoIcon, text, false);
}

bool Confirm(const std::string& text)
{
    return ShowBox(QMessageBox::Warning, text, true) == Answer::Ok;
}

Answer ConfirmOr(const std::string& text, const std::string& other)
{
    return ShowBox(QMessageBox::Warning, text, true, other);
}

void ShowException(const std::exception& error)
{
    // A button held down must not keep the mouse while the report is up.
    if (QWidget* const grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QPointer<QWidget> wasActive = QApplication::activeWindow();
    ShowBox(QMessageBox::Critical, platform::ExceptionReportText(error.what()), false);
    if (wasActive)
        wasActive->activateWindow();
}

}  // namespace widgets
