#pragma once
// Answering the open-file dialog from a test, as the user does.

#include <string>

#include "widgets/testing/Modal.h"

namespace widgets::testing {

// An act for WithModal that types the name into the open-file dialog's name field
// and confirms it. Fails the test when the window is not that dialog or
// when the dialog does not take the name (as it does not take a folder, which it
// opens instead).
ModalAct ConfirmFileName(const std::string& name);

}  // namespace widgets::testing
