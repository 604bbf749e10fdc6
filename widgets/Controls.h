#pragma once
// The simple control kinds. Positions are in the parent's coordinates; inside a
// group box they count from the box's outer corner. Every control keeps an
// accessible name that follows its caption.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <string>
#include <vector>

#include "widgets/Captioned.h"

class QCompleter;

namespace widgets {

// One line of plain text that sizes itself to its text. A single '&' marks the
// next character as access key (not shown, underlined); "&&" shows one '&'.
// Text never turns into rich text.
class Label : public Captioned<QLabel> {
    Q_OBJECT
public:
    Label(QWidget* parent, int left, int top, const std::string& caption);

protected:
    void ShowCaption(const std::string& caption) override;
    void paintEvent(QPaintEvent* event) override;
    // A new font sizes the label to its text again.
    void changeEvent(QEvent* event) override;

private:
    void FitToText();
};

// One line of plain text in a place of its own size, for what the program tells while
// it works. A text too long for it ends in "..." and is shown whole as the tooltip.
class TextLine : public QLabel {
    Q_OBJECT
public:
    TextLine(QWidget* parent, int left, int top, int width, int height);
    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowFitting();

    std::string text_;
};

// '&' marks an access key, as on labels. No button is a window's default button:
// Enter presses the button that has the focus, and no other.
class Button : public Captioned<QPushButton> {
    Q_OBJECT
public:
    Button(QWidget* parent, int left, int top, int width, int height, const std::string& caption);

protected:
    void ShowCaption(const std::string& caption) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// One line of text, with no length limit; its whole text is selected when it is
// entered by keyboard, not when its window becomes active again.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    Edit(QWidget* parent, int left, int top, int width, int height, const std::string& text);
    // A text that is no UTF-8, such as a folder's name on Linux, is shown with
    // stand-ins for the bytes it cannot show...
    void SetText(const std::string& text);
    // ...and given back byte for byte for as long as the shown text is not changed.
    std::string Text() const;

    // Texts offered in a drop-down below the field when it gets the focus by keyboard
    // or mouse, or on the Down key; the one chosen replaces the field's text, byte for
    // byte. None by default, and no drop-down then.
    void SetSuggestions(const std::vector<std::string>& suggestions);
    const std::vector<std::string>& Suggestions() const { return suggestions_; }
    // The drop-down, for tests; nothing until there are suggestions.
    QCompleter* SuggestionList() const { return suggestionList_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OfferSuggestions();

    std::string given_;
    bool leftWithItsWindow_ = false;
    std::vector<std::string> suggestions_;
    QCompleter* suggestionList_ = nullptr;
};

// A box to tick, with its caption beside it; '&' marks an access key.
class CheckBox : public Captioned<QCheckBox> {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, int left, int top, int width, int height, const std::string& caption);

protected:
    void ShowCaption(const std::string& caption) override;
};

class GroupBox : public Captioned<QGroupBox> {
    Q_OBJECT
public:
    GroupBox(QWidget* parent, int left, int top, int width, int height, const std::string& caption);

protected:
    void ShowCaption(const std::string& caption) override;
    // Opaque, as the platform's group boxes are: what lies beneath stays hidden. On
    // scaled screens a label beneath one showed through and doubled its caption's ink.
    void paintEvent(QPaintEvent* event) override;
};

// A raised panel without caption, docked to the top of its parent: as wide as the
// parent, fixed height.
class Panel : public QFrame {
    Q_OBJECT
public:
    Panel(QWidget* parent, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Horizontal bar that repaints at once, so it moves during synchronous work.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    ProgressBar(QWidget* parent, int left, int top, int width, int height, int min, int max, int step);
    void StepIt();
    void SetPosition(int position);
    int Position() const { return value(); }

private:
    int step_;
};

}  // namespace widgets
