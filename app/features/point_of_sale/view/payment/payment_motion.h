#pragma once

#include "core/utils/layout/app_tween.h"

#include <QColor>
#include <QEasingCurve>
#include <QHash>
#include <QString>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin::pos::payment {

// Material's emphasised ease-in-out: a quick start and a long settle.
[[nodiscard]] QEasingCurve emphasizedCurve();
// An elastic overshoot that settles at its end (springs, check marks).
[[nodiscard]] QEasingCurve elasticOutCurve();

// The opacity of dot `d` (0, 1, 2) of the three-dot loader at `phase` of its cycle: each dot lags
// 0.2 of a cycle behind the one before, brightens from 0.3 to 1 over 40 % of its own phase, dims
// over the next 40 % and rests for the last 20 %.
[[nodiscard]] double loaderDotOpacity(double phase, int d);

// 0 → 1 → 0 over one cycle, eased in and out: a value that goes and comes back.
[[nodiscard]] double pingPong(double phase);

// Fades a widget to `dimmed` opacity when it is disabled and back when enabled, over `ms`.
class DisabledFade : public QObject {
    Q_OBJECT
public:
    DisabledFade(QWidget* target, double dimmed, int ms);
    [[nodiscard]] double opacity() const;
    [[nodiscard]] ui::Tween* tween() const { return m_tween; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void apply();

    QWidget* m_target;
    double m_dimmed;
    double m_from = 1;
    double m_to = 1;
    ui::Tween* m_tween;
};

// Remembers, per key, the last value a rebuilt view showed, so the next view of that key can
// animate from it, and a view rebuilt during a change carries the change on.
template <typename T>
class TransitionMemory {
public:
    struct Change {
        T from;
        qint64 since;
    };
    // What a view of `key` now showing `to` at `now` animates from, if anything.
    std::optional<Change> track(const QString& key, const T& to, qint64 now)
    {
        auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            m_entries.insert(key, Entry{to, to, now});
            return std::nullopt;
        }
        if (!(it->to == to))
            *it = Entry{it->to, to, now};
        if (it->from == it->to)
            return std::nullopt;
        return Change{it->from, it->since};
    }
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        T from;
        T to;
        qint64 since;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace tavrin::pos::payment
