// The message box, the exception report, and handlers running inside the report.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/InOutError.h"
#include "widgets/Application.h"
#include "widgets/Dialogs.h"
#include "widgets/Events.h"
#include "widgets/testing/Modal.h"

namespace {

constexpr char Title[] = "Zorvan3 Music Changer V.03 (Quibbed)";

class DialogsTest : public ::testing::Test {
protected:
    DialogsTest() { application_.SetTitle(Title); }
    widgets::Application application_;
};

// What a test sees of a message box before it closes it.
struct BoxButtons {
    int count = 0;
    std::string text;
    bool isDefault = false;
    bool isEscape = false;
};

BoxButtons ButtonsOf(QWidget* modal)
{
    BoxButtons seen;
    const auto* const box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr)
        return seen;
    const QList<QAbstractButton*> buttons = box->buttons();
    seen.count = static_cast<int>(buttons.size());
    if (!buttons.empty()) {
        seen.text = buttons.front()->text().toStdString();
        seen.isDefault = box->defaultButton() == buttons.front();
        seen.isEscape = box->escapeButton() == buttons.front();
    }
    return seen;
}

TEST_F(DialogsTest, MessageBoxShowsTheTextExactlyUnderTheApplicationTitleWithOneOkButton)
{
    BoxButtons buttons;
    const auto seen = widgets::testing::WithModal([] { widgets::ShowMessage("BACKUP COMPLETE"); },
                                                  [&](QWidget* box) {
                                                      buttons = ButtonsOf(box);
                                                      QTest::keyClick(box, Qt::Key_Escape);
                                                  });
    EXPECT_EQ(seen.title, Title);
    EXPECT_EQ(seen.text, "BACKUP COMPLETE");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons.count, 1);
    EXPECT_EQ(buttons.text, "OK");
    EXPECT_TRUE(buttons.isDefault);
    EXPECT_TRUE(buttons.isEscape);
}

TEST_F(DialogsTest, MessageBoxKeepsMarkupAndAccessKeyMarkersAsPlainText)
{
    const std::string text = "<b>Zorvan3</b> & co.  -  Ärger";
    const auto seen = widgets::testing::WithModal([&] { widgets::ShowMessage(text); });
    EXPECT_EQ(seen.text, text);
}

// Enter, Esc and the close box each end the box and return to the caller.
TEST_F(DialogsTest, EnterEscAndTheCloseBoxEachCloseTheMessageBox)
{
    const std::vector<std::pair<std::string, std::function<void(QWidget*)>>> ways = {
        {"Enter", [](QWidget* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); }},
        {"Esc", [](QWidget* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape); }},
        {"close box", [](QWidget* box) { box->windowHandle()->close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        bool returned = false;
        const auto seen = widgets::testing::WithModal(
            [&] {
                widgets::ShowMessage("Zorvan3 not found ! Wrong directory?");
                returned = true;
            },
            close, 2000);
        EXPECT_TRUE(seen.appeared);
        EXPECT_TRUE(returned);
    }
}

// Where a message box puts its text and its button, as the user sees them.
struct BoxLayout {
    QRect box;     // outer frame on the screen
    QRect client;  // the inside of the box
    QRect text;    // the text, in the box
    QRect button;  // the OK button, in the box
    int lineHeight = 0;
    int widestWord = 0;
};

BoxLayout LayoutOf(QWidget* box, const std::string& text)
{
    BoxLayout layout;
    layout.box = box->frameGeometry();
    layout.client = box->rect();
    for (const QLabel* const label : box->findChildren<QLabel*>()) {
        if (label->text().toStdString() == text) {
            layout.text = QRect(label->mapTo(box, QPoint(0, 0)), label->size());
            layout.lineHeight = label->fontMetrics().lineSpacing();
            for (const QString& word : label->text().split(u' '))
                layout.widestWord = std::max(layout.widestWord, label->fontMetrics().horizontalAdvance(word));
        }
    }
    if (const auto* const messageBox = qobject_cast<QMessageBox*>(box); messageBox && !messageBox->buttons().empty()) {
        const QAbstractButton* const ok = messageBox->buttons().front();
        layout.button = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
    }
    return layout;
}

// A short text stays on one line; a long one wraps at half the screen's width,
// not at some narrower width of the toolkit's own (the offscreen screen is narrow
// enough for Qt's widest box to hold half of it), and a word wider than that
// widens the box instead of being cut. Either way the box is centred on the
// screen and its button centred in it below the text.
TEST_F(DialogsTest, MessageBoxIsSizedToItsTextWrappedAtHalfTheScreensWidthAndCentredOnTheScreen)
{
    const QScreen* const screen = QGuiApplication::primaryScreen();
    const int halfScreen = screen->geometry().width() / 2;
    std::string longText;
    for (int word = 0; word < 80; ++word)
        longText += "Zorvan3 ";
    longText += "end";
    const std::string longName = "Ungültiger Dateiname - " + std::string(100, 'p') + ".mus";

    for (const std::string& text : {std::string("BACKUP COMPLETE"), longText, longName}) {
        SCOPED_TRACE(text);
        BoxLayout seen;
        widgets::testing::WithModal([&] { widgets::ShowMessage(text); },
                                    [&](QWidget* box) {
                                        seen = LayoutOf(box, text);
                                        widgets::testing::PressEscape(box);
                                    });
        ASSERT_FALSE(seen.text.isEmpty()) << "the text is shown in no label";
        if (text == longText) {
            EXPECT_EQ(seen.text.width(), halfScreen);
            EXPECT_GT(seen.text.height(), seen.lineHeight);
        } else if (text == longName) {
            ASSERT_GT(seen.widestWord, halfScreen);
            EXPECT_GE(seen.text.width(), seen.widestWord);
        } else {
            EXPECT_LT(seen.text.width(), halfScreen);
            EXPECT_LT(seen.text.height(), 2 * seen.lineHeight);
        }
        EXPECT_LE(std::abs(seen.box.center().x() - screen->availableGeometry().center().x()), 1);
        EXPECT_LE(std::abs(seen.box.center().y() - screen->availableGeometry().center().y()), 1);
        EXPECT_GE(seen.button.top(), seen.text.bottom());
        EXPECT_LE(std::abs(seen.button.center().x() - seen.client.center().x()), 1);
    }
}

