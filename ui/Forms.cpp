#include "ui/Forms.h"

#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "vcl/Application.h"

// The main window first: the first window created is the one whose closing ends the run.
void CreateAllForms(vcl::TApplication& application)
{
    application.CreateForm(Form1);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(Form5);
}
