/*
 * Declares the section card, its options and the two factories that fill them in. The options are
 * stored at construction; what changes later is m_expanded and the width class, and refresh()
 * brings the parts in line with both. Header, divider and gap stay null when the options leave
 * them out, so code that uses them checks first.
 */
#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;
class QHBoxLayout;

namespace tavrin::ui {

class AppDivider;

// A replacement for the card's own surface, border and shadow.
struct BoxDecoration {
    QColor fill;
    // Without a border no pen is used, and borderWidth has no effect.
    std::optional<QColor> border;
    double borderWidth = 1;
    double radius = 0;
};
[[nodiscard]] BoxDecoration buildDesktopPaneDecoration(const QColor& fill);

struct SectionCardOptions {
    QWidget* headerStart = nullptr;
    // Placed only in a header, which exists when headerStart is set or collapsible is true.
    QWidget* headerTrailing = nullptr;
    bool collapsible = false;
    bool showHeaderDivider = true;
    QMarginsF bodyPadding;
    // Adds the shell only at wide widths, while isModal adds it at every width.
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
    // Empty until the first toggle or the polish of a collapsible card; isExpanded() takes that as
    // open.
    std::optional<bool> m_expanded;
    QVBoxLayout* m_col;
    QWidget* m_header = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    // This and m_divider are deleted and remade by refresh(), so do not hold on to them.
    QWidget* m_toggle = nullptr;
    AppDivider* m_divider = nullptr;
    QWidget* m_gap = nullptr;
    QWidget* m_bodyBox = nullptr;
    // Width class at the last refresh(), compared on resize.
    bool m_lastCompact = false;
};

} // namespace tavrin::ui
