#pragma once

#include <QStringList>

namespace tavrin {

// Registers the bundled Almarai and Poppins faces; returns the families that loaded.
QStringList loadAppFonts();

// Latin text in Poppins with Almarai behind it for Arabic, or the other way round.
QStringList fontFamiliesFor(bool arabicScript);

} // namespace tavrin
