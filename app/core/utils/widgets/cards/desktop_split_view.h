/*
 * Declares the two-pane view and the options that shape it; the options are used once, during
 * construction.
 */
#pragma once

#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <optional>

namespace tavrin::ui {

// Optional parts and measures; the widgets listed here join the view's layouts and become its
// children.
struct SplitViewOptions {
    QList<QWidget*> topLevels;
    QString leftTitle;
    QWidget* leftHeader = nullptr;
    QWidget* rightHeader = nullptr;
    // Relative shares of the width, not pixels.
    int leftFlex = 1, rightFlex = 1;
    double gap = 16;
    QMarginsF leftPadding{32, 8, 32, 8};
    QMarginsF rightPadding;
    // An empty value selects the pane's themed default.
    std::optional<BoxDecoration> leftDecoration, rightDecoration;
};

// A master list beside a detail pane; mirrored in Arabic.
class DesktopSplitView : public QWidget {
    Q_OBJECT
public:
    DesktopSplitView(QWidget* left, QWidget* right, SplitViewOptions o = {}, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* leftPane() const { return m_leftPane; }
    [[nodiscard]] QWidget* rightPane() const { return m_rightPane; }
    [[nodiscard]] QString leftHeading() const { return m_heading; }

private:
    // Child widgets owned through Qt's parent link, set once in the constructor.
    QWidget* m_leftPane;
    QWidget* m_rightPane;
    QString m_heading;
};

} // namespace tavrin::ui
