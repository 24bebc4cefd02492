#include "core/media/plugin/media_plugin.h"
