#pragma once

#include "core/l10n/l10n_text.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <optional>

class QPainter;
class QWidget;

namespace tavrin::pos::till {

[[nodiscard]] inline QString lang(const QWidget* w) { return ui::Ctx::isAr(w) ? QStringLiteral("ar") : QStringLiteral("en"); }

// Design lengths follow the window: the width ratio, the height ratio and the smaller of the two
// against a 1440 x 900 reference.
inline constexpr double kDesignWidth = 1440;
inline constexpr double kDesignHeight = 900;
[[nodiscard]] double widthRatio(const QWidget* w);
[[nodiscard]] double heightRatio(const QWidget* w);
[[nodiscard]] inline double minRatio(const QWidget* w) { return std::min(widthRatio(w), heightRatio(w)); }

[[nodiscard]] inline QString money(double v) { return QString::number(v, 'f', 2); }

// White on light, the container surface on dark: cards, drawers and keys.
[[nodiscard]] QColor cardFill(const QWidget* w);
[[nodiscard]] QFont font(const QWidget* w, double px, int weight = 400);

// The app's root style sheet gives bare buttons and line edits a padding, a minimum size and a
// font. A control that draws its own look takes those back: the font it was given (else its
// parent's) and the minimum size it had at the first call. Call it after the control's own sheet is set (again
// after each change of it); the control's own rules still win.
void keepOwnMetrics(QWidget* control, const std::optional<QFont>& font = std::nullopt);

// Amber and its lighter and darker shades, the keypad and lock tones.
inline const QColor kAmber{0xFF, 0xC1, 0x07};
inline const QColor kAmberLight{0xFF, 0xEC, 0xB3};
inline const QColor kAmberDark{0x8D, 0x5B, 0x00};
inline const QColor kOrange{0xFF, 0x98, 0x00};

// Glyphs the kit has no drawing for.
enum class TillIcon { barcode, catalog, bag, people, person, personAdd, download, sync, clock, refresh, check, cross,
                      warning, trash, minus, plus, backspace, lock, back, chevronDown, image };
void paintTillIcon(QPainter& p, TillIcon icon, const QRectF& box, const QColor& color);

} // namespace tavrin::pos::till
