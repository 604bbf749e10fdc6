#include "ui/HelpWindow.h"

#include <string>
#include <vector>

#include "ui/Maker.h"

namespace ui {

namespace {

std::vector<std::string> HelpText()
{
    const std::string domain(maker::WebDomain);
    const std::string webAddress(maker::WebAddress);
    const std::string supportEmail(maker::SupportEmail);
    return {
        "Zorvan 3 - Music Changer V.03 (Quibbed)",
        "---------------",
        "presented by " + domain,
        "",
        "HelpMe-",
        "",
        "Step1)",
        "...select your Zorvan home directory by browsing or just enter",
        "the correct path. e.g. E:\\games\\Zorvan3 or something",
        "",
        "Step2)",
        "...Backup your original Sound Files. These Files will be stored as *.bak inside ",
        "the DATA\\MUSIC\\ folder.",
        "",
        "Step3)",
        "...after  backing up your files, you can take a look at the music files inside the ",
        "music folder. single click on a specific file shows the Artist and the Song at the",
        "bottom of the screen!",
        "",
        "Step4)",
        "... when u'r ready to exchange a file, simply doubleclick it, or select it and push",
        "the \"Switch this file NOW!\" button.",
        "",
        "Step5)",
        "... you'll see another window opening, with your file at the upper field. open the",
        "file dialog called \"open\", and select your favorite MP3. push \"open\", and the",
        "filename + its path will appear in the lower field.",
        "",
        "Step7)",
        "... Press \"INSERT YOUR MP!!!\" or cancel. thats it !",
        "your zorvan3 experience is now freshed up :-))",
        "",
        "Restoring File-",
        "If you dont like your newly added mp3s anymore, just click restore,",
        "and the original files will be.. well .. restored!",
        "",
        "",
        "truly yourz,",
        webAddress + " !",
        "support : " + supportEmail + " [english or german]",
        "plz send me your bugs... ",
    };
}

}  // namespace

HelpWindow::HelpWindow()
    : widgets::ModalWindow(192, 107, 413, 343, "Help ME!"),
      helpText(new widgets::Memo(this, 8, 8, 393, 305, HelpText()))
{
}

}  // namespace ui
