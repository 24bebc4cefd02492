#include "core/printing/plugin/printing_plugin.h"
