/*
 * Builds a small widget around one caption label and reads the caption back from that label
 * instead of keeping a copy.
 */
#include "core/dynamic_form/filter_field_label.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace tavrin::ui;

namespace tavrin::dynamic_form {

FilterFieldLabel::FilterFieldLabel(const QString& text, QWidget* parent) : QWidget(parent)
{
    KitEnvironment* env = kitEnv(parent);
    auto* l = new QVBoxLayout(this);
    // The bottom margin of 4 keeps the caption apart from whatever is placed below it.
    l->setContentsMargins(0, 0, 0, 4);
    m_label = new QLabel(text, this);
    // Keeps a caption with angle brackets literal, where QLabel could otherwise treat it as rich
    // text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(textFont(TextRole::titleSmall, env->isAr()));
    m_label->setStyleSheet(QStringLiteral("color:%1").arg(css(env->theme().scheme.onSurface)));
    l->addWidget(m_label);
}

QString FilterFieldLabel::text() const { return m_label->text(); }

} // namespace tavrin::dynamic_form
