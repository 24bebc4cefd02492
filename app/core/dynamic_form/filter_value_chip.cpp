/*
 * Lays out a shortened label and a close button in a rounded, tinted box. The chip does not remove
 * itself: the button just runs the callback, and the owner has to rebuild its row of chips.
 */
#include "core/dynamic_form/filter_value_chip.h"

#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace tavrin::ui;

namespace tavrin::dynamic_form {

FilterValueChip::FilterValueChip(const QString& label, std::function<void()> onRemove, QWidget* parent) : QWidget(parent)
{
    KitEnvironment* env = kitEnv(parent);
    const Theme& t = env->theme();
    setObjectName(QStringLiteral("filterChip"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // #filterChip selector below keeps the box's border off the label and the button.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#filterChip{background:%1;border:1px solid %2;border-radius:12px;}")
                      .arg(css(withOpacity(t.scheme.primary, 0.08)), css(withOpacity(t.scheme.primary, 0.3))));
    auto* row = new QHBoxLayout(this);
    setLogicalMargins(row, DirectionalInsets{10, 2, 4, 2});
    row->setSpacing(2);
    auto* l = new QLabel(this);
    l->setTextFormat(Qt::PlainText);
    l->setFont(textFont(TextRole::labelMedium, env->isAr()));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;").arg(css(t.scheme.primary)));
    l->setMaximumWidth(160);
    // Shortened by hand, since a QLabel clips long text without an ellipsis. The font has to be
    // set before this, because the cut is measured with it.
    l->setText(QFontMetrics(l->font()).elidedText(label, Qt::ElideRight, 160));
    row->addWidget(l);
    m_remove = new KitIconButton(Glyph::close, this);
    KitIconButton::Look cl;
    cl.size = 20;
    cl.iconSize = 12;
    cl.icon = t.scheme.primary;
    m_remove->setLook(cl);
    connect(m_remove, &QAbstractButton::clicked, this, [onRemove] { onRemove(); });
    row->addWidget(m_remove);
}

} // namespace tavrin::dynamic_form
