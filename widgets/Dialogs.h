#pragma once
// The two ways the program speaks outside its own windows.

#include <exception>
#include <string>

namespace widgets {

// Modal box captioned with the application title: the text exactly as given, no
// icon, one "OK" button that Enter, Esc and the close box all press.
void ShowMessage(const std::string& text);

// Asks before something the user may regret: the text, a warning icon, "OK" and
// "Cancel", with Cancel the default that Enter, Esc and the close box press. True
// only for OK.
bool Confirm(const std::string& text);

// Asks as Confirm does, with a third answer before OK, captioned `other`, which is
// the default that Enter presses; Esc and the close box still press Cancel.
enum class Answer { Cancel, Ok, Other };
Answer ConfirmOr(const std::string& text, const std::string& other);

// The exception report: modal, stop icon, application title as caption, the
// message with platform::ExceptionReportText's full-stop rule.
void ShowException(const std::exception& error);

}  // namespace widgets
