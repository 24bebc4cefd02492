#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin::testing {

// The text of a PDF as poppler's pdftotext reads it, in layout order.
QString pdfText(const QByteArray& pdf);
int pdfPageCount(const QByteArray& pdf);
double pdfPageHeightPt(const QByteArray& pdf);
// Its first page drawn by poppler at `dpi`, as PNG bytes; empty when it cannot be drawn.
QByteArray pdfPagePng(const QByteArray& pdf, int dpi);
// Writes build/artifacts/<name>.pdf and a PNG render of its first page beside it.
void saveArtifact(const QByteArray& pdf, const char* name);

} // namespace tavrin::testing
