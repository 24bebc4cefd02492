#pragma once

#include <QLoggingCategory>

namespace tavrin::session {
// Development lines of the session area; debug level, so off unless development logging is.
Q_DECLARE_LOGGING_CATEGORY(lcSession)
} // namespace tavrin::session
