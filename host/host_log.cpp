/*
 * Defines the logging category host messages use, filterable as tavrin.host.
 */
#include "host_log.h"

Q_LOGGING_CATEGORY(lcHost, "tavrin.host")
