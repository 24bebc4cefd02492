/*
 * Turns raw JSON texts and wire words into the entities' values, and reads the members that both
 * kinds of ScanAction share. Text goes in through l10nTextFromRaw, which keeps the two languages
 * apart, and comes out through resolveText, which picks one.
 */
#include "features/employee_scanner/domain/entities/scan_entry.h"

#include "core/utils/scalar_text.h"

#include <QJsonObject>

namespace tavrin::employee_scanner {

namespace {

// Any value but null as its text; null (or a missing key) as the empty text.
QString textForm(const QJsonValue& v)
{
    return v.isNull() || v.isUndefined() ? QString() : scalarText(v, NonScalarText::json);
}

} // namespace

L10nText l10nTextFromRaw(const QJsonValue& raw)
{
    // With {"en": "Hi"} the missing "ar" key reads as undefined and becomes empty. Anything but an
    // object fills the English side alone.
    if (raw.isObject()) {
        const QJsonObject o = raw.toObject();
        return L10nText{textForm(o.value(QLatin1String("en"))), textForm(o.value(QLatin1String("ar")))};
    }
    return L10nText{textForm(raw), QString()};
}

QString resolveText(const L10nText& text, bool arabic)
{
    // The fallback runs one way: with only an Arabic side and arabic false, the result is empty.
    return arabic && !text.ar.isEmpty() ? text.ar : text.en;
}

QString toString(ScanIntent intent)
{
    switch (intent) {
    case ScanIntent::call:
        return QStringLiteral("ScanIntent.call");
    case ScanIntent::email:
        return QStringLiteral("ScanIntent.email");
    case ScanIntent::viewMap:
        return QStringLiteral("ScanIntent.viewMap");
    case ScanIntent::none:
        break;
    }
    return QStringLiteral("ScanIntent.none");
}

QString toString(ScanActionStyle style)
{
    return style == ScanActionStyle::primary ? QStringLiteral("ScanActionStyle.primary")
                                             : QStringLiteral("ScanActionStyle.secondary");
}

// The match is exact and case-sensitive. "view_map" and "map" mean the same intent, and an unknown
// word gives none instead of an error.
ScanIntent scanIntentOf(const QString& wire)
{
    if (wire == QLatin1String("call"))
        return ScanIntent::call;
    if (wire == QLatin1String("email"))
        return ScanIntent::email;
    if (wire == QLatin1String("view_map") || wire == QLatin1String("map"))
        return ScanIntent::viewMap;
    return ScanIntent::none;
}

const L10nText& actionLabel(const ScanAction& action)
{
    // The spelled-out reference return type is needed: without it the lambda would return a copy
    // and the caller would get a dangling reference. The result lives as long as the action, and
    // every alternative of ScanAction must have a label.
    return std::visit([](const auto& a) -> const L10nText& { return a.label; }, action);
}

ScanActionStyle actionStyle(const ScanAction& action)
{
    return std::visit([](const auto& a) { return a.style; }, action);
}

const std::optional<QString>& actionWebUrl(const ScanAction& action)
{
    return std::visit([](const auto& a) -> const std::optional<QString>& { return a.webUrl; }, action);
}

} // namespace tavrin::employee_scanner
