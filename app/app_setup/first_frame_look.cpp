#include "app_setup/first_frame_look.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPalette>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace tavrin {

namespace {
const QString kWindow = QStringLiteral("window");
const QString kFont = QStringLiteral("font");
const QString kFamilies = QStringLiteral("families");
const QString kDirection = QStringLiteral("direction");
// The theme's window colours with the default seed, and its body text.
const QColor kLightWindow = QColor::fromRgba(0xFFF7F9FF);
const QColor kDarkWindow = QColor::fromRgba(0xFF13151B);
constexpr int kBodyPixelSize = 16;
constexpr qreal kBodyLetterSpacing = 0.25;
} // namespace

QString firstFrameLookPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/first-frame.ini");
}

std::optional<FirstFrameLook> readFirstFrameLook(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QSettings file(path, QSettings::IniFormat);
    FirstFrameLook look;
    look.window = QColor::fromString(file.value(kWindow).toString());
    if (!look.window.isValid())
        return std::nullopt;
    if (!look.font.fromString(file.value(kFont).toString()))
        return std::nullopt;
    // The description names only the first family; the fallbacks behind it go separately.
    const QStringList families = file.value(kFamilies).toStringList();
    if (!families.isEmpty())
        look.font.setFamilies(families);
    const QString direction = file.value(kDirection).toString();
    if (direction == QLatin1String("ltr"))
        look.direction = Qt::LeftToRight;
    else if (direction == QLatin1String("rtl"))
        look.direction = Qt::RightToLeft;
    else
        return std::nullopt;
    return look;
}

FirstFrameLook defaultFirstFrameLook(const QPalette& platform, const QLocale& system)
{
    const bool arabic = system.language() == QLocale::Arabic;
    FirstFrameLook look;
    look.window = platform.color(QPalette::Window).lightness() < 128 ? kDarkWindow : kLightWindow;
    const QString latin = QStringLiteral("Poppins");
    const QString arabicFace = QStringLiteral("Almarai");
    // Behind the bundled faces, those that shape Latin and Arabic when they are missing.
    look.font.setFamilies({arabic ? arabicFace : latin, arabic ? latin : arabicFace, QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Noto Sans Arabic"), QStringLiteral("sans-serif")});
    look.font.setPixelSize(kBodyPixelSize);
    look.font.setWeight(QFont::Normal);
    look.font.setLetterSpacing(QFont::AbsoluteSpacing, kBodyLetterSpacing);
    look.direction = arabic ? Qt::RightToLeft : Qt::LeftToRight;
    return look;
}

FirstFrameLook firstFrameLookAtStart(const QString& path, const QPalette& platform, const QLocale& system)
{
    if (auto recorded = readFirstFrameLook(path))
        return *recorded;
    return defaultFirstFrameLook(platform, system);
}

bool recordFirstFrameLook(const QString& path, const FirstFrameLook& look)
{
    if (readFirstFrameLook(path) == look)
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Written whole or not at all: the host must never read half a look.
    // The font's description holds commas, which the format would read as a list: it is quoted.
    const QString text = QStringLiteral("%1=%2\n%3=\"%4\"\n%5=%6\n%7=%8\n")
                             .arg(kWindow, look.window.name(QColor::HexArgb), kFont, look.font.toString(), kFamilies,
                                  look.font.families().join(QLatin1Char(',')), kDirection,
                                  look.direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text.toUtf8());
    return out.commit();
}

} // namespace tavrin
