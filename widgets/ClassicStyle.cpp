/*
 * Wraps Qt's "Windows" style and puts off making its standard icons. A request without a style
 * option returns at once with an icon whose engine holds only a function; the first paint, size or
 * null query runs that function and keeps the result for later queries. A request with an option
 * goes straight to the base style.
 */
#include "widgets/ClassicStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>
#include <functional>
#include <utility>

namespace widgets {

namespace {

// An icon made by a function the first time anyone asks anything of it.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    // Even this question makes the icon, as only the finished one can tell.
    bool isNull() override { return Icon().isNull(); }
    QString iconName() override { return Icon().name(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A copy taken before the first use makes its own icon later; one taken afterwards shares the
    // finished icon.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (make_) {
            icon_ = make_();
            // An empty function marks the icon as made, even when the result is null, and frees
            // what it captured.
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

}  // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QIcon ClassicStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (option != nullptr)  // an option lives only for this call
        return QProxyStyle::standardIcon(icon, option, widget);
    // The widget may be gone by the time the icon is first used.
    const QPointer<QWidget> on(const_cast<QWidget*>(widget));
    return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), icon, on, wasGiven = widget != nullptr] {
        // A widget that was null from the start is passed on as null; one destroyed since then
        // yields a lasting null icon.
        if (!base || (wasGiven && !on))
            return QIcon();
        return base->standardIcon(icon, nullptr, on);
    }));
}

}  // namespace widgets
