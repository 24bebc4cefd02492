#pragma once
// Where a label's text lands in its picture, for checks of alignment by what is drawn.

#include <QHash>
#include <QImage>
#include <QLabel>

#include <cstdlib>
#include <utility>

namespace tavrin::testing {

// Where a label's text is drawn across its width: the first and the last column with ink, ink
// being any pixel far from the picture's most common colour (what shows behind the text).
inline std::pair<int, int> inkColumns(QLabel* label)
{
    const QImage img = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++counts[img.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    auto far = [background](QRgb c) {
        return std::abs(qRed(c) - qRed(background)) + std::abs(qGreen(c) - qGreen(background))
                   + std::abs(qBlue(c) - qBlue(background)) + std::abs(qAlpha(c) - qAlpha(background))
               > 120;
    };
    const double dpr = img.devicePixelRatio();
    int first = -1;
    int last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (far(img.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {int(first / dpr), int(last / dpr)};
}

} // namespace tavrin::testing
