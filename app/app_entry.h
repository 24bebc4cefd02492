/*
 * Gives entry points default visibility, so a hidden-visibility build still exports them.
 */
#pragma once

#define TAVRIN_APP_EXPORT __attribute__((visibility("default")))
