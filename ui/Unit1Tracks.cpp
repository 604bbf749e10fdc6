#include "ui/Unit1.h"

void TForm1::FileListBox1Click() {}
void TForm1::FileListBox1DblClick() {}
