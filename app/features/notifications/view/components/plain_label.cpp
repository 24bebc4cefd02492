/*
 * Makes a wrapping label that shows its text literally, in the font its parent's theme has for the
 * role.
 */
#include "features/notifications/view/components/plain_label.h"

#include "core/utils/widgets/common/paint_helpers.h"

#include <QLabel>

namespace tavrin::notifications {

QLabel* plainLabel(const QString& text, ui::TextRole role, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Set before the text, so QLabel's default format never gets to take it for rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    l->setFont(ui::themeOf(parent).font(role));
    ui::setLabelColor(l, color);
    return l;
}

} // namespace tavrin::notifications
