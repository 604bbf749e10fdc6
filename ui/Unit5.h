#pragma once
// The help window.

#include "vcl/Application.h"
#include "vcl/Forms.h"
#include "vcl/Memo.h"

class TForm5 : public vcl::TForm {
    Q_OBJECT
public:
    TForm5();

    vcl::TMemo* Memo1;  // the help text, which the user may scroll and edit
};

extern vcl::TDeferredForm<TForm5> Form5;
