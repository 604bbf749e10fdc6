/*
 * Finds layout faults by walking the widget tree down from a window and writing each fault as a
 * line of text. LayoutFaults hands one list to CheckChildren, which takes the visible children of
 * a parent, checks each one's caption and its fit in the parent, goes into those that hold
 * controls, and last compares the siblings with each other. Positions are in the parent's
 * coordinates, so overlaps are looked for only among children of the same parent.
 */
#include "widgets/testing/LayoutCheck.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace widgets::testing {

namespace {

std::string Quoted(const QString& text)
{
    return '"' + text.toStdString() + '"';
}

std::string Describe(const QWidget* control)
{
    if (const auto* const button = qobject_cast<const QAbstractButton*>(control))
        return "button " + Quoted(button->text());
    if (const auto* const box = qobject_cast<const QGroupBox*>(control))
        return "group box " + Quoted(box->title());
    if (const auto* const label = qobject_cast<const QLabel*>(control))
        return "label " + Quoted(label->text());
    const QRect r = control->geometry();
    std::string name = control->metaObject()->className();
    if (!control->accessibleName().isEmpty())
        name += ' ' + Quoted(control->accessibleName());
    return name + " at " + std::to_string(r.x()) + "," + std::to_string(r.y());
}

// Panels, group boxes and the windows' client areas hold controls; every other
// widget is one control, whatever parts it is made of.
bool HoldsControls(const QWidget* widget)
{
    if (qobject_cast<const QGroupBox*>(widget))
        return true;
    // Both derive from QFrame, so they must be turned away before the test below, or a text area's
    // viewport and scroll bars would be checked as controls.
    if (widget->inherits("QLabel") || widget->inherits("QAbstractScrollArea"))
        return false;
    // The exact class is compared, so a plain QWidget is entered while a QMenuBar, which also
    // derives from it, is not.
    return widget->metaObject() == &QWidget::staticMetaObject || widget->inherits("QFrame");
}

std::vector<const QWidget*> VisibleControls(const QWidget* parent, const QWidget* window)
{
    std::vector<const QWidget*> controls;
    for (const QWidget* const child : parent->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo asks whether the child would show if the window did, so a window not yet
        // shown can be checked; child dialogs are windows of their own.
        if (!child->isWindow() && child->isVisibleTo(window))
            controls.push_back(child);
    }
    return controls;
}

// Where a control puts ink in its parent. A label sizes itself to its text; the blank
// that spaces a caption from its value shows nothing.
QRect InkRect(const QWidget* control)
{
    if (const auto* const label = qobject_cast<const QLabel*>(control)) {
        const QString text = label->text().trimmed();
        if (text.isEmpty())
            return {};
        return {label->pos(), QSize(label->fontMetrics().horizontalAdvance(text), label->height())};
    }
    return control->geometry();
}

// The part of a parent that shows its children: a group box's frame hides what lies on it.
QRect ShowingArea(const QWidget* parent)
{
    if (qobject_cast<const QGroupBox*>(parent)) {
        const int frame = parent->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // The top stays uncut because the caption sits there. With a frame of 2, a 100 by 60 box
        // leaves x 2 to 97 and y 0 to 57.
        return parent->rect().adjusted(frame, 0, -frame, -frame);
    }
    return parent->rect();
}

// A group box's caption on its top frame, in its parent's coordinates.
QRect GroupCaptionRect(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // Measured from the whole title, not taken from the style's rectangle, so CheckCaption can
    // tell when it is wider than the box. TextShowMnemonic leaves the ampersand of a shortcut out
    // of the width.
    const int width = box->fontMetrics().size(Qt::TextShowMnemonic, box->title()).width();
    return QRect(label.topLeft(), QSize(width, label.height())).translated(box->pos());
}

void CheckCaption(const QWidget* control, std::vector<std::string>& faults)
{
    if (const auto* const button = qobject_cast<const QPushButton*>(control)) {
        // Inside the bevel and the style's margins.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        if (needed > room.width())
            faults.push_back(Describe(control) + " needs " + std::to_string(needed) + " px for its caption, has " +
                             std::to_string(room.width()));
    }
    if (const auto* const box = qobject_cast<const QGroupBox*>(control)) {
        const QRect caption = GroupCaptionRect(box).translated(-box->pos());
        // right() is the last pixel covered: in a box 100 wide, 99 still fits, while 100 is
        // reported as needing 101.
        if (caption.right() >= box->width())
            faults.push_back(Describe(control) + " cuts its caption off after " + std::to_string(box->width()) +
                             " px, needs " + std::to_string(caption.right() + 1));
    }
}

void CheckInParent(const QWidget* control, const QWidget* parent, std::vector<std::string>& faults)
{
    const QRect ink = InkRect(control);
    // A blank label has a null rectangle, which contains() rejects, so without the first test it
    // would be reported.
    if (!ink.isEmpty() && !ShowingArea(parent).contains(ink))
        faults.push_back(Describe(control) + " runs past the edge of " + Describe(parent));
}

// A control may lie inside a group box that is its sibling (the designer placed it
// there), as long as it leaves the box's caption clear.
bool OverlapIsPlacement(const QWidget* a, const QWidget* b)
{
    // Either sibling may be the group box, so both orders are tried; a box lying wholly inside
    // another, clear of its caption, passes too.
    for (const auto& [box, inside] : {std::pair{a, b}, std::pair{b, a}}) {
        const auto* const groupBox = qobject_cast<const QGroupBox*>(box);
        if (groupBox && groupBox->geometry().contains(InkRect(inside)) &&
            !GroupCaptionRect(groupBox).intersects(InkRect(inside)))
            return true;
    }
    return false;
}

void CheckOverlaps(const std::vector<const QWidget*>& siblings, std::vector<std::string>& faults)
{
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        for (std::size_t j = i + 1; j < siblings.size(); ++j) {
            const QWidget* const a = siblings[i];
            const QWidget* const b = siblings[j];
            // Blank labels drop out here, as a null rectangle intersects nothing.
            if (InkRect(a).intersects(InkRect(b)) && !OverlapIsPlacement(a, b))
                faults.push_back(Describe(a) + " overlaps " + Describe(b));
        }
    }
}

void CheckMenuBar(const QMenuBar* bar, std::vector<std::string>& faults)
{
    for (QAction* const action : bar->actions()) {
        const QRect title = bar->actionGeometry(action);
        // A title without area counts as not fitting; hidden actions are passed over.
        if (action->isVisible() && (title.isEmpty() || !bar->rect().contains(title)))
            faults.push_back("menu " + Quoted(action->text()) + " does not fit on the menu bar");
    }
}

void CheckChildren(const QWidget* parent, const QWidget* window, std::vector<std::string>& faults)
{
    // The window stays the same at each level, as visibility is judged from the top; only the
    // parent changes.
    const std::vector<const QWidget*> controls = VisibleControls(parent, window);
    for (const QWidget* const control : controls) {
        CheckCaption(control, faults);
        CheckInParent(control, parent, faults);
        if (const auto* const bar = qobject_cast<const QMenuBar*>(control))
            CheckMenuBar(bar, faults);
        if (HoldsControls(control))
            CheckChildren(control, window, faults);
    }
    CheckOverlaps(controls, faults);
}

}  // namespace

std::vector<std::string> LayoutFaults(const QWidget* window)
{
    std::vector<std::string> faults;
    CheckChildren(window, window, faults);
    return faults;
}

}  // namespace widgets::testing
