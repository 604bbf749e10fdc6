#pragma once
// The help window.

#include "widgets/Application.h"
#include "widgets/Memo.h"
#include "widgets/Window.h"

class TForm5 : public widgets::ModalWindow {
    Q_OBJECT
public:
    TForm5();

    widgets::Memo* Memo1;  // the help text, which the user may scroll and edit
};

extern widgets::DeferredWindow<TForm5> Form5;
