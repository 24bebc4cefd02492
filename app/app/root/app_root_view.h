#pragma once

#include "app/root/app_providers.h"

#include <QLocale>
#include <QWidget>

#include <memory>

namespace tavrin {

class AppShortcuts;
class Navigator;
class RouterSession;

// The root view: the router's navigator with every routed page, the app-wide containers, the
// global shortcuts, and the window's language and direction (Arabic turns it right-to-left).
class AppRootView : public QWidget {
    Q_OBJECT
public:
    AppRootView(ServiceLocator& locator, RouterSession* session, QWidget* parent = nullptr);
    ~AppRootView() override;

    [[nodiscard]] Navigator* navigator() const { return m_navigator; }
    [[nodiscard]] AppShortcuts* shortcuts() const { return m_shortcuts; }
    [[nodiscard]] AppProviders& providers() { return m_providers; }

    // Applies a locale to the whole window: language of the texts, layout direction, and the
    // font family (Almarai first for Arabic script, Poppins first otherwise).
    void applyLocale(const QLocale& locale);

    // Opens the first route.
    void start();

    [[nodiscard]] static QStringList fontFamiliesFor(const QLocale& locale);

private:
    void applyDirection();

    AppProviders m_providers;
    Navigator* m_navigator;
    AppShortcuts* m_shortcuts;
};

} // namespace tavrin
