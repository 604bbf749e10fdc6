#pragma once
// The captions of one window that follow the language: each control is bound to its
// row of the language table where it is made, and one call sets them all.

#include <functional>
#include <string>
#include <vector>

#include "ui/Language.h"

namespace ui {

class CaptionBindings {
public:
    // Binds a captioned control, window or menu item to its row and shows the row's
    // English text, which every window starts with; returns the control, so that it
    // can be bound where it is made. A control must live as long as the bindings are
    // applied: its window's, as the window holds its bindings.
    template <class Control>
    Control* Bind(Control* control, const Caption& row)
    {
        control->SetCaption(row.english);
        bindings_.push_back({row, [control](const std::string& text) { control->SetCaption(text); }});
        return control;
    }

    // Shows every bound row in the language.
    void Apply(Language language) const;

private:
    struct Binding {
        Caption row;
        std::function<void(const std::string&)> show;
    };

    std::vector<Binding> bindings_;
};

}  // namespace ui
