/*
 * Finds the session scope above a widget by climbing its parents and, when one of them carries the
 * anchor property, going on from the widget named there.
 */
#include "features/location/view/widgets/session_anchor.h"

#include <QVariant>

namespace tavrin::location {

session::AppSessionScope* sessionScopeFor(const QWidget* w)
{
    // Bounded: an anchor that led back into its own modal would otherwise loop.
    for (int hops = 0; w && hops < 8; ++hops) {
        const QWidget* anchor = nullptr;
        for (const QWidget* p = w; p; p = p->parentWidget()) {
            // The widget a climb starts from never counts as its own scope; only its parents do.
            if (auto* scope = qobject_cast<session::AppSessionScope*>(const_cast<QWidget*>(p)); scope && p != w)
                return scope;
            const QVariant v = p->property(kSessionAnchor);
            if (v.isValid()) {
                anchor = qobject_cast<const QWidget*>(v.value<QObject*>());
                break;
            }
        }
        w = anchor;
    }
    return nullptr;
}

session::SnapshotPtr sessionSnapshotFor(const QWidget* w)
{
    session::AppSessionScope* scope = sessionScopeFor(w);
    return scope ? scope->snapshot() : nullptr;
}

} // namespace tavrin::location
