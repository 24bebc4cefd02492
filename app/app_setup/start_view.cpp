/*
 * Shows a centred title and subtitle whose language, direction and fonts all come from
 * applyLocale(). The constructor calls it once, and the settings scope calls it again whenever the
 * locale changes, so a language switch updates the existing labels in place.
 */
#include "app_setup/start_view.h"
#include "app_setup/fonts.h"
#include "core/l10n/l10n_text.h"
#include "core/settings/view/settings_scope.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

StartView::StartView(CompositionResult composition, QWidget* parent)
    : QWidget(parent), m_composition(std::move(composition))
{
    setObjectName(QStringLiteral("StartView"));
    // Without a settings bloc m_scope stays null: the view then uses computedDefaultLocale() and
    // follows no changes.
    if (m_composition.dependencies.settingsBloc) {
        m_scope = new SettingsScope(m_composition.dependencies.settingsBloc, this);
        connect(m_scope, &SettingsScope::localeChanged, this, &StartView::applyLocale);
    }
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    m_title = new QLabel(QStringLiteral("Tavrin"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_subtitle = new QLabel;
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addSpacing(12);
    column->addWidget(m_subtitle);
    column->addStretch(1);
    // Comes after both labels are created, because applyLocale() dereferences them.
    applyLocale();
}

StartView::~StartView() = default;

void StartView::applyLocale()
{
    const QString lang = m_scope ? m_scope->locale() : computedDefaultLocale();
    const bool arabic = lang == QLatin1String("ar");
    setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    QFont title = font();
    title.setFamilies(fontFamiliesFor(arabic));
    title.setBold(true);
    title.setPointSize(44);
    m_title->setFont(title);
    // Copying the title font keeps the same family order for the script; only weight and size
    // differ.
    QFont sub = title;
    sub.setBold(false);
    sub.setPointSize(18);
    m_subtitle->setFont(sub);
    const L10nText line{QStringLiteral("Point of sale and store operations"),
                        QStringLiteral("نقاط البيع وعمليات المتجر")};
    m_subtitle->setText(line.resolve(lang));
}

} // namespace tavrin
