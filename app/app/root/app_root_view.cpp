#include "app/root/app_root_view.h"

#include "app/root/app_shortcuts.h"
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tavrin {

AppRootView::AppRootView(ServiceLocator& locator, RouterSession* session, QWidget* parent)
    : QWidget(parent)
    , m_providers(locator)
    , m_navigator(new Navigator(session, this))
    , m_shortcuts(new AppShortcuts(this))
{
    setObjectName(QStringLiteral("appRoot"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    NavigationService::setRootNavigator(m_navigator);
    AppProviders::setCurrent(&m_providers);
    connect(&Localization::instance(), &Localization::activeLocaleChanged, this, [this] { applyDirection(); });
    applyDirection();
}

AppRootView::~AppRootView()
{
    if (AppProviders::current() == &m_providers)
        AppProviders::setCurrent(nullptr);
}

void AppRootView::applyLocale(const QLocale& locale)
{
    Localization::instance().setActiveLocale(locale);
    applyDirection();
}

void AppRootView::start() { m_navigator->start(); }

QStringList AppRootView::fontFamiliesFor(const QLocale& locale)
{
    if (locale.script() == QLocale::ArabicScript || locale.language() == QLocale::Arabic)
        return {QStringLiteral("Almarai"), QStringLiteral("Poppins")};
    return {QStringLiteral("Poppins"), QStringLiteral("Almarai")};
}

void AppRootView::applyDirection()
{
    const auto& l = Localization::instance();
    QApplication::setLayoutDirection(l.layoutDirection());
    setLayoutDirection(l.layoutDirection());
    if (window())
        window()->setLayoutDirection(l.layoutDirection());
    QFont f = font();
    f.setFamilies(fontFamiliesFor(l.activeLocale()));
    setFont(f);
}

} // namespace tavrin
