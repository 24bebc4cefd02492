#pragma once

#include <QImage>
#include <QString>

#include <ZXing/ReadBarcode.h>

namespace tavrin::testing {

// What a reader finds in the picture, as the camera scanner reads it: the text of the QR code in
// it, empty when there is none. The program links ZXing::ZXing.
inline QString decodeQr(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    return r.isValid() ? QString::fromStdString(r.text()) : QString();
}

} // namespace tavrin::testing
