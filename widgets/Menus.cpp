/*
 * Builds menu entries by pairing each Qt action with a MenuItem that passes the action's trigger
 * on as Click and writes caption changes back to it.
 */
#include "widgets/Menus.h"

namespace widgets {

MenuItem::MenuItem(QObject* parent, QAction* action, QMenu* menu, const std::string& caption)
    : Captioned(parent), action_(action), menu_(menu)
{
    SetCaption(caption);
    connect(action, &QAction::triggered, this, &MenuItem::Click);
}

MenuItem* MenuItem::AddDropDown(QMenuBar* bar, const std::string& caption)
{
    QMenu* const menu = bar->addMenu(QString::fromStdString(caption));
    return new MenuItem(bar, menu->menuAction(), menu, caption);
}

MenuItem* MenuItem::AddCommand(QMenuBar* bar, const std::string& caption)
{
    return new MenuItem(bar, bar->addAction(QString::fromStdString(caption)), nullptr, caption);
}

// Works only on an item from AddDropDown, as a command's menu_ is null; the new item is this one's
// child.
MenuItem* MenuItem::AddCommand(const std::string& caption)
{
    return new MenuItem(this, menu_->addAction(QString::fromStdString(caption)), nullptr, caption);
}

void MenuItem::ShowCaption(const std::string& caption)
{
    if (action_)
        action_->setText(QString::fromStdString(caption));
}

}  // namespace widgets
