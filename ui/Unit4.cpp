#include "ui/Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() : vcl::TForm(180, 95, 375, 349, "Insert your MP3!"), OpenDialog1(this) {}
void TForm4::Button1Click() {}
void TForm4::Button2Click() {}
void TForm4::Button3Click() {}
