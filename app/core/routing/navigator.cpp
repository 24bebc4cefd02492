/*
 * Turns routes and location strings into a stack of pages, with m_entries as the record and the
 * QStackedWidget showing its last entry. A request first runs through redirected(), then
 * buildEntry() or buildMessageEntry() wraps a page in a RouteBackdrop holder, and replaceStack()
 * or pushEntry() mounts it. These end in showTop(), which settles the keyboard focus and announces
 * the location. Session changes arrive through the refresh notifier and test the top location
 * against the redirect again. Running transitions are finished before the entries change, and old
 * holders are retired after their picture has been taken for the next transition.
 */
#include "core/routing/navigator.h"

#include "core/l10n/localization.h"
#include "core/logging/log.h"
#include "core/routing/navigation_service.h"
#include "core/routing/page_transition.h"
#include "core/routing/router_session.h"
#include "core/routing/stream_refresh_notifier.h"

#include <QLabel>
#include <qcoro/qcorosignal.h>
#include <QPainter>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A QPointer, so once the root navigator is destroyed rootNavigator() returns null instead of a
// dangling pointer.
QPointer<Navigator> g_root;

// Holds one page; in the dark theme it paints the backdrop gradient behind it.
class RouteBackdrop : public QWidget {
public:
    explicit RouteBackdrop(QWidget* page, const QList<QColor>& dark) : m_dark(dark)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        // Lets the holder itself keep the keyboard focus when nothing inside the page has it;
        // focusTop() relies on this fallback.
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(false);
    }
    // Puts `page` where the old one stood; the old one leaves the window at once and goes
    // after the event (a button of it may be mid-click).
    void replacePage(QWidget* old, QWidget* page)
    {
        // replaceWidget() hands back the layout item of the old widget, which the caller owns.
        // Deleting it frees the item, not the widget.
        delete layout()->replaceWidget(old, page);
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    void setDark(const QList<QColor>& dark)
    {
        m_dark = dark;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_dark.isEmpty())
            return;
        QPainter p(this);
        QLinearGradient g(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
        // Spaces the colours evenly from top to bottom: three colours sit at 0, 0.5 and 1. A
        // single colour goes to 0, because the division would otherwise be by zero.
        for (int i = 0; i < m_dark.size(); ++i)
            g.setColorAt(m_dark.size() == 1 ? 0.0 : qreal(i) / (m_dark.size() - 1), m_dark[i]);
        p.fillRect(rect(), g);
    }

private:
    QList<QColor> m_dark;
};

// The router's own plain page: a bilingual title and a detail line, retranslated when the
// language changes.
class RouterMessagePage : public QWidget {
public:
    RouterMessagePage(L10nText title, QString detail) : m_title(std::move(title))
    {
        setObjectName(QStringLiteral("routerMessagePage"));
        auto* layout = new QVBoxLayout(this);
        layout->addStretch();
        m_titleLabel = new QLabel(this);
        m_titleLabel->setTextFormat(Qt::PlainText);
        m_titleLabel->setObjectName(QStringLiteral("routerMessageTitle"));
        m_titleLabel->setAlignment(Qt::AlignCenter);
        // Only size and weight: the family follows the window's language.
        QFont f;
        f.setPixelSize(22);
        f.setBold(true);
        m_titleLabel->setFont(f);
        // A path reads left to right in both languages.
        auto* detailLabel = new QLabel(QChar(0x2066) + detail + QChar(0x2069), this);
        // The detail comes from the requested location, so it is shown literally; markup in a path
        // must not be read as rich text.
        detailLabel->setTextFormat(Qt::PlainText);
        detailLabel->setObjectName(QStringLiteral("routerMessageDetail"));
        detailLabel->setAlignment(Qt::AlignCenter);
        detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(m_titleLabel);
        layout->addWidget(detailLabel);
        layout->addStretch();
        retranslate();
        // With `this` as context the connection ends with the page, so a later language change
        // cannot reach a deleted label.
        connect(&Localization::instance(), &Localization::activeLocaleChanged, this, [this] { retranslate(); });
    }

private:
    void retranslate() { m_titleLabel->setText(l10n(m_title)); }
    L10nText m_title;
    QLabel* m_titleLabel;
};

