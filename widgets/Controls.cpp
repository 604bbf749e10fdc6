#include "widgets/Controls.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <algorithm>
#include <limits>

#include "widgets/EnterKey.h"

namespace widgets {

namespace {

// How a caption's access-key markers are drawn: a single '&' underlines the next
// character, "&&" is one '&'.
constexpr int CaptionDrawing = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;

// The text a reader sees: a single '&' dropped, "&&" as one '&'.
QString ShownText(const std::string& caption)
{
    const QString raw = QString::fromStdString(caption);
    QString shown;
    shown.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&' && ++i == raw.size())
            break;
        shown += raw[i];
    }
    return shown;
}

// Edits and lists carry no caption of their own; readers name them after the group
// box that frames them.
bool TakesGroupCaption(const QObject* child)
{
    return qobject_cast<const QLineEdit*>(child) != nullptr || qobject_cast<const QPlainTextEdit*>(child) != nullptr ||
           qobject_cast<const QAbstractItemView*>(child) != nullptr || qobject_cast<const QComboBox*>(child) != nullptr;
}

void NameAfterGroup(QWidget* child, const QString& caption)
{
    if (TakesGroupCaption(child))
        child->setAccessibleName(caption);
}

// Names every edit or list as soon as it is complete, which is when it is polished:
// a child is still half-built when it is added.
class GroupCaptionFollower : public QObject {
public:
    explicit GroupCaptionFollower(QGroupBox* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::ChildPolished) {
            if (auto* const child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                NameAfterGroup(child, box_->accessibleName());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QGroupBox* box_;
};

}  // namespace

Label::Label(QWidget* parent, int left, int top, const std::string& caption) : Captioned(parent)
{
    setTextFormat(Qt::PlainText);
    move(left, top);
    SetCaption(caption);
}

void Label::ShowCaption(const std::string& caption)
{
    const QString shown = ShownText(caption);
    setText(shown);
    setAccessibleName(shown);
    FitToText();
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void Label::FitToText()
{
    // A caption that shows nothing keeps the height of a line and the width of a blank.
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : QString::fromStdString(Caption());
    resize(fontMetrics().size(CaptionDrawing, measured));
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), CaptionDrawing, palette(), isEnabled(),
                          QString::fromStdString(Caption()), foregroundRole());
}

TextLine::TextLine(QWidget* parent, int left, int top, int width, int height) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setGeometry(left, top, width, height);
}

void TextLine::SetText(const std::string& text)
{
    text_ = text;
    const QString whole = QString::fromStdString(text);
    setToolTip(whole);
    setAccessibleName(whole);
    ShowFitting();
}

void TextLine::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ShowFitting();
}

void TextLine::ShowFitting()
{
    setText(fontMetrics().elidedText(QString::fromStdString(text_), Qt::ElideRight, width()));
}

CheckBox::CheckBox(QWidget* parent, int left, int top, int width, int height, const std::string& caption)
    : Captioned(parent)
{
    setGeometry(left, top, width, height);
    SetCaption(caption);
}

void CheckBox::ShowCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    setAccessibleName(ShownText(caption));
}

Button::Button(QWidget* parent, int left, int top, int width, int height, const std::string& caption)
    : Captioned(parent)
{
    // In a dialog Qt makes the first such button the default, which Enter in any
    // other control would then press.
    setAutoDefault(false);
    setGeometry(left, top, width, height);
    SetCaption(caption);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button::ShowCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    setAccessibleName(ShownText(caption));
}

Edit::Edit(QWidget* parent, int left, int top, int width, int height, const std::string& text) : QLineEdit(parent)
{
    // No limit of its own; Qt's default would cut text at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    setGeometry(left, top, width, height);
    SetText(text);
}

void Edit::SetText(const std::string& text)
{
    given_ = text;
    setText(QString::fromStdString(text));
}

std::string Edit::Text() const
{
    const QString shown = text();
    return shown == QString::fromStdString(given_) ? given_ : shown.toStdString();
}

// Entered by keyboard (or as the window's first control when the window opens), the
// field offers its whole text for replacing; a click places the cursor instead. A
// window that becomes active again (Alt+Tab, a message box closed) finds the text as
// its user left it, so the next key does not wipe it.
void Edit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool windowBack = reason == Qt::ActiveWindowFocusReason && leftWithItsWindow_;
    leftWithItsWindow_ = false;
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && !windowBack)
        selectAll();
    // Only a user who comes to the field is offered the list: not a window that opens
    // or comes back with its focus there, nor the field the closed list gives it back to.
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        OfferSuggestions();
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && !suggestions_.empty()) {
        OfferSuggestions();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::SetSuggestions(const std::vector<std::string>& suggestions)
{
    suggestions_ = suggestions;
    if (!suggestionList_) {
        suggestionList_ = new QCompleter(new QStandardItemModel(this), this);
        suggestionList_->setWidget(this);
        // Every suggestion, whatever is typed: they are places, not completions.
        suggestionList_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        connect(suggestionList_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
                [this](const QModelIndex& chosen) { SetText(chosen.data(Qt::UserRole).toByteArray().toStdString()); });
    }
    auto* const model = static_cast<QStandardItemModel*>(suggestionList_->model());
    model->clear();
    for (const std::string& suggestion : suggestions_) {
        auto* const row = new QStandardItem(QString::fromStdString(suggestion));
        row->setData(QByteArray::fromStdString(suggestion), Qt::UserRole);
        row->setEditable(false);
        model->appendRow(row);
    }
}

void Edit::OfferSuggestions()
{
    if (!suggestions_.empty())
        suggestionList_->complete();
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    leftWithItsWindow_ = event->reason() == Qt::ActiveWindowFocusReason;
    QLineEdit::focusOutEvent(event);
}

GroupBox::GroupBox(QWidget* parent, int left, int top, int width, int height, const std::string& caption)
    : Captioned(parent)
{
    setGeometry(left, top, width, height);
    new GroupCaptionFollower(this);
    SetCaption(caption);
}

void GroupBox::ShowCaption(const std::string& caption)
{
    setTitle(QString::fromStdString(caption));
    const QString shown = ShownText(caption);
    setAccessibleName(shown);
    for (QWidget* const child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        NameAfterGroup(child, shown);
}

// Painted rather than filled by Qt: a widget Qt takes as opaque left stale pixels
// where a closed window had covered its siblings above it.
void GroupBox::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(rect(), palette().color(backgroundRole()));
    QGroupBox::paintEvent(event);
}

Panel::Panel(QWidget* parent, int height) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setGeometry(0, 0, parent->width(), height);
    parent->installEventFilter(this);
}

bool Panel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resize(parentWidget()->width(), height());
    return QFrame::eventFilter(watched, event);
}

ProgressBar::ProgressBar(QWidget* parent, int left, int top, int width, int height, int min, int max, int step)
    : QProgressBar(parent), step_(step)
{
    setGeometry(left, top, width, height);
    setTextVisible(false);
    setRange(min, max);
    setValue(min);
}

// Past the maximum the bar starts over from the minimum, as the platform's does.
void ProgressBar::StepIt()
{
    const int next = value() + step_;
    SetPosition(next > maximum() ? minimum() : next);
}

void ProgressBar::SetPosition(int position)
{
    setValue(std::clamp(position, minimum(), maximum()));
    repaint();
}

}  // namespace widgets
