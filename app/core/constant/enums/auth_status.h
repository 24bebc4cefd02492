#pragma once

#include <QString>

namespace tavrin {

// Who is signed in, as the sign-in container, the router's redirect and the 401 guard all read it.
enum class AuthStatus { unknown, authenticated, guest, admin };
[[nodiscard]] QString authStatusText(AuthStatus s);

} // namespace tavrin
