#pragma once

#include <QStringList>

namespace tavrin {

// Registers the bundled Almarai and Poppins faces; returns the families that loaded.
QStringList loadAppFonts();

// Registers the faces and makes Poppins, with Almarai behind it, the application font; returns the
// families that loaded. The start-up and the test pictures both go through here.
QStringList installAppFonts();

// Makes Poppins, with Almarai behind it, the application font (the faces registered already).
void applyAppFont();

// Latin text in Poppins with Almarai behind it for Arabic, or the other way round.
QStringList fontFamiliesFor(bool arabicScript);

} // namespace tavrin
