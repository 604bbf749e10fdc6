#include "ui/Language.h"

namespace ui {

std::string Filled(const Caption& caption, const Language language, std::initializer_list<std::string> values)
{
    std::string text = caption.In(language);
    std::size_t number = 1;
    for (const std::string& value : values) {
        const std::string mark = "%" + std::to_string(number++);
        const std::size_t at = text.find(mark);
        if (at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace ui
