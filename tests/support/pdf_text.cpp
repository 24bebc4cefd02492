/*
 * Reads text, page facts and pictures out of a PDF through poppler's command-line tools. Apart
 * from saveArtifact, which keeps its files, the functions write the bytes to a temporary directory
 * that lasts until the tool has finished.
 */
#include "support/pdf_text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tavrin::testing {

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The caller owns the directory and must keep it alive while a tool reads the path. The local
// QFile closes on return, which flushes the bytes before the tool starts.
QString writeTemp(QTemporaryDir& dir, const QByteArray& pdf)
{
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    return path;
}

// Returns what follows the key on the first line starting with it, so "Pages:   3" gives "3". With
// no such line the result is empty, which the page count turns into 0.
QString info(const QByteArray& pdf, const QString& key)
{
    QTemporaryDir dir;
    const QString out = run(QStringLiteral("pdfinfo"), {writeTemp(dir, pdf)});
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed();
    return {};
}

} // namespace

QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), writeTemp(dir, pdf), QStringLiteral("-")});
}

int pdfPageCount(const QByteArray& pdf) { return info(pdf, QStringLiteral("Pages:")).toInt(); }

// The key is already stripped when the pattern runs, and the number after the "x" is the height:
// 900.5 in the line below.
double pdfPageHeightPt(const QByteArray& pdf)
{
    // "Page size:      201.26 x 900.5 pts"
    const auto m = QRegularExpression(QStringLiteral("x ([0-9.]+) pts")).match(info(pdf, QStringLiteral("Page size:")));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

QByteArray pdfPagePng(const QByteArray& pdf, int dpi)
{
    QTemporaryDir dir;
    const QString input = writeTemp(dir, pdf);
    // With -singlefile, pdftoppm adds no page number to the output root, only the extension, hence
    // the fixed name page.png read next.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                                     input, dir.filePath(QStringLiteral("page"))});
    QFile page(dir.filePath(QStringLiteral("page.png")));
    return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
}

void saveArtifact(const QByteArray& pdf, const char* name)
{
    const QString dir = QStringLiteral(TAVRIN_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    const QString base = dir + QLatin1Char('/') + QString::fromLatin1(name);
    QFile f(base + QStringLiteral(".pdf"));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(pdf);
    // Closed explicitly because pdftoppm opens the file by name while this QFile is still in
    // scope, and buffered bytes must be written by then.
    f.close();
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                                     QStringLiteral("-singlefile"), base + QStringLiteral(".pdf"), base});
}

} // namespace tavrin::testing
