/*
 * Builds a borderless line editor inside the shared field frame and reports each edit by the user.
 * The text lives in the editor alone: the field keeps no copy and hands changes straight to the
 * callback. The datatype is read once, at construction, to decide whether input is limited to
 * digits.
 */
#include "core/dynamic_form/filter_text_field.h"

#include "core/dynamic_form/filter_field_shell.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/layout/kit_marks.h"
#include "core/utils/layout/theme.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace tavrin::ui;

namespace tavrin::dynamic_form {

FilterTextField::FilterTextField(DynamicFilterField field, std::optional<QString> value,
                                 std::function<void(const std::optional<QString>&)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    KitEnvironment* env = kitEnv(parent);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_ctrl = new QLineEdit(value.value_or(QString()));
    // An editor inside the shell's frame, not a framed field of its own.
    ui::markKitEditor(m_ctrl, false);
    m_ctrl->setFrame(false);
    m_ctrl->setPlaceholderText(env->tx(QStringLiteral("Select"), QStringLiteral("اختر")));
    // One line in the select's text and hint colours, so both kinds of field stand the same height.
    m_ctrl->setFont(textFont(TextRole::bodyMedium, env->isAr()));
    // Sets no text colour; the palette below supplies it, since the hint needs a colour of its
    // own.
    m_ctrl->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;padding:0;}"));
    QPalette pal = m_ctrl->palette();
    pal.setColor(QPalette::Text, env->theme().scheme.onSurface);
    pal.setColor(QPalette::PlaceholderText, env->theme().scheme.outline);
    m_ctrl->setPalette(pal);
    if (field.datatype == QLatin1String("integer")) {
        // The pattern also matches empty text, so the field can be cleared; typing "a" after "12"
        // leaves "12".
        m_ctrl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ctrl));
        m_ctrl->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    // textEdited fires for user edits but not for setText, so filling the editor from code does
    // not call back.
    connect(m_ctrl, &QLineEdit::textEdited, this, [onChanged](const QString& t) {
        onChanged(t.isEmpty() ? std::nullopt : std::optional<QString>(t));
    });
    // A tap on the frame around the editor puts the cursor into it.
    col->addWidget(new FilterFieldShell(m_ctrl, [this] { m_ctrl->setFocus(); }, nullptr, this));
}

} // namespace tavrin::dynamic_form
