#pragma once
// Creates the program's four windows in their fixed order.

namespace vcl {
class TApplication;
}

void CreateAllForms(vcl::TApplication& application);
