/*
 * Measures a PDF by running poppler's command-line tools on a temporary copy and picking numbers
 * out of their output with regular expressions. Output that does not match, including none at all,
 * gives 0 for the width and no box for a word.
 */
#include "support/pdf_geometry.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tavrin::testing {

namespace {

// Callers write "{pdf}" where the file path belongs, because the path exists only once the
// temporary directory does. The directory goes on return, so the output is collected first.
QString runOn(const QByteArray& pdf, const QString& program, QStringList args)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    args.replaceInStrings(QStringLiteral("{pdf}"), path);
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

double pdfPageWidthPt(const QByteArray& pdf)
{
    const QString info = runOn(pdf, QStringLiteral("pdfinfo"), {QStringLiteral("{pdf}")});
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x")).match(info);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

std::optional<QRectF> pdfWordBox(const QByteArray& pdf, const QString& word)
{
    const QString html = runOn(pdf, QStringLiteral("pdftotext"),
                               {QStringLiteral("-bbox"), QStringLiteral("{pdf}"), QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // Words are compared whole and case-sensitively, in output order. Corners (10, 20) and (40,
    // 32) make a box 30 wide and 12 high.
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5) == word)
            return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return std::nullopt;
}

} // namespace tavrin::testing
