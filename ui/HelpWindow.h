#pragma once
// The help window.

#include "widgets/Memo.h"
#include "widgets/Window.h"

namespace ui {

class HelpWindow : public widgets::ModalWindow {
    Q_OBJECT
public:
    HelpWindow();

    widgets::Memo* helpText;  // which the user may scroll and edit
};

}  // namespace ui
