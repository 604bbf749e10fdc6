#include "ui/Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() : vcl::TForm(180, 95, 375, 349, "Insert your MP3!") {}
