#pragma once
// The help window.

#include "vcl/Forms.h"

class TForm5 : public vcl::TForm {
    Q_OBJECT
public:
    TForm5();
};

extern TForm5* Form5;