TEST_F(DialogsTest, ExceptionReportShowsTheStopIconAndTheMessageWithTheFullStopRule)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {platform::InOutError(platform::InOutCode::ReadPastEnd).what(), "Versuch hinter dem Dateiende zu lesen."},
        {platform::InOutError(platform::InOutCode{32}).what(), "E/A-Fehler 32."},
        {"Ungültiger Dateiname - C:\\x.mus", "Ungültiger Dateiname - C:\\x.mus."},
        {"Wrong directory?", "Wrong directory?."},
        {"Done!", "Done!"},
        {"Done.", "Done."},
        {"Ends in a blank ", "Ends in a blank "},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        SCOPED_TRACE(message);
        BoxButtons buttons;
        const auto seen = widgets::testing::WithModal([&] { widgets::ShowException(platform::Exception(message)); },
                                                      [&](QWidget* box) {
                                                          buttons = ButtonsOf(box);
                                                          QTest::keyClick(box, Qt::Key_Escape);
                                                      });
        EXPECT_EQ(seen.title, Title);
        EXPECT_EQ(seen.text, shown);
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(buttons.count, 1);
        EXPECT_EQ(buttons.text, "OK");
    }
}

// A button held down must not keep the mouse from the report, and the window the
// user worked in is active again once the report is closed.
TEST_F(DialogsTest, ExceptionReportReleasesTheMouseAndActivatesThePreviousWindowAgain)
{
    QPushButton window("Restore");
    window.resize(160, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &window);

    QWidget* grabberDuringReport = &window;
    const auto seen = widgets::testing::WithModal(
        [] { widgets::ShowException(platform::InOutError(platform::InOutCode::AccessDenied)); },
        [&](QWidget* box) {
            grabberDuringReport = QWidget::mouseGrabber();
            widgets::testing::PressEscape(box);
        });
    EXPECT_EQ(seen.text, "Dateizugriff verweigert.");
    EXPECT_EQ(grabberDuringReport, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000));
}

// A failing handler ends at the point of failure, is reported, and runs again from
// its start on the next click; nothing reaches Qt.
TEST_F(DialogsTest, HandlerThatThrowsIsReportedAndTheRunGoesOn)
{
    QPushButton button("Restore");
    button.resize(100, 25);
    button.show();
    int started = 0;
    int finished = 0;
    widgets::OnEvent(&button, &QPushButton::clicked, [&] {
        ++started;
        throw platform::InOutError(platform::InOutCode::FileNotFound);
        ++finished;
    });

    for (int click = 1; click <= 2; ++click) {
        const auto seen = widgets::testing::WithModal([&] { QTest::mouseClick(&button, Qt::LeftButton); });
        EXPECT_EQ(seen.text, "Datei nicht gefunden.");
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(started, click);
    }
    EXPECT_EQ(finished, 0);
}

TEST_F(DialogsTest, HandlerThatThrowsFromAQueuedEventIsReportedInsideTheEventLoop)
{
    bool reported = false;
    QTimer timer;
    timer.setSingleShot(true);
    widgets::OnEvent(&timer, &QTimer::timeout, [] { throw std::runtime_error("Zu wenig Speicherplatz"); });
    const auto seen = widgets::testing::WithModal(
        [&] {
            timer.start(0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return reported; }, 3000));
        },
        [&](QWidget* box) {
            reported = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
    EXPECT_EQ(seen.text, "Zu wenig Speicherplatz.");
}

// The parts of Qt's own message box that the program's box is built on and that are not
// Qt's interface, as Qt 6.4.2 (Debian 12) has them: the name of the text's label, and
// the widest box on a screen of this width (the test vcl_tests_wide_screen runs these
// on a screen wider than 1024 pixels, where Qt's rule differs). A Qt release that
// changes them fails here, and the message box must be looked at again.
TEST(QtMessageBoxInternals, TheTextIsTheLabelNamedQtMsgboxLabel)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Title"), QStringLiteral("BACKUP COMPLETE"));
    const auto* const label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr) << "Qt's message box no longer names its text qt_msgbox_label";
    EXPECT_EQ(label->text().toStdString(), "BACKUP COMPLETE");
}

TEST(QtMessageBoxInternals, AWordWiderThanTheScreenMakesQtsWidestBox)
{
    const int available = QGuiApplication::primaryScreen()->availableGeometry().width();
    const int widest = available <= 1024 ? available : std::min(available - 480, 1000);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Title"), QString(3 * available, u'p'));
    int width = 0;
    widgets::testing::WithModal([&] { box.exec(); },
                                [&](QWidget* shown) {
                                    width = shown->width();
                                    widgets::testing::PressEscape(shown);
                                });
    EXPECT_EQ(width, widest) << "Qt's widest message box on a screen " << available
                             << " pixels wide is no longer what the message box counts on";
}

TEST_F(DialogsTest, HandlerThatReturnsNormallyShowsNothing)
{
    QPushButton button("OK!");
    int runs = 0;
    widgets::OnEvent(&button, &QPushButton::clicked, [&] { ++runs; });
    button.click();
    button.click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
