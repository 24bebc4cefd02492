#include "core/utils/widgets/pdf/engine/qt_pdf_view_plugin.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>

namespace tavrin::ui {

namespace {

// A view that owns what it reads: the document reads the buffer until it goes, and the view the
// document, so the view lets go of the document first and the members go in reverse order.
class OwningPdfView final : public QPdfView {
public:
    OwningPdfView(const QByteArray& pdf, QWidget* parent) : QPdfView(parent)
    {
        m_bytes.setData(pdf);
        m_bytes.open(QIODevice::ReadOnly);
        m_document.load(&m_bytes);
        setFrameShape(QFrame::NoFrame);
        setPageMode(PageMode::MultiPage);
        setZoomMode(ZoomMode::FitToWidth);
        // Fitting to the width while a scroll bar comes and goes would resize the pages forever.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setDocument(&m_document);
    }
    ~OwningPdfView() override { setDocument(nullptr); }

    [[nodiscard]] int pages() const
    {
        return m_document.status() == QPdfDocument::Status::Ready ? m_document.pageCount() : 0;
    }

private:
    QBuffer m_bytes;
    QPdfDocument m_document;
};

} // namespace

QWidget* QtPdfViewPlugin::createView(const QByteArray& pdf, QWidget* parent)
{
    return new OwningPdfView(pdf, parent);
}

int QtPdfViewPlugin::pageCount(const QWidget* view) const
{
    const auto* v = dynamic_cast<const OwningPdfView*>(view);
    return v ? v->pages() : 0;
}

bool QtPdfViewPlugin::showsPagesContinuously(const QWidget* view) const
{
    const auto* v = qobject_cast<const QPdfView*>(view);
    return v && v->pageMode() == QPdfView::PageMode::MultiPage;
}

} // namespace tavrin::ui
