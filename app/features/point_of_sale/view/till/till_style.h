#pragma once

#include "core/l10n/l10n_text.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tones.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <algorithm>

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
// Green and blue for text that reads on the surfaces and on their own tints: on dark the dark
// theme's lighter tones, where the fixed ones do not stand out.
[[nodiscard]] QColor successText(const QWidget* w);
[[nodiscard]] QColor infoText(const QWidget* w, const QColor& light);

// Glyphs the kit has no drawing for.
enum class TillIcon { barcode, catalog, bag, people, person, personAdd, download, sync, clock, refresh, check, cross,
                      warning, trash, minus, plus, backspace, lock, back, chevronDown, image };
void paintTillIcon(QPainter& p, TillIcon icon, const QRectF& box, const QColor& color);

} // namespace tavrin::pos::till
