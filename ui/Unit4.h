#pragma once
// The switch window.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/OpenDialog.h"

class TForm4 : public vcl::TForm {
    Q_OBJECT
public:
    TForm4();

    vcl::TLabel* Label10;
    vcl::TGroupBox* GroupBox1;
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TLabel* Label3;
    vcl::TLabel* Label4;
    vcl::TLabel* Label5;
    vcl::TLabel* Label6;
    vcl::TLabel* Label7;
    vcl::TLabel* Label8;
    vcl::TLabel* Label9;
    vcl::TLabel* Label11;
    vcl::TLabel* Label12;
    vcl::TLabel* Label13;
    vcl::TLabel* Label14;
    vcl::TEdit* Edit1;
    vcl::TButton* Button1;
    vcl::TEdit* Edit2;
    vcl::TButton* Button2;
    vcl::TButton* Button3;
    vcl::TOpenDialog OpenDialog1;

    void Button1Click();  // Open Your MP3!
    void Button2Click();  // INSERT YOUR MP3 !!!
    void Button3Click();  // CANCEL
};

extern TForm4* Form4;
