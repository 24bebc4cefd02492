#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLocale;
class QPalette;

#include <optional>

namespace tavrin {

// What the window shows in its first frame: the splash's page before its intro has begun, which
// is the theme's window colour under the menu bar, with the application's font and direction. The
// application writes it when it shows its root view; the host reads it at the next start and
// paints that frame itself before it opens the application library. Qt Core and Gui only: the
// host compiles this file too.
struct FirstFrameLook {
    QColor window;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;

    friend bool operator==(const FirstFrameLook&, const FirstFrameLook&) = default;
};

// The file in the user's cache folder (the application name must be set).
QString firstFrameLookPath();

// None when the file is missing or any of its values does not read back.
std::optional<FirstFrameLook> readFirstFrameLook(const QString& path);

// The look of the first frame when none is recorded (the first start, or a cleared cache): what
// the application shows with nothing saved. The theme's window colour for the platform's scheme
// (Qt 6.4 has no colour-scheme hint: a dark window colour in `platform` is a dark scheme), the
// bundled face of the system language's script at the body size, and its direction (Arabic, else
// English). The application's tests hold these to its theme.
[[nodiscard]] FirstFrameLook defaultFirstFrameLook(const QPalette& platform, const QLocale& system);

// The recorded look at `path` when there is one, else the default one.
[[nodiscard]] FirstFrameLook firstFrameLookAtStart(const QString& path, const QPalette& platform,
                                                   const QLocale& system);

// Writes `look` unless the file already holds it; false when it could not be written.
bool recordFirstFrameLook(const QString& path, const FirstFrameLook& look);

} // namespace tavrin
