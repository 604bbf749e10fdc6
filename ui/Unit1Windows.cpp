// The main window's buttons that open the directory picker and the help window.

#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit5.h"

void TForm1::Button4Click()
{
    Form3->ShowModal();
}

void TForm1::Button7Click()
{
    Form5->ShowModal();
}
