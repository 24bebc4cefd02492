/*
 * Shows a centred column of icon, title and message for a pane without content. The constructor
 * builds the labels and names them, and restyle finds them by name to apply fonts, colours and the
 * glyph. event repeats that when the theme may have changed, and setVisual swaps the glyph for a
 * widget.
 */
#include "core/utils/widgets/cards/desktop_empty_pane.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::ui {

DesktopEmptyPane::DesktopEmptyPane(const QString& title, const QString& message, AppIcon icon, QWidget* parent)
    : QWidget(parent), m_icon(icon)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(26, 0, 26, 0);
    // Shares the spare height with the stretch at the end, which keeps the column in the vertical
    // middle.
    col->addStretch();
    auto* ic = new QLabel;
    ic->setTextFormat(Qt::PlainText);
    ic->setObjectName(QStringLiteral("emptyIcon"));
    ic->setAlignment(Qt::AlignCenter);
    col->addWidget(ic);
    col->addSpacing(12);
    auto* tl = new QLabel(title);
    // Stops a title that contains markup from being shown as rich text.
    tl->setTextFormat(Qt::PlainText);
    tl->setObjectName(QStringLiteral("emptyTitle"));
    tl->setAlignment(Qt::AlignCenter);
    col->addWidget(tl);
    col->addSpacing(8);
    auto* ml = new QLabel(message);
    ml->setTextFormat(Qt::PlainText);
    ml->setObjectName(QStringLiteral("emptyMessage"));
    ml->setAlignment(Qt::AlignCenter);
    ml->setWordWrap(true);
    col->addWidget(ml);
    col->addStretch();
    restyle();
}

void DesktopEmptyPane::restyle()
{
    const Theme& t = themeOf(this);
    // The lookups depend on the object names set in the constructor; a name changed only there
    // would give null here.
    findChild<QLabel*>(QStringLiteral("emptyIcon"))->setPixmap(iconPixmap(m_icon, 40, t.scheme.outline, 1.6, devicePixelRatioF()));
    auto* tl = findChild<QLabel*>(QStringLiteral("emptyTitle"));
    tl->setFont(t.font(TextRole::titleMedium));
    setLabelColor(tl, t.scheme.onSurface);
    auto* ml = findChild<QLabel*>(QStringLiteral("emptyMessage"));
    ml->setFont(t.font(TextRole::bodyMedium));
    setLabelColor(ml, t.scheme.onSurfaceVariant);
}

void DesktopEmptyPane::setVisual(QWidget* visual)
{
    auto* icon = findChild<QLabel*>(QStringLiteral("emptyIcon"));
    auto* col = static_cast<QVBoxLayout*>(layout());
    if (m_visual) {
        col->removeWidget(m_visual);
        // Deletion waits for the event loop, so the old visual may still be running its own code
        // during this call.
        m_visual->deleteLater();
    }
    m_visual = visual;
    // The glyph label is hidden but stays in the layout, where it marks the place for the visual;
    // passing null shows it again.
    icon->setVisible(!visual);
    if (visual) {
        visual->setParent(this);
        col->insertWidget(col->indexOf(icon) + 1, visual, 0, Qt::AlignHCenter);
    }
}

bool DesktopEmptyPane::event(QEvent* e)
{
    if (e->type() == QEvent::Polish || e->type() == QEvent::PaletteChange)
        restyle();
    return QWidget::event(e);
}

} // namespace tavrin::ui
