// The Language menu.

#include "ui/Captions.h"
#include "ui/Unit1.h"

// Only the language is handed over; SetCaptions decides which captions change.
void TForm1::English1Click()
{
    ui::SetCaptions(ui::TLanguage::English);
}

void TForm1::German1Click()
{
    ui::SetCaptions(ui::TLanguage::German);
}
