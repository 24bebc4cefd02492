/*
 * Turns the outcome of an update check into the English and Arabic texts shown to the user.
 */
#include "core/helpers/update_check_outcome.h"

namespace tavrin {

L10nText updateCheckTitle()
{
    return {QStringLiteral("Software Update"), QStringLiteral("تحديث البرنامج")};
}

L10nText updateCheckMessage(const UpdateCheckOutcome& o)
{
    switch (o.kind) {
    case UpdateCheckOutcome::Kind::updateAvailable:
        // The two-argument arg() fills both places in one pass, so a "%2" inside the first version
        // string would not be replaced.
        return {QStringLiteral("Tavrin %1 is available. You have version %2.").arg(o.version, o.runningVersion),
                QStringLiteral("الإصدار %1 من Tavrin متاح. لديك الإصدار %2.").arg(o.version, o.runningVersion)};
    case UpdateCheckOutcome::Kind::upToDate:
        return {QStringLiteral("You're up to date. Tavrin %1 is the newest version available.").arg(o.version),
                QStringLiteral("لديك أحدث إصدار. Tavrin %1 هو أحدث إصدار متاح.").arg(o.version)};
    // Shares the return after the switch, which also covers a value outside the enum; o.error is
    // not part of this text.
    case UpdateCheckOutcome::Kind::failed:
        break;
    }
    return {QStringLiteral("Could not check for updates. Please try again later."),
            QStringLiteral("تعذّر التحقق من وجود تحديثات. يرجى المحاولة لاحقاً.")};
}

} // namespace tavrin
