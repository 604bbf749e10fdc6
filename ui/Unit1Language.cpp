#include "ui/Unit1.h"

void TForm1::English1Click() {}
void TForm1::German1Click() {}
