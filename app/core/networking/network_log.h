#pragma once

#include <QLoggingCategory>

// Development lines of the REST client and the websocket (debug level) and the network-failure
// warnings.
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)
Q_DECLARE_LOGGING_CATEGORY(lcRealtime)
