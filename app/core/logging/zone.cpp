/*
 * Turns an escaped exception into text and passes it to one process-wide handler, or to the log
 * while that is empty. The handler is a function-local static, so it exists whenever it is first
 * set or read.
 */
#include "core/logging/zone.h"
#include "core/logging/log.h"

#include <stdexcept>

namespace tavrin {

namespace {
ZoneErrorHandler& handler()
{
    static ZoneErrorHandler h;
    return h;
}
} // namespace

void setZoneErrorHandler(ZoneErrorHandler h) { handler() = std::move(h); }

QString describeException(const std::exception_ptr& error)
{
    // std::rethrow_exception must not be given a null pointer.
    if (!error)
        return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void reportZoneError(const std::exception_ptr& error)
{
    const QString text = describeException(error);
    if (const auto& h = handler()) {
        h(text, std::nullopt);
        return;
    }
    qCCritical(lcApp).noquote() << QStringLiteral("Zone error: ") + text;
}

} // namespace tavrin
