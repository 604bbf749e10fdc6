#include "ui/Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() : vcl::TForm(54, 286, 225, 260, "Select Directory") {}
void TForm3::DriveComboBox1Change() {}
void TForm3::Button1Click() {}
