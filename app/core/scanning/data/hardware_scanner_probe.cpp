/*
 * Turns the host's answer to one device query into a display name. Only the first entry of the
 * returned list is read. An unset callback, an error answer, an unusable list and an empty name
 * all give the same empty optional, so a caller cannot tell them apart.
 */
#include "core/scanning/data/hardware_scanner_probe.h"

#include <QDebug>
#include <QVariantList>
#include <QVariantMap>

namespace tavrin::scanning {

namespace {

QString field(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString().trimmed();
}

} // namespace

std::optional<QString> HardwareScannerProbe::detectExternalScanner() const
{
    if (!m_invoke)
        return std::nullopt;
    const auto answer = m_invoke(kChannel, kMethod, QVariant());
    if (!answer)
        return std::nullopt; // no handler, or the platform refused: nothing attached as far as we know
    const QVariantList list = answer->toList();
    if (list.isEmpty() || list.front().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap first = list.front().toMap();
    QStringList parts;
    // Empty parts are skipped, so vendor " Abc " with no product gives "Abc", without a stray
    // space.
    for (const char* key : {"vendor", "product"})
        if (const QString part = field(first, key); !part.isEmpty())
            parts << part;
    const QString name = parts.join(QLatin1Char(' '));
    qDebug().noquote() << "probe: found scanner" << (QLatin1Char('"') + name + QLatin1Char('"'));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace tavrin::scanning