// Cuts the query and the fragment: "/a?x=1#f" and "/a#f" both give "/a".
QString pathOf(const QString& location)
{
    return location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
}

// Keeps the full location in uri and the bare path in matchedLocation. The query runs from the
// first '?' to the next '#', so "/a?x=1#f" yields x=1; without a '?' it stays empty.
RouterState stateFor(const QString& location, const std::any& extra)
{
    RouterState s;
    s.uri = location;
    s.matchedLocation = pathOf(location);
    if (location.contains(QLatin1Char('?')))
        s.query = QUrlQuery(location.section(QLatin1Char('?'), 1).section(QLatin1Char('#'), 0, 0));
    s.extra = extra;
    return s;
}

} // namespace

Navigator* NavigationService::rootNavigator() { return g_root.data(); }
void NavigationService::setRootNavigator(Navigator* navigator) { g_root = navigator; }

const L10nText& Navigator::notAvailableText()
{
    // Built on the first call and kept for the life of the process, so callers may hold on to the
    // reference.
    static const L10nText t{QStringLiteral("Not available yet"), QStringLiteral("غير متاح بعد")};
    return t;
}

const L10nText& Navigator::notFoundText()
{
    static const L10nText t{QStringLiteral("Page not found"), QStringLiteral("الصفحة غير موجودة")};
    return t;
}

const L10nText& Navigator::redirectLimitText()
{
    static const L10nText t{QStringLiteral("Too many redirects"), QStringLiteral("عدد كبير من عمليات إعادة التوجيه")};
    return t;
}

