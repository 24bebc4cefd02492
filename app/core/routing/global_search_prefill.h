#pragma once

#include <QString>

#include <any>

namespace tavrin {

// What the command palette hands the screen it jumps to: the text the user entered, trimmed,
// and what the palette's check found (empty when it found nothing to hand over).
struct GlobalSearchPrefill {
    QString query;
    std::any entity;
};

} // namespace tavrin
