#pragma once

namespace tavrin {

// How a sign-in identifier is read: the form's field mode and the key the request sends it under.
enum class IdentifierType { email, phone };

} // namespace tavrin