// With a null session m_redirect stays empty, which makes redirected() return each location
// unchanged and refresh() do nothing. The session is held as a raw pointer, so it must outlive the
// navigation done here.
Navigator::Navigator(RouterSession* session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_stack(new QStackedWidget(this))
    , m_refresh(new StreamRefreshNotifier(this))
{
    setObjectName(QStringLiteral("navigator"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    if (m_session) {
        // Reads the session's state at the moment of each call, so a later hop of the same
        // navigation sees changes an earlier hop caused.
        m_redirect = [s = m_session](const QString& location) {
            return topLevelRedirect(location, s->authStatus(), s->sessionStatus(), s->snapshot());
        };
        m_refresh->listen(m_session, &RouterSession::changed);
        // Queued: a state change is evaluated once the emitting container has settled.
        connect(m_refresh, &StreamRefreshNotifier::refresh, this, &Navigator::refresh, Qt::QueuedConnection);
    }
}

Navigator::~Navigator() { m_refresh->dispose(); }

// Registering a route again replaces its builder. Pages already on the stack stay as they are
// until they are rebuilt or opened anew.
void Navigator::registerPage(AppRoute route, PageBuilder builder) { m_builders[route] = std::move(builder); }

void Navigator::start() { goLocation(resolvePath(AppRoute::splash)); }

void Navigator::go(AppRoute route, std::any extra) { goLocation(resolvePath(route), std::move(extra)); }

void Navigator::goLocation(const QString& location, std::any extra)
{
    const auto target = redirected(location, extra);
    if (!target) {
        // With no entries, showTop() returns without a signal, so locationChanged is emitted once,
        // for the message page pushed next.
        replaceStack({}, false);
        pushEntry(buildMessageEntry(location, redirectLimitText(), location), false);
        return;
    }
    const auto route = appRouteForLocation(*target);
    std::vector<Entry> entries;
    if (!route) {
        entries.push_back(buildMessageEntry(*target, notFoundText(), pathOf(*target)));
    } else {
        const QList<AppRoute> chain = routeChain(*route);
        // The whole chain is built now, so going back reveals a page that already exists. The same
        // extra reaches the builders of the parents too, not just the leaf's.
        for (AppRoute r : chain) {
            const bool leaf = r == *route;
            // The leaf keeps the full location with its query; parents open at their own path.
            entries.push_back(buildEntry(leaf ? *target : resolvePath(r), r, extra));
        }
    }
    // The splash and the "not found" page appear without a transition.
    replaceStack(std::move(entries), route && *route != AppRoute::splash);
}

void Navigator::push(AppRoute route, std::any extra, ResultCallback onClosed)
{
    const QString location = resolvePath(route);
    const auto target = redirected(location, extra);
    // An empty target, meaning too many redirects, also differs from the location. goLocation()
    // then starts from the requested location again, which is how the limit page gets shown.
    if (target != location) {
        // A redirected push becomes a navigation to the redirect's target; the page it asked
        // for never opens, so it closes at once without a value.
        goLocation(target.value_or(location), std::move(extra));
        // Called before push() returns; pushForResult() has to cope with a result that arrives
        // this early.
        if (onClosed)
            onClosed({});
        return;
    }
    Entry e = buildEntry(location, route, extra);
    e.onClosed = std::move(onClosed);
    pushEntry(std::move(e), route != AppRoute::splash);
}

namespace {
// Carries a page's result to the task waiting for it.
class PageResult : public QObject {
    Q_OBJECT
public:
    std::any value;
Q_SIGNALS:
    void closed();
};
} // namespace

// The callback shares ownership of the PageResult, so the object it emits from exists whenever the
// page closes.
QCoro::Task<std::any> Navigator::pushForResult(AppRoute route, std::any extra)
{
    auto result = std::make_shared<PageResult>();
    bool closed = false;
    push(route, std::move(extra), [result, &closed](const std::any& v) {
        // The value is stored before the signal, because the waiting task may resume inside the
        // emit and read it at once.
        result->value = v;
        closed = true;
        Q_EMIT result->closed();
    });
    // A redirected push has already run the callback by now. Its signal is past, and waiting for
    // it here would never end.
    if (!closed)
        co_await qCoro(result.get(), &PageResult::closed);
    co_return result->value;
}

void Navigator::pushReplacement(AppRoute route, std::any extra)
{
    if (m_entries.empty()) {
        go(route, std::move(extra));
        return;
    }
    const QString location = resolvePath(route);
    const auto target = redirected(location, extra);
    if (target != location) {
        goLocation(target.value_or(location), std::move(extra));
        return;
    }
    finishTransitions();
    // The old entry leaves the record first, but its holder stays in the stacked widget until
    // animate() has grabbed its picture; retiring it earlier would leave nothing to draw
    // underneath.
    Entry old = std::move(m_entries.back());
    m_entries.pop_back();
    Entry e = buildEntry(location, route, extra);
    m_entries.push_back(std::move(e));
    m_stack->addWidget(m_entries.back().holder);
    m_stack->setCurrentWidget(m_entries.back().holder);
    if (old.holder)
        animate(old.holder, m_entries.back().holder, true);
    retireHolder(old.holder);
    // A replaced page closes without a value. Should the callback navigate, showTop() below
    // reports whatever entry is on top by then.
    if (old.onClosed)
        old.onClosed({});
    showTop();
}

bool Navigator::pop(std::any result)
{
    // Guarantees an entry below the top, so back() stays valid after pop_back().
    if (!canPop())
        return false;
    finishTransitions();
    Entry top = std::move(m_entries.back());
    m_entries.pop_back();
    m_stack->setCurrentWidget(m_entries.back().holder);
    // The roles are swapped compared with a push: the revealed page lies still underneath while
    // the closed one slides away.
    if (top.holder)
        animate(m_entries.back().holder, top.holder, false);
    retireHolder(top.holder);
    showTop();
    // Runs last, when the entry is gone and the page below is shown, so the callback may start
    // another navigation.
    if (top.onClosed)
        top.onClosed(result);
    return true;
}

bool Navigator::maybePop()
{
    if (!canPop())
        return false;
    // stepBack() is asked first, and when it takes the dismissal mayPop() is not consulted. A page
    // that is not a PopGuard, or no longer exists, gives a null cast and is popped. pop() itself
    // does not ask the guard.
    if (auto* guard = dynamic_cast<PopGuard*>(m_entries.back().page.data()); guard && (guard->stepBack() || !guard->mayPop()))
        return false;
    return pop();
}

void Navigator::refresh()
{
    if (m_entries.empty() || !m_redirect)
        return;
    const QString location = currentLocation();
    // A copy, since redirected() may clear it and goLocation() replaces the entry it came from.
    std::any extra = m_entries.back().state.extra;
    const auto target = redirected(location, extra);
    // Staying put leaves the whole stack untouched. Any other outcome replaces all of it, even
    // though only the top location was tested.
    if (target == location)
        return;
    goLocation(target.value_or(location), std::move(extra));
}

void Navigator::rebuildPages()
{
    finishTransitions();
    for (Entry& e : m_entries) {
        const auto route = e.state.appRoute();
        if (!route || m_keptOnRebuild.contains(*route) || !e.page || !e.holder)
            continue;
        // find() rather than operator[], which would insert an empty builder and make hasPage()
        // report the route as registered.
        const auto it = m_builders.find(*route);
        RouterState state = e.state;
        // Set on the copy only, so the stored state does not keep pointing at a page that is about
        // to go.
        state.replacing = e.page;
        QWidget* page = it != m_builders.end() && it->second ? it->second(state) : nullptr;
        if (!page)
            continue; // nothing to build it from any more: the old page stays
        page->setProperty("tavrinRoute", routeName(*route));
        // The static cast holds because buildEntry() and buildMessageEntry() both create the
        // holder as a RouteBackdrop.
        auto* backdrop = static_cast<RouteBackdrop*>(e.holder.data());
        backdrop->replacePage(e.page, page);
        e.page = page;
    }
    // The replaced page may have held the focus. The location is unchanged, so locationChanged is
    // not emitted.
    if (!m_entries.empty())
        focusTop(m_entries.back().holder);
}

std::optional<QString> Navigator::redirected(const QString& location, std::any& extra)
{
    if (!m_redirect)
        return location;
    QString current = location;
    for (int redirects = 0;;) {
        const RedirectDecision d = m_redirect(current);
        // Applied before the target is looked at, so it also takes effect for a decision that does
        // not redirect.
        if (d.choosePersonalMode && m_session)
            m_session->choosePersonalMode();
        // Compares paths only, so a location that already leads to the target keeps its query:
        // "/x?tab=1" sent to "/x" stays "/x?tab=1" instead of looping up to the limit.
        if (!d.target || resolvePath(*d.target) == pathOf(current))
            return current;
        // With a limit of 5, five hops are followed and the sixth ends the search.
        if (++redirects > kRedirectLimit) {
            qCWarning(lcApp).noquote() << "Router: more than" << kRedirectLimit << "redirects from" << location;
            return std::nullopt;
        }
        current = resolvePath(*d.target);
        // The extra was meant for the page first asked for; the page redirected to must not
        // receive it.
        extra.reset();
    }
}

Navigator::Entry Navigator::buildEntry(const QString& location, std::optional<AppRoute> route, const std::any& extra)
{
    if (!route)
        return buildMessageEntry(location, notFoundText(), pathOf(location));
    Entry e;
    e.state = stateFor(location, extra);
    const auto it = m_builders.find(*route);
    QWidget* page = it != m_builders.end() && it->second ? it->second(e.state) : nullptr;
    // Covers a route without a builder as well as a builder that returns null, so an entry with a
    // route still gets a page.
    if (!page)
        page = new RouterMessagePage(notAvailableText(), pathOf(location));
    page->setProperty("tavrinRoute", routeName(*route));
    e.page = page;
    // The splash is a plain page, without the backdrop.
    e.holder = new RouteBackdrop(page, *route == AppRoute::splash ? QList<QColor>{} : m_darkBackdrop);
    return e;
}

Navigator::Entry Navigator::buildMessageEntry(const QString& location, const L10nText& title, const QString& detail)
{
    Entry e;
    e.state = stateFor(location, {});
    e.page = new RouterMessagePage(title, detail);
    e.holder = new RouteBackdrop(e.page, m_darkBackdrop);
    return e;
}

void Navigator::replaceStack(std::vector<Entry> entries, bool animateIt)
{
    finishTransitions();
    // Taken before the entries are swapped, because the picture of the old top is needed after
    // m_entries describes the new stack.
    QPointer<QWidget> oldTop = m_entries.empty() ? nullptr : m_entries.back().holder;
    std::vector<Entry> old = std::move(m_entries);
    m_entries = std::move(entries);
    for (const Entry& e : m_entries)
        m_stack->addWidget(e.holder);
    // addWidget() changes the current page only when the stacked widget was empty, so the new top
    // is chosen explicitly.
    if (!m_entries.empty())
        m_stack->setCurrentWidget(m_entries.back().holder);
    if (animateIt && oldTop && !m_entries.empty())
        animate(oldTop, m_entries.back().holder, true);
    for (Entry& e : old)
        retireHolder(e.holder);
    showTop();
}

void Navigator::pushEntry(Entry entry, bool animateIt)
{
    finishTransitions();
    // Read before push_back(), after which back() is the new entry.
    QPointer<QWidget> under = m_entries.empty() ? nullptr : m_entries.back().holder;
    m_entries.push_back(std::move(entry));
    m_stack->addWidget(m_entries.back().holder);
    m_stack->setCurrentWidget(m_entries.back().holder);
    if (animateIt && under)
        animate(under, m_entries.back().holder, true);
    showTop();
}

// The top page takes the keys from the page underneath; a field it chose as it appeared keeps them.
void Navigator::focusTop(QWidget* holder)
{
    if (!holder || !isVisible())
        return;
    // The window remembers its focus widget even while inactive, so a field chosen in a background
    // window is respected too. A hidden one does not count.
    if (QWidget* focused = holder->window()->focusWidget(); focused && holder->isAncestorOf(focused) && focused->isVisible())
        return;
    holder->setFocus(Qt::OtherFocusReason);
}

void Navigator::showTop()
{
    if (m_entries.empty())
        return;
    focusTop(m_entries.back().holder);
    Q_EMIT locationChanged(currentLocation());
}

void Navigator::animate(QWidget* under, QWidget* moving, bool entering)
{
    if (!isVisible() || !under || !moving)
        return;
    // A holder that has not been shown yet still has a default size; both pictures must cover the
    // whole stack area.
    under->resize(m_stack->size());
    moving->resize(m_stack->size());
    // Parented to m_stack, where finishTransitions() looks for it. It works on pictures, so the
    // real holders may be retired while it runs.
    auto* overlay = new PageTransitionOverlay(m_stack, under->grab(), moving->grab(),
                                              entering ? PageTransitionOverlay::Kind::enter
                                                       : PageTransitionOverlay::Kind::leave,
                                              layoutDirection() == Qt::RightToLeft);
    overlay->setObjectName(QStringLiteral("pageTransition"));
    overlay->start();
}

void Navigator::finishTransitions()
{
    // A finished overlay is hidden but remains a child until its deferred deletion, and the
    // visibility test skips it. Searching direct children leaves alone any transition deeper
    // inside a page.
    for (auto* overlay : m_stack->findChildren<PageTransitionOverlay*>(Qt::FindDirectChildrenOnly))
        if (overlay->isVisible())
            overlay->finish();
}

void Navigator::retireHolder(QPointer<QWidget> holder)
{
    if (!holder)
        return;
    // removeWidget() neither deletes nor hides the holder, so both follow. Deletion is deferred
    // because the call may come from a handler of a widget inside that page.
    m_stack->removeWidget(holder);
    holder->hide();
    holder->deleteLater();
}

RouterState Navigator::currentState() const { return m_entries.empty() ? RouterState{} : m_entries.back().state; }
QString Navigator::currentLocation() const { return m_entries.empty() ? QString() : m_entries.back().state.uri; }

std::optional<AppRoute> Navigator::currentRoute() const
{
    return m_entries.empty() ? std::nullopt : m_entries.back().state.appRoute();
}

QWidget* Navigator::currentPage() const { return m_entries.empty() ? nullptr : m_entries.back().page.data(); }

QList<QString> Navigator::stackLocations() const
{
    QList<QString> out;
    for (const Entry& e : m_entries)
        out << e.state.uri;
    return out;
}

void Navigator::setDarkBackdrop(const QList<QColor>& colors)
{
    m_darkBackdrop = colors;
    // New colours reach the pages already open, while the stored list serves those built later.
    // The splash keeps the empty list it was built with.
    for (const Entry& e : m_entries)
        if (auto* b = dynamic_cast<RouteBackdrop*>(e.holder.data()); b && e.state.appRoute() != AppRoute::splash)
            b->setDark(colors);
}

Navigator* Navigator::of(QWidget* widget)
{
    // Starts at the widget itself and also climbs from a dialog to its parent, so a dialog finds
    // the navigator of the page that owns it.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* n = qobject_cast<Navigator*>(w))
            return n;
    return nullptr;
}

void Navigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The overlay's pictures and geometry were taken at the old size, so a resize ends the
    // transition instead of showing them misplaced.
    finishTransitions();
}

} // namespace tavrin

#include "navigator.moc"
