#include "features/point_of_sale/data/scanner/device_type_detector.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tavrin::pos {

void DeviceTypeDetector::detectFormFactor(std::optional<QSizeF> mainViewSize)
{
    if (!mainViewSize)
        return;
    const double shortest = std::min(mainViewSize->width(), mainViewSize->height());
    s_isTablet = shortest >= 600 && shortest < 1024;
}

void DeviceTypeDetector::detectFormFactor()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    detectFormFactor(screen ? std::optional<QSizeF>(screen->availableSize()) : std::nullopt);
}

} // namespace tavrin::pos
