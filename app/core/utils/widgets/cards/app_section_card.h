#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QHBoxLayout;

namespace tavrin::ui {

class AppDivider;

// Decides whether the collapsible cards below it start collapsed.
class AppSectionCollapseScope : public QWidget {
    Q_OBJECT
public:
    explicit AppSectionCollapseScope(bool collapsed, QWidget* child = nullptr, QWidget* parent = nullptr);
    [[nodiscard]] bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool c) { m_collapsed = c; }
    // The nearest scope's flag, or none without a scope.
    [[nodiscard]] static std::optional<bool> collapsedOf(const QWidget* w);

private:
    bool m_collapsed;
};

// A replacement for the card's own surface, border and shadow.
struct BoxDecoration {
    QColor fill;
    std::optional<QColor> border;
    double borderWidth = 1;
    double radius = 0;
};
[[nodiscard]] BoxDecoration buildDesktopPaneDecoration(const QColor& fill);

struct SectionCardOptions {
    QWidget* headerStart = nullptr;
    QWidget* headerTrailing = nullptr;
    bool collapsible = false;
    bool showHeaderDivider = true;
    QMarginsF bodyPadding;
    bool tinted = false;
    bool isModal = false;
    std::optional<BoxDecoration> decoration;
    bool iconedForm = false; // always the circular toggle
};

struct SectionTitledOptions {
    std::optional<int> count;
    QWidget* trailing = nullptr;
    bool collapsible = true;
    bool showHeaderDivider = true;
    QMarginsF bodyPadding;
    bool tinted = false;
    bool isModal = false;
    std::optional<QColor> badgeActiveColor, badgeActiveBgColor;
};

// The rounded card that holds one section of a page.
class AppSectionCard : public QWidget {
    Q_OBJECT
public:
    AppSectionCard(QWidget* child, SectionCardOptions o = {}, QWidget* parent = nullptr);

    using TitledOptions = SectionTitledOptions;
    static AppSectionCard* titled(const QString& title, QWidget* body, TitledOptions o = {}, QWidget* parent = nullptr);
    static AppSectionCard* iconed(const QString& title, AppIcon icon, std::optional<QColor> iconColor,
                                  std::optional<QColor> iconBoxColor, std::optional<int> count, bool hasMore,
                                  QWidget* body, QWidget* parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded.value_or(true); }
    [[nodiscard]] bool hasShell() const;
    [[nodiscard]] bool usesCircularToggle() const;
    [[nodiscard]] int headerHorizontalPadding() const;
    [[nodiscard]] bool bodyShown() const;
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] QWidget* headerTrailing() const { return m_opts.headerTrailing; }
    [[nodiscard]] QRect toggleTapArea() const; // in the header's coordinates
    void toggle();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refresh();
    QWidget* m_child;
    SectionCardOptions m_opts;
    std::optional<bool> m_expanded;
    QVBoxLayout* m_col;
    QWidget* m_header = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    QWidget* m_toggle = nullptr;
    AppDivider* m_divider = nullptr;
    QWidget* m_gap = nullptr;
    QWidget* m_bodyBox = nullptr;
    bool m_lastCompact = false;
};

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
    QPointer<QWidget> m_trailing;
    std::optional<QColor> m_bar;
    double m_barW, m_barH;
};

// A selectable tile; its content keeps its place when the border thickens.
class AppSelectableCard : public QWidget {
    Q_OBJECT
public:
    AppSelectableCard(QWidget* child, bool selected, std::function<void()> onTap, QMarginsF padding = {16, 16, 16, 16},
                      double radius = 12, QColor accent = QColor::fromRgba(0xFF2A82D5), QWidget* parent = nullptr);
    void setSelected(bool s);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] double borderWidth() const { return m_selected ? 1.5 : 1.0; }
    [[nodiscard]] QMarginsF contentPadding() const;
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor border() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool m_selected;
    std::function<void()> m_onTap;
    QMarginsF m_padding;
    double m_radius;
    QColor m_accent;
};

// A large choice tile: icon badge, title and subtitle, stacked or in a row.
class AppIconChoiceCard : public AppSelectableCard {
    Q_OBJECT
public:
    AppIconChoiceCard(AppIcon icon, const QString& title, const QString& subtitle, bool selected,
                      std::function<void()> onTap, bool horizontal = false,
                      QColor accent = QColor::fromRgba(0xFF2A82D5), QWidget* parent = nullptr);
};

// The plain surface that holds set-up steps.
class AppSurfaceCard : public QWidget {
    Q_OBJECT
public:
    explicit AppSurfaceCard(QWidget* child, QMargins margin = {}, bool clip = false, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QMargins m_margin;
    bool m_clip;
};

struct SplitViewOptions {
    QList<QWidget*> topLevels;
    QString leftTitle;
    QWidget* leftHeader = nullptr;
    QWidget* rightHeader = nullptr;
    int leftFlex = 1, rightFlex = 1;
    double gap = 16;
    QMarginsF leftPadding{32, 8, 32, 8};
    QMarginsF rightPadding;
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
    QWidget* m_leftPane;
    QWidget* m_rightPane;
    QString m_heading;
};

class DesktopEmptyPane : public QWidget {
    Q_OBJECT
public:
    DesktopEmptyPane(const QString& title, const QString& message, AppIcon icon, QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void restyle();
    AppIcon m_icon;
};

} // namespace tavrin::ui
