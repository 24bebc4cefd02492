/*
 * Defines the logging category whose lines carry the name "tavrin".
 */
#include "core/logging/log.h"

Q_LOGGING_CATEGORY(lcApp, "tavrin")
