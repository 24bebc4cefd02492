/*
 * Builds the text form of a bind result for people to read, leaving out the bearer token so it
 * cannot leak through it.
 */
#include "features/location/domain/entities/location_binding.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::location {

QString LocationSetEntity::toString() const
{
    return session::text::Form(QStringLiteral("LocationSetEntity"))
        .f("user", user)
        .f("location", location)
        .f("message", message)
        .f("deviceName", deviceName)
        .f("deviceId", deviceId)
        .str();
}

} // namespace tavrin::location
