#include "ui/StartUp.h"

#include "core/WorkingState.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "widgets/Application.h"

namespace ui {

void StartUp(widgets::Application& application)
{
    core::ClearWorkingState();
    application.Initialize();
    application.SetTitle(ApplicationTitle);
    application.CreateForm(Form1);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(Form5);
}

}  // namespace ui
