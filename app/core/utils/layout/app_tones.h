#pragma once

#include <QColor>

// Fixed tones the till's screens share beside the scheme's roles: the same in light and dark, so a
// paid badge or a cash-in figure reads alike in both.
namespace tavrin::ui::tones {

inline const QColor success{0x2E, 0x7D, 0x32};
inline const QColor info{0x1E, 0x88, 0xE5};
inline const QColor indigo{0x3F, 0x51, 0xB5};
inline const QColor amber{0xF5, 0x9E, 0x0B}; // a warning band or figure
inline const QColor deepOrange{0xEF, 0x6C, 0x00};
inline const QColor green{0x16, 0xA3, 0x4A};
inline const QColor red{0xDC, 0x26, 0x26};
// The keypad's and the lock's amber, its lighter and darker shades, and orange.
inline const QColor keyAmber{0xFF, 0xC1, 0x07};
inline const QColor keyAmberLight{0xFF, 0xEC, 0xB3};
inline const QColor keyAmberDark{0x8D, 0x5B, 0x00};
inline const QColor orange{0xFF, 0x98, 0x00};

} // namespace tavrin::ui::tones
