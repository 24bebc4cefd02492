#pragma once

#include <QLoggingCategory>

// Every area logs through Qt's logging with these categories; the application logger installs
// the message handler that formats, filters and forwards lines to error tracking.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
