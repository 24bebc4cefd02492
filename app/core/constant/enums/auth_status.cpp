/*
 * Turns an AuthStatus into its qualified text, such as "AuthStatus.guest"; a value outside the
 * four enumerators falls past the switch and yields a null string.
 */
#include "core/constant/enums/auth_status.h"

namespace tavrin {

QString authStatusText(AuthStatus s)
{
    switch (s) {
    case AuthStatus::unknown:
        return QStringLiteral("AuthStatus.unknown");
    case AuthStatus::authenticated:
        return QStringLiteral("AuthStatus.authenticated");
    case AuthStatus::guest:
        return QStringLiteral("AuthStatus.guest");
    case AuthStatus::admin:
        return QStringLiteral("AuthStatus.admin");
    }
    return {};
}

} // namespace tavrin
