#pragma once

#include "core/failures/failure.h"

#include <QByteArray>
#include <qcoro/qcorotask.h>

#include <functional>

namespace tavrin::printing {

// A drawn document, or why it could not be drawn. A struct of its own: g++ 12 cannot await a
// task whose result is a bare expected of bytes.
struct RenderedPdf {
    Result<QByteArray> bytes;
};

// Documents are drawn on a pool thread, so the UI thread only starts a render and takes the
// bytes when they arrive. What a renderer may touch there: QPdfWriter, a QPainter on it, QImage,
// QFont and the faces registered through QFontDatabase. `draw` holds what it draws, so the
// caller may go away before the bytes come back; an exception it throws is a local failure.
[[nodiscard]] QCoro::Task<RenderedPdf> renderOffThread(std::function<Result<QByteArray>()> draw);

} // namespace tavrin::printing
