#pragma once
// The caption of a control, window or menu item: kept as it was given, '&' markers
// included, so that it reads back byte for byte, and shown the way each kind shows it.

#include <string>

namespace widgets {

template <class QtKind>
class Captioned : public QtKind {
public:
    using QtKind::QtKind;

    void SetCaption(const std::string& caption)
    {
        caption_ = caption;
        ShowCaption(caption_);
    }
    const std::string& Caption() const { return caption_; }

protected:
    virtual void ShowCaption(const std::string& caption) = 0;

private:
    std::string caption_;
};

}  // namespace widgets
