#pragma once

#include "core/l10n/l10n_text.h"
#include "core/routing/app_redirect.h"
#include "core/routing/app_route.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <map>

class QStackedWidget;
class QLabel;

namespace tavrin {

class RouterSession;
class StreamRefreshNotifier;

// Builds the page of a route for the state it is opened with.
using PageBuilder = std::function<QWidget*(const RouterState&)>;

// A page that may refuse to be dismissed (Escape, maybePop) implements this.
class PopGuard {
public:
    virtual ~PopGuard() = default;
    [[nodiscard]] virtual bool mayPop() const = 0;
    // A page with steps of its own takes a dismissal as one step back first; true when it did,
    // and the page stays.
    virtual bool stepBack() { return false; }
};

// The application's one router: a stack of pages over a QStackedWidget, the top-level redirect
// on every navigation and on every new sign-in or session state, and the page transition.
// A route with no screen registered shows the router's own "not available yet" page.
class Navigator : public QWidget {
    Q_OBJECT
public:
    using Redirect = std::function<RedirectDecision(const QString& location)>;
    using ResultCallback = std::function<void(const std::any& result)>;

    // Without a session there are no redirects (tests of the page stack).
    explicit Navigator(RouterSession* session, QWidget* parent = nullptr);
    ~Navigator() override;

    void registerPage(AppRoute route, PageBuilder builder);
    [[nodiscard]] bool hasPage(AppRoute route) const { return m_builders.contains(route); }
    // Replaces the redirect (tests of the redirect limit).
    void setRedirect(Redirect redirect) { m_redirect = std::move(redirect); }

    // Opens the initial location, /splash.
    void start();

    // Replaces the stack with the route's chain of parents.
    void go(AppRoute route, std::any extra = {});
    void goLocation(const QString& location, std::any extra = {});
    // Pushes the route's page on top; `onClosed` gets the value the page is closed with.
    void push(AppRoute route, std::any extra = {}, ResultCallback onClosed = {});
    // The same as a task that ends with the value the page is closed with (empty when the page
    // goes without one, or when the navigation was redirected).
    QCoro::Task<std::any> pushForResult(AppRoute route, std::any extra = {});
    // Replaces the top page.
    void pushReplacement(AppRoute route, std::any extra = {});
    // Closes the top page with a result; false when it is the only one.
    bool pop(std::any result = {});
    [[nodiscard]] bool canPop() const { return m_entries.size() > 1; }
    // Pops unless the top page refuses (PopGuard) or is the only one.
    bool maybePop();
    // Evaluates the redirect for the current location again.
    void refresh();
    // Builds every page on the stack again from its route and the state it was opened with,
    // keeping the stack: a page reads its texts, formats and direction as it is built, so a
    // language change rebuilds them all. The containers hold what a page shows, so the new
    // page shows the same sale; a builder that makes a container per page finds the page it
    // replaces in RouterState::replacing and takes its container over. Routes kept aside
    // re-read their texts themselves (and hold typed input a rebuild would lose).
    void rebuildPages();
    // Adds to the routes kept aside: each slice's page hook names its own.
    void keepOnRebuild(const QList<AppRoute>& routes) { m_keptOnRebuild.append(routes); }

    [[nodiscard]] RouterState currentState() const;
    [[nodiscard]] QString currentLocation() const;
    [[nodiscard]] std::optional<AppRoute> currentRoute() const;
    [[nodiscard]] QWidget* currentPage() const;
    [[nodiscard]] QList<QString> stackLocations() const;
    [[nodiscard]] int depth() const { return int(m_entries.size()); }

    // In the dark theme pages are drawn over this vertical gradient; empty in the light theme.
    void setDarkBackdrop(const QList<QColor>& colors);

    // The nearest navigator above a widget, or none.
    [[nodiscard]] static Navigator* of(QWidget* widget);

    // Texts of the router's own pages.
    static const L10nText& notAvailableText();
    static const L10nText& notFoundText();
    static const L10nText& redirectLimitText();

Q_SIGNALS:
    void locationChanged(const QString& location);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        RouterState state;
        QPointer<QWidget> holder; // the backdrop around the page
        QPointer<QWidget> page;
        ResultCallback onClosed;
    };

    // Follows redirects; none when the limit is exceeded.
    std::optional<QString> redirected(const QString& location, std::any& extra);
    Entry buildEntry(const QString& location, std::optional<AppRoute> route, const std::any& extra);
    Entry buildMessageEntry(const QString& location, const L10nText& title, const QString& detail);
    void replaceStack(std::vector<Entry> entries, bool animate);
    void pushEntry(Entry entry, bool animate);
    void focusTop(QWidget* holder);
    void showTop();
    void animate(QWidget* under, QWidget* moving, bool entering);
    void finishTransitions();
    void retireHolder(QPointer<QWidget> holder);

    RouterSession* m_session;
    Redirect m_redirect;
    QStackedWidget* m_stack;
    std::map<AppRoute, PageBuilder> m_builders;
    std::vector<Entry> m_entries;
    QList<QColor> m_darkBackdrop;
    QList<AppRoute> m_keptOnRebuild;
    StreamRefreshNotifier* m_refresh;
};

} // namespace tavrin
