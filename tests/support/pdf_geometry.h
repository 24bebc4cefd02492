#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <optional>

namespace tavrin::testing {

// Where things sit on the first page of a PDF, in points, as poppler reads it.
double pdfPageWidthPt(const QByteArray& pdf);
// The box of the first word equal to `word` (pdftotext -bbox), none when absent.
std::optional<QRectF> pdfWordBox(const QByteArray& pdf, const QString& word);

} // namespace tavrin::testing
