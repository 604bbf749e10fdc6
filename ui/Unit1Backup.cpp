/*
 * Gives the BackUp and Restore buttons handlers with empty bodies.
 */
#include "ui/Unit1.h"

void TForm1::Button2Click() {}
void TForm1::Button3Click() {}
