#pragma once
// Main menu items: a drop-down on the bar, or a command on the bar or in a drop-down.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <string>

#include "widgets/Captioned.h"

namespace widgets {

class MenuItem : public Captioned<QObject> {
    Q_OBJECT
public:
    // A drop-down item on the bar.
    static MenuItem* AddDropDown(QMenuBar* bar, const std::string& caption);
    // A command directly on the bar.
    static MenuItem* AddCommand(QMenuBar* bar, const std::string& caption);
    // A command inside this drop-down.
    MenuItem* AddCommand(const std::string& caption);

    // The bar's or the drop-down's action, for tests and accessibility.
    QAction* Action() const { return action_; }

signals:
    void Click();

protected:
    void ShowCaption(const std::string& caption) override;

private:
    MenuItem(QObject* parent, QAction* action, QMenu* menu, const std::string& caption);

    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
};

}  // namespace widgets
