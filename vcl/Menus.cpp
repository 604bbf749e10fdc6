/*
 * Builds a menu bar from items that each wrap one Qt action and lead its trigger to Click. An item
 * is a child of the bar or of the drop-down it was added to, and is deleted with it.
 */
#include "vcl/Menus.h"

namespace vcl {

TMenuItem::TMenuItem(QObject* parent, QAction* action, QMenu* menu, const std::string& caption)
    : QObject(parent), action_(action), menu_(menu), caption_(caption)
{
    connect(action, &QAction::triggered, this, &TMenuItem::Click);
}

TMenuItem* TMenuItem::AddDropDown(QMenuBar* bar, const std::string& caption)
{
    QMenu* const menu = bar->addMenu(QString::fromStdString(caption));
    return new TMenuItem(bar, menu->menuAction(), menu, caption);
}

TMenuItem* TMenuItem::AddCommand(QMenuBar* bar, const std::string& caption)
{
    return new TMenuItem(bar, bar->addAction(QString::fromStdString(caption)), nullptr, caption);
}

TMenuItem* TMenuItem::AddCommand(const std::string& caption)
{
    // Needs an item made by AddDropDown, since commands carry a null menu_.
    return new TMenuItem(this, menu_->addAction(QString::fromStdString(caption)), nullptr, caption);
}

void TMenuItem::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (action_)
        action_->setText(QString::fromStdString(caption));
}

}  // namespace vcl
