// The main window's own handlers: Exit, the Exit command and About.

#include <string>

#include "ui/Maker.h"
#include "ui/Unit1.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"

void TForm1::Button5Click()
{
    vcl::Application->Terminate();
}

void TForm1::Exit1Click()
{
    vcl::Application->Terminate();
}

void TForm1::About1Click()
{
    vcl::ShowMessage("ZORVAN MUSIC CHANGER V.01 - " + std::string(maker::WebAddressCapitals));
}
