#include "ui/tests/Fixture.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include "core/WorkingState.h"
#include "ui/StartUp.h"
#include "ui/Unit1.h"

ProgramFixture::ProgramFixture() : startFolder_(QDir::currentPath().toStdString()) {}

void ProgramFixture::SetUp()
{
    application = std::make_unique<widgets::Application>();
    ui::StartUp(*application);
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
}

void ProgramFixture::TearDown()
{
    application.reset();
    core::ClearWorkingState();
    QDir::setCurrent(QString::fromStdString(startFolder_));
}

void ProgramFixture::Click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void ProgramFixture::Choose(const widgets::MenuItem* item)
{
    QAction* const action = item->Action();
    for (QObject* const owner : action->associatedObjects()) {
        if (auto* const bar = qobject_cast<QMenuBar*>(owner)) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(action).center());
            return;
        }
        if (auto* const dropDown = qobject_cast<QMenu*>(owner)) {
            QMenuBar* const bar = Form1->Menu();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                              bar->actionGeometry(dropDown->menuAction()).center());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dropDown));
            QTest::mouseClick(dropDown, Qt::LeftButton, Qt::NoModifier, dropDown->actionGeometry(action).center());
            return;
        }
    }
    FAIL() << "menu item \"" << item->Caption() << "\" is on no menu";
}
