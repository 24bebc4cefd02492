#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tavrin::ui {

// The kit's stroked glyph set, drawn in a 24 by 24 box.
enum class AppIcon {
    none, close, check, checkCircle, chevronLeft, chevronRight, chevronUp, chevronDown, doubleArrowUp,
    doubleArrowDown, arrowForward, plus, minus, search, eye, eyeOff, info, warning, errorCircle,
    exclamationCircle, reload, headset, calendar, backspace, capsLock, enter, spaceBar, fingerprint, faceId,
    chat, copy, image, filterReset, trash, home, menu, user, settings,
    printer, printerOff, wifi, usb, pencil,
    // The orders view choices: four rounded squares, a framed 3 x 3 grid, a chef's hat.
    cardsGrid, tableGrid, chefHat,
    // The scanner's controls: a camera, a code in a scan frame, a loop, the digit one, a speaker with
    // and without sound, play and stop.
    camera, qrScanner, loop, digitOne, speaker, speakerMuted, play, stop,
    // The delivery statuses: a package box, one with motion lines, a delivery truck, a clock with a
    // circular arrow, three dots.
    package, packageMoving, truck, clockRefresh, moreDots,
    // A scanned card's rows and messages: a phone, an envelope, a map pin, a box with an arrow
    // leaving it, an arrow pointing out, a broken link, a crossed-out signal, a QR code, an empty
    // scan frame, a phone that shakes, an infinity sign.
    phone, envelope, mapPin, openInNew, openLink, linkOff, wifiOff, qrCode, scanFrame, vibrate, infinity,
    // The stock's marks: a barcode, a price tag, a padlock, a magnifier struck through.
    barcode, priceTag, lock, searchOff,
    // A wallet with its clasp; two chevrons pointing left and right; two arrows passing each other
    // (a transfer); a shopping cart; a target of two rings round a dot.
    wallet, doubleArrowLeft, doubleArrowRight, transfer, cart, target,
    // Shifts and breaks: a clock face, an alarm clock with its bells, an arrow into a door frame
    // (log in) and one out of it (log out), a steaming cup, a lightning bolt.
    clock, alarm, logIn, logOut, cup, bolt
};

// Draws `icon` fitted into `box`; stroke width is in glyph units (of 24).
void paintIcon(QPainter& p, AppIcon icon, const QRectF& box, const QColor& color, double stroke = 2.0);
[[nodiscard]] QPixmap iconPixmap(AppIcon icon, int size, const QColor& color, double stroke = 2.0, qreal dpr = 1.0);
// The mirror image for right-to-left where a glyph points along the reading direction.
[[nodiscard]] AppIcon mirrored(AppIcon icon);

} // namespace tavrin::ui
