/*
 * Declares a title row with a coloured bar and an optional trailing widget, overriding paint,
 * resize and size hint.
 */
#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace tavrin::ui {

// An accent bar and a title, with an optional trailing part.
class AppSectionHeader : public QWidget {
    Q_OBJECT
public:
    AppSectionHeader(const QString& title, QWidget* trailing = nullptr, std::optional<QColor> barColor = {},
                     double barWidth = 5, double barHeight = 22, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QString m_title;
    // Turns null by itself once the widget is destroyed, so check it before each use.
    QPointer<QWidget> m_trailing;
    // Stays empty when no bar colour was given.
    std::optional<QColor> m_bar;
    double m_barW, m_barH;
};

} // namespace tavrin::ui
