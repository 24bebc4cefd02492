/*
 * Builds the log-style text of states and events, such as "Name(a: 1, b: null)". Form collects the
 * fields in call order and hands each value to the text() overload that fits its type; the
 * optional and list versions call text() again for what they hold.
 */
#pragma once

// Field values as the cart container's states and events print them.

#include "features/point_of_sale/view/state/pos_orders_state.h"

#include <QStringList>

namespace tavrin::pos {

namespace pos_text {

inline QString text(const QString& s) { return s; }
// A bare string literal passed as a value would land here and print true, because pointer to bool
// ranks above the conversion to QString. Wrap literals in a QString.
inline QString text(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString text(int v) { return QString::number(v); }
// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints 0.3, and 12.50 prints
// 12.5.
inline QString text(double v) { return QString::number(v, 'g', 15); }
inline QString text(KeypadMode m) { return toString(m); }
inline QString text(PosViewMode m) { return toString(m); }
inline QString text(PaymentStatus s) { return toString(s); }
inline QString text(TenderStatus s) { return toString(s); }
template <class T>
inline QString text(const T& v)
    requires requires { v.toString(); }
{
    return v.toString();
}
// An empty string inside prints as nothing, so it stays distinct from an unset value, which prints
// null.
template <class T>
inline QString text(const std::optional<T>& v)
{
    return v ? text(*v) : QStringLiteral("null");
}
// Prints presence alone, so two different receipts read the same here although the state compares
// them by identity.
inline QString text(const std::shared_ptr<const ReceiptData>& r)
{
    return r ? QStringLiteral("ReceiptData") : QStringLiteral("null");
}
template <class T>
inline QString text(const std::vector<T>& list)
{
    QStringList parts;
    for (const auto& v : list)
        parts << text(v);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
// As a non-template it wins over the list version above, so cart lines print as a map keyed by
// item id.
inline QString text(const CartLines& lines)
{
    QStringList parts;
    for (const auto& l : lines)
        parts << QString::number(l.itemId) + QStringLiteral(": ") + l.toString();
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}
// Needed because pairs have no text() of their own. Two locked items print as {7: 2, 9: 1}.
inline QString text(const LockedQuantities& map)
{
    QStringList parts;
    for (const auto& [k, v] : map)
        parts << QString::number(k) + QStringLiteral(": ") + QString::number(v);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Stands below the overloads on purpose: text(v) inside the template finds those declared above
// it, so a new overload belongs above this class too.
class Form {
public:
    explicit Form(const char* name) : m_out(QString::fromLatin1(name) + QLatin1Char('(')) {}
    template <class T>
    Form& f(const char* name, const T& v)
    {
        if (!m_first)
            m_out += QStringLiteral(", ");
        m_first = false;
        m_out += QString::fromLatin1(name) + QStringLiteral(": ") + text(v);
        return *this;
    }
    // Adds the bracket to a copy, so the form can still take fields or be printed again.
    [[nodiscard]] QString str() const { return m_out + QLatin1Char(')'); }

private:
    QString m_out;
    bool m_first = true;
};

} // namespace pos_text

} // namespace tavrin::pos
