#include "core/networking/network_log.h"

Q_LOGGING_CATEGORY(lcNetwork, "tavrin.network")
Q_LOGGING_CATEGORY(lcRealtime, "tavrin.realtime")
