/*
 * Builds the help window under its caption; Form5 starts out null.
 */
#include "ui/Unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5() : vcl::TForm(192, 107, 413, 343, "Help ME!") {}
