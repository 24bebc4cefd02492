/*
 * Paints one selectable option by hand and turns a mouse release inside the row into a call of the
 * tap callback. The selected state is fixed at construction and a tap does not change it, so the
 * owner builds a new row to show a new selection.
 */
#include "core/dynamic_form/option_row.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QMouseEvent>
#include <QPainter>

using namespace tavrin::ui;

namespace tavrin::dynamic_form {

OptionRow::OptionRow(const QString& label, bool multi, bool selected, std::function<void()> onTap,
                     std::optional<QString> subtitle, QWidget* parent)
    : QWidget(parent), m_label(label), m_subtitle(std::move(subtitle)), m_multi(multi), m_selected(selected),
      m_onTap(std::move(onTap))
{
    setFixedHeight(m_subtitle ? 48 : 36);
    setCursor(Qt::PointingHandCursor);
}

void OptionRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const bool rtl = env->isAr();
    // Both ends keep a 10 px margin; the branches below also cut the room for the mark from the
    // side it stands on, which swaps in right-to-left layout.
    QRectF text = QRectF(rect()).adjusted(10, 0, -10, 0);
    if (m_multi) {
        const QRectF box(rtl ? width() - 10 - 18 : 10, (height() - 18) / 2.0, 18, 18);
        paintGlyph(p, m_selected ? Glyph::checkboxOn : Glyph::checkboxOff, box, m_selected ? t.scheme.primary : t.scheme.onSurfaceVariant);
        // 18 px box plus an 8 px gap.
        text.adjust(rtl ? 0 : 26, 0, rtl ? -26 : 0, 0);
    } else if (m_selected) {
        paintGlyph(p, Glyph::check, QRectF(rtl ? 10 : width() - 10 - 16, (height() - 16) / 2.0, 16, 16), t.scheme.primary);
        // 16 px mark plus a 6 px gap: a left-to-right row 200 wide leaves the text 10 to 168.
        text.adjust(rtl ? 22 : 0, 0, rtl ? 0 : -22, 0);
    }
    QFont f = textFont(TextRole::bodyMedium, rtl);
    f.setBold(m_selected);
    p.setFont(f);
    p.setPen(t.scheme.onSurface);
    const Qt::Alignment al = rtl ? Qt::AlignRight : Qt::AlignLeft;
    // Measured with the same font that draws it, since bold text is wider and would overrun a
    // width taken from the regular font.
    const QString shown = QFontMetrics(f).elidedText(m_label, Qt::ElideRight, int(text.width()));
    if (m_subtitle) {
        p.drawText(QRectF(text.left(), 6, text.width(), 20), al | Qt::AlignVCenter, shown);
        p.setFont(textFont(TextRole::labelSmall, rtl));
        p.setPen(t.scheme.outline);
        p.drawText(QRectF(text.left(), 26, text.width(), 16), al | Qt::AlignVCenter, *m_subtitle);
    } else {
        p.drawText(text, al | Qt::AlignVCenter, shown);
    }
}

void OptionRow::mouseReleaseEvent(QMouseEvent* e)
{
    // Dragging off the row before letting go cancels the tap.
    if (rect().contains(e->pos()))
        tap();
}

} // namespace tavrin::dynamic_form
