#pragma once
// The captions that follow the interface language.

namespace ui {

enum class Language { English, German };

// Sets every caption that follows the language, on the main window, the directory
// picker and the switch window, in a fixed order. Nothing else changes: no window
// title of the main or help window, no message text, no remembered language.
void SetCaptions(Language language);

}  // namespace ui
