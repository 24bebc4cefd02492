/*
 * Shows document bytes held in memory as one page of a widget stack: a spinner, a PDF view, a
 * zoomable image or an error text. The loading, PDF and image calls first delete the previous
 * document's widget, and a document that cannot be shown ends on the error page. Every page change
 * goes through one private method that records the state, switches the stack and emits the signal.
 * The loading and error pages are built once and kept, while document views come and go. Texts and
 * colours are applied again on show and on language, parent or palette changes.
 */
#include "core/utils/widgets/document/document_pane.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/pdf/pdf_view_plugin.h"
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"

#include <QBuffer>
#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

// ---- the image

ZoomableImageView::ZoomableImageView(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image))
{
    setObjectName(QStringLiteral("documentImage"));
    setMinimumSize(120, 120);
}

void ZoomableImageView::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // At fit size or below there is nothing to drag into view, so the offset is cleared and the
    // image returns to the centre. The move handler ignores drags under the same condition.
    if (m_zoom <= 1.0)
        m_pan = {};
    update();
}

QRectF ZoomableImageView::imageRect() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    // Fits the image to the view first and then applies the zoom. A 400x200 image in a 200x200
    // view fits as 200x100; at zoom 2 it becomes 400x200 and, without pan, starts at (-100, 0).
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    const QPointF centre = QRectF(rect()).center() + m_pan;
    return {centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted.width(), fitted.height()};
}

void ZoomableImageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(imageRect(), m_image);
}

void ZoomableImageView::wheelEvent(QWheelEvent* e)
{
    // One wheel notch reports 120, so a notch up multiplies the zoom by 1.25 and a notch down
    // divides it by 1.25. Finer devices send smaller deltas, which give fractional steps.
    const double steps = e->angleDelta().y() / 120.0;
    setZoom(m_zoom * std::pow(1.25, steps));
    e->accept();
}

void ZoomableImageView::mousePressEvent(QMouseEvent* e) { m_dragFrom = e->position(); }

void ZoomableImageView::mouseMoveEvent(QMouseEvent* e)
{
    if (m_zoom <= 1.0)
        return;
    // Adds the distance since the last move event, not since the press, so the start point must
    // advance each time or the image would run ahead of the pointer.
    m_pan += e->position() - m_dragFrom;
    m_dragFrom = e->position();
    update();
}

// ---- the pane

DocumentPane::DocumentPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("documentPane"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    col->addWidget(m_stack);

    m_loading = new QWidget(m_stack);
    auto* lc = new QVBoxLayout(m_loading);
    lc->addStretch(1);
    lc->addWidget(new AppSpinner(28, 3, {}, m_loading), 0, Qt::AlignCenter);
    lc->addStretch(1);
    m_stack->addWidget(m_loading);

    m_errorPage = new QWidget(m_stack);
    auto* ec = new QVBoxLayout(m_errorPage);
    ec->setContentsMargins(0, 0, 0, 0);
    ec->addStretch(1);
    m_error = new QLabel(m_errorPage);
    m_error->setObjectName(QStringLiteral("documentError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    ec->addWidget(m_error);
    ec->addStretch(1);
    m_stack->addWidget(m_errorPage);
    restyle();
}

// The button is created at the first non-empty callback and then kept. Later calls only replace
// the function, which the button looks up when pressed; after an empty one it stays visible and
// does nothing.
void DocumentPane::setOnRetry(std::function<void()> retry)
{
    m_onRetry = std::move(retry);
    if (m_retry || !m_onRetry)
        return;
    m_retry = new AppActionButton(tx(this, "Re-try", "إعادة المحاولة"), m_errorPage);
    m_retry->setObjectName(QStringLiteral("documentRetry"));
    m_retry->setOnPressed([this] {
        if (m_onRetry)
            m_onRetry();
    });
    auto* ec = static_cast<QVBoxLayout*>(m_errorPage->layout());
    // The layout holds stretch, label, stretch, so index 2 puts the button right under the label
    // and keeps both centred.
    ec->insertWidget(2, m_retry, 0, Qt::AlignHCenter);
}

void DocumentPane::dropDocument()
{
    // Deleting a page also takes it out of the stack. The pointers are cleared because restyle()
    // and the accessors use them to tell whether a document exists.
    delete m_pdfView;
    m_pdfView = nullptr;
    m_pdfPages = 0;
    delete m_imageView;
    m_imageView = nullptr;
}

void DocumentPane::showLoading()
{
    dropDocument();
    show(Shown::loading, m_loading);
}

void DocumentPane::showPdf(const QByteArray& bytes)
{
    dropDocument();
    // Only a PDF is handed to the PDF reader; anything else is no document this pane shows.
    if (!bytes.startsWith("%PDF-")) {
        showError();
        return;
    }
    // QtPdf loads with the first document shown; without it there is no document to show.
    const Result<PdfViewPlugin*> plugin = pdfViewPlugin();
    if (!plugin) {
        showError();
        return;
    }
    auto* view = (*plugin)->createView(bytes, m_stack);
    const int pages = (*plugin)->pageCount(view);
    // The view is a child of the stack but not yet one of its pages, so a document without pages
    // can be deleted before the pane refers to it.
    if (pages <= 0) {
        delete view;
        showError();
        return;
    }
    m_pdfView = view;
    m_pdfPages = pages;
    m_pdfView->setObjectName(QStringLiteral("documentPdf"));
    m_stack->addWidget(m_pdfView);
    restyle();
    show(Shown::pdf, m_pdfView);
}

void DocumentPane::showImage(const QByteArray& bytes)
{
    dropDocument();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the image's metadata, so rotated photos appear upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        showError();
        return;
    }
    m_imageView = new ZoomableImageView(std::move(image), m_stack);
    m_stack->addWidget(m_imageView);
    show(Shown::image, m_imageView);
}

void DocumentPane::showError() { show(Shown::error, m_errorPage); }

// The state and the page are set before the signal, so a listener that reads the pane sees the new
// values. Showing the same state again emits again.
void DocumentPane::show(Shown s, QWidget* page)
{
    m_shown = s;
    m_stack->setCurrentWidget(page);
    Q_EMIT documentShown(s);
}

void DocumentPane::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::ParentChange || e->type() == QEvent::PaletteChange)
        restyle();
    QWidget::changeEvent(e);
}

void DocumentPane::showEvent(QShowEvent* e)
{
    // A pane may be built before it is placed in its window, so text and colours are looked up
    // again from where it now sits.
    restyle();
    QWidget::showEvent(e);
}

void DocumentPane::restyle()
{
    const Theme& t = themeOf(this);
    m_error->setText(tx(this, "Something went wrong!", "حدث خطأ ما !"));
    m_error->setFont(t.font(TextRole::bodyLarge));
    QPalette pal = m_error->palette();
    pal.setColor(QPalette::WindowText, t.scheme.onSurface);
    m_error->setPalette(pal);
    if (m_retry)
        m_retry->setLabel(tx(this, "Re-try", "إعادة المحاولة"));
    if (m_pdfView) {
        // The gaps between the pages in the sheet's own tones.
        QPalette pp = m_pdfView->palette();
        pp.setColor(QPalette::Dark, t.scheme.surfaceContainerHighest);
        m_pdfView->setPalette(pp);
    }
}

} // namespace tavrin::ui
