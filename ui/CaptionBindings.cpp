/*
 * Hands each bound control its row's text in the language.
 */
#include "ui/CaptionBindings.h"

namespace ui {

void CaptionBindings::Apply(const Language language) const
{
    for (const Binding& binding : bindings_)
        binding.show(binding.row.In(language));
}

}  // namespace ui
