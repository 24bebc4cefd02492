/*
 * Declares a sheet whose position is one number, the fraction of the parent's height it covers.
 * The collapsed flag follows from that number, and the content widgets are rebuilt whenever the
 * flag changes, so pointers to them must not be kept across a move.
 */
#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QVariantAnimation>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>

class QVBoxLayout;

namespace tavrin::ui {

// A bottom sheet that stays inside a page: peeks, expands and collapses.
class AppPersistentSheet : public QWidget {
    Q_OBJECT
public:
    using CollapsedBuilder = std::function<QWidget*(QWidget* parent)>;
    using Builder = std::function<QWidget*(QWidget* parent)>;
    AppPersistentSheet(const QString& title, const QString& subtitle, std::optional<int> count,
                       CollapsedBuilder collapsedBuilder, Builder builder, QWidget* parent = nullptr);
    [[nodiscard]] static double peekFraction(double availableHeight);
    [[nodiscard]] bool isCollapsed() const { return m_collapsed; }
    [[nodiscard]] double extent() const { return m_extent; }
    void toggle();
    void collapse();
    // A drag moved the sheet to `extent` (clamped to peek .. 0.85).
    void dragTo(double extent);
    // Also caps the peek, so on a very low parent both positions coincide and the sheet stays
    // collapsed.
    static constexpr double kMaxFraction = 0.85;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void animateTo(double extent);
    void setExtent(double e);
    void rebuildContent();
    void place();
    QString m_title, m_subtitle;
    std::optional<int> m_count;
    CollapsedBuilder m_collapsedBuilder;
    Builder m_builder;
    bool m_collapsed = true;
    // Stays 0 until the sheet is attached or first moved by dragTo().
    double m_extent = 0;
    // Set once, when the parent first has a height; animateTo() does nothing before that.
    bool m_attached = false;
    QVariantAnimation m_anim;
    QVBoxLayout* m_col;
    // This and the pointers below are replaced on each rebuild; the bar and the header box exclude
    // each other.
    QWidget* m_body = nullptr;
    QWidget* m_collapsedBar = nullptr;
    QWidget* m_headerBox = nullptr;
    QWidget* m_handle = nullptr;
};

} // namespace tavrin::ui
