#include "features/point_of_sale/domain/services/device_type_detector.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tavrin::pos {

bool DeviceTypeDetector::isTabletSize(const QSizeF& logical)
{
    const double shortest = std::min(logical.width(), logical.height());
    if (std::isnan(shortest))
        return false;
    return shortest >= 600 && shortest < 1024;
}

void DeviceTypeDetector::detectFormFactor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const auto windows = QGuiApplication::topLevelWindows();
    if (windows.isEmpty())
        return;
    // A window's size is already in logical pixels (physical size over the pixel ratio).
    detectFrom(QSizeF(windows.front()->size()));
}

} // namespace tavrin::pos
