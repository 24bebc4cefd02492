#include "app_setup/first_frame_look.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPalette>
#include <QFile>
#include <QHash>
#include <QSaveFile>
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
    // Read from the file itself each time: a settings object of the same path caches what it read,
    // and a rewrite of the same size within the file system's time step would read as unchanged.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QHash<QString, QString> file;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        file.insert(line.left(eq).trimmed(), value);
    }
    FirstFrameLook look;
    look.window = QColor::fromString(file.value(kWindow));
    if (!look.window.isValid())
        return std::nullopt;
    if (!look.font.fromString(file.value(kFont)))
        return std::nullopt;
    // The description names only the first family; the fallbacks behind it go separately.
    QStringList families;
    for (const QString& f : file.value(kFamilies).split(QLatin1Char(','), Qt::SkipEmptyParts))
        families << f.trimmed();
    if (!families.isEmpty())
        look.font.setFamilies(families);
    const QString direction = file.value(kDirection);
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
