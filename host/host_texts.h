#pragma once

#include "core/l10n/l10n_text.h"

namespace tavrin::host::texts {

// The host's own menu texts; the host resolves them with the system language, since the
// application's language setting lives in App.
inline L10nText appMenu() { return {QStringLiteral("Tavrin"), QStringLiteral("Tavrin")}; }
inline L10nText about() { return {QStringLiteral("About Tavrin"), QStringLiteral("حول Tavrin")}; }
inline L10nText aboutBody()
{
    return {QStringLiteral("Tavrin, point of sale and store operations.\nVersion %1"),
            QStringLiteral("Tavrin، نقاط البيع وعمليات المتجر.\nالإصدار %1")};
}
inline L10nText quit() { return {QStringLiteral("Quit Tavrin"), QStringLiteral("إنهاء Tavrin")}; }
inline L10nText checkForUpdates()
{
    return {QStringLiteral("Check for Updates\u2026"), QStringLiteral("التحقق من وجود تحديثات\u2026")};
}

} // namespace tavrin::host::texts
