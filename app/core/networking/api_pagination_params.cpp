#include "core/networking/api_pagination_params.h"

#include <QStringList>
#include <QUrl>

namespace tavrin::net {

QString ApiPaginationParams::appendTo(const QString& route) const
{
    QString q = query;
    if (q.startsWith(QLatin1Char('?')))
        q.remove(0, 1);
    QStringList pairs;
    for (const QString& part : q.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // A ready query is form-encoded: "+" there stands for a space.
        auto decode = [](QString text) { return QUrl::fromPercentEncoding(text.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8()); };
        const QString key = decode(part.left(eq < 0 ? part.size() : eq));
        if (key.isEmpty())
            continue;
        const QString value = eq < 0 ? QString() : decode(part.mid(eq + 1));
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    if (pairs.isEmpty())
        return route;
    return route + (route.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + pairs.join(QLatin1Char('&'));
}

} // namespace tavrin::net
