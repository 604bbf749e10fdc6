#pragma once
// The classic 3-D style the layouts were drawn for, whose standard icons read their
// images only when first drawn or measured.

#include <QProxyStyle>

namespace widgets {

class ClassicStyle : public QProxyStyle {
    Q_OBJECT
public:
    ClassicStyle();

    // Reading the first image file loads every image-format plugin the toolkit has;
    // icons that no one looks at, like the menu bar's button for items that do not
    // fit, should not cost that at start-up.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace widgets
