/*
 * Shows an order's document in a modal and offers to print it. Opening picks a layout from the
 * device class and fills it with a print toolbar above a document pane. The view starts fetching
 * as soon as it is built and shows the bytes as an image or a PDF according to the link. Fetching
 * and printing go through callbacks that may be absent, run as coroutines that can outlast the
 * widgets, so members are touched after a wait only if a guarded pointer still holds.
 */
#include "features/orders/view/documents/order_document_viewer.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace tavrin::orders {

namespace {

constexpr double kSheetMaxWidth = 560;
constexpr double kSheetHeightFraction = 0.9;
constexpr double kSheetRadius = 24;
constexpr double kSheetMargin = 16;
constexpr double kCompactHeightFraction = 0.9;
// How far a square corner must stand in from a rounded one of kSheetRadius to stay inside its
// curve: r (1 - 1/√2), rounded up.
constexpr int kCornerInset = 8;
// 24 × 0.2929 is about 7.03, so 8 is enough. A radius of 28 would need about 8.2 and stop the
// build until the inset is raised.
static_assert(kCornerInset >= kSheetRadius * (1 - 0.70710678));

} // namespace

// Judges by the link's ending alone, without its query and ignoring case: doc.PNG?v=2 is an image,
// file?name=a.png is not. The toolbar and the loader both ask here, so what is shown as an image
// is never offered for invoice printing.
bool isImageUrl(const QString& url)
{
    const QString path = url.section(QLatin1Char('?'), 0, 0).toLower();
    static const std::array<QLatin1StringView, 5> kinds{QLatin1StringView(".png"), QLatin1StringView(".jpg"),
                                                        QLatin1StringView(".jpeg"), QLatin1StringView(".webp"),
                                                        QLatin1StringView(".gif")};
    return std::any_of(kinds.begin(), kinds.end(), [&](QLatin1StringView k) { return path.endsWith(k); });
}

// ---- the toolbar

DocumentPrintToolbar::DocumentPrintToolbar(bool isImage, OrderPtr order, DocumentViewerActions actions, QWidget* parent)
    : QWidget(parent), m_isImage(isImage), m_order(std::move(order)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("documentPrintToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addStretch(1);

    m_ticket = new ui::AppActionButton(QString(), this);
    m_ticket->setObjectName(QStringLiteral("printTicket"));
    m_ticket->setButtonStyle(ui::AppButtonStyles::secondary());
    m_ticket->setAppIcon(ui::AppIcon::copy);
    // A QCoro task starts at once and runs on when its returned object is dropped, so discarding
    // the result does not cancel the print.
    m_ticket->setOnPressed([this] { (void)printThermal(); });
    row->addWidget(m_ticket);

    m_invoice = new ui::AppActionButton(QString(), this);
    m_invoice->setObjectName(QStringLiteral("printInvoice"));
    m_invoice->setButtonStyle(ui::AppButtonStyles::primary());
    m_invoice->setAppIcon(ui::AppIcon::printer);
    m_invoice->setOnPressed([this] { (void)printPdf(); });
    m_invoice->hide(); // until the platform says it can print the document
    row->addWidget(m_invoice);

    retranslate();
    // An image is never printed as a document, so the platform is not even asked.
    if (!m_isImage && m_actions.canPrintPdf)
        (void)askCanPrintPdf();
}

QCoro::Task<> DocumentPrintToolbar::askCanPrintPdf()
{
    const QPointer<DocumentPrintToolbar> self(this);
    const bool can = co_await m_actions.canPrintPdf();
    if (!self)
        co_return;
    m_invoice->setVisible(can);
}

// A press while a ticket is printing, or without a print action, ends at once. The flag is raised
// before the wait so that a second press sees it, and lowered on success and on an exception
// alike; otherwise the button would stay busy and disabled. The exception is then passed on.
QCoro::Task<> DocumentPrintToolbar::printThermal()
{
    if (m_printingTicket || !m_actions.printTicket)
        co_return;
    const QPointer<DocumentPrintToolbar> self(this);
    m_printingTicket = true;
    sync();
    try {
        (void)co_await m_actions.printTicket(this, m_order);
    } catch (...) {
        if (self) {
            m_printingTicket = false;
            sync();
        }
        throw;
    }
    if (self) {
        m_printingTicket = false;
        sync();
    }
}

// Takes the same course as printThermal() but with its own flag, so a ticket and an invoice can be
// printing at the same time.
QCoro::Task<> DocumentPrintToolbar::printPdf()
{
    if (m_printingPdf || !m_actions.printDocument)
        co_return;
    const QPointer<DocumentPrintToolbar> self(this);
    m_printingPdf = true;
    sync();
    try {
        (void)co_await m_actions.printDocument(this, m_order);
    } catch (...) {
        if (self) {
            m_printingPdf = false;
            sync();
        }
        throw;
    }
    if (self) {
        m_printingPdf = false;
        sync();
    }
}

void DocumentPrintToolbar::sync()
{
    m_ticket->setBusy(m_printingTicket);
    m_ticket->setEnabled(!m_printingTicket);
    m_invoice->setBusy(m_printingPdf);
    m_invoice->setEnabled(!m_printingPdf);
}

void DocumentPrintToolbar::retranslate()
{
    m_ticket->setLabel(ui::tx(this, "Print Ticket", "طباعة التذكرة"));
    m_invoice->setLabel(ui::tx(this, "Print Invoice", "طباعة فاتورة"));
}

// The texts depend on the surrounding window, so a move to another parent reads them again just as
// a language change does.
void DocumentPrintToolbar::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::ParentChange)
        retranslate();
    QWidget::changeEvent(e);
}

void DocumentPrintToolbar::showEvent(QShowEvent* e)
{
    // The language is the window's, known once the toolbar sits in it.
    retranslate();
    QWidget::showEvent(e);
}

void DocumentPrintToolbar::paintEvent(QPaintEvent*)
{
    const ui::Theme& t = ui::themeOf(this);
    QPainter p(this);
    p.fillRect(rect(), t.scheme.surface);
    QColor border = t.scheme.outlineVariant;
    border.setAlphaF(0.45f);
    p.fillRect(QRect(0, height() - 1, width(), 1), border);
}

// ---- the view

DocumentView::DocumentView(QString url, OrderPtr order, bool compact, DocumentViewerActions actions, QWidget* parent)
    : QWidget(parent), m_url(std::move(url)), m_compact(compact), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("documentView"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // Reads m_url because the url parameter has been moved from. The toolbar gets a copy of the
    // actions, since load() still needs fetch from m_actions.
    m_toolbar = new DocumentPrintToolbar(isImageUrl(m_url), std::move(order), m_actions, this);
    col->addWidget(m_toolbar);
    // Has to exist before load() starts below: without a fetch action load() runs straight through
    // and shows its error in the pane.
    m_pane = new ui::DocumentPane(this);
    if (m_compact) {
        col->addWidget(m_pane, 1);
    } else {
        // The side sheet's bottom corners are rounded: the document keeps inside their curve.
        auto* inset = new QVBoxLayout;
        inset->setContentsMargins(kCornerInset, 0, kCornerInset, kCornerInset);
        inset->addWidget(m_pane);
        col->addLayout(inset, 1);
    }
    (void)load();
}

QSize DocumentView::sizeHint() const
{
    // A side sheet keeps the layout's own hint, while a compact view in a window 800 high asks for
    // 720.
    QSize s = QWidget::sizeHint();
    // A bottom sheet sizes itself from its content: the document asks for most of the screen.
    if (m_compact && window())
        s.setHeight(int(window()->height() * kCompactHeightFraction));
    return s;
}

QCoro::Task<> DocumentView::load()
{
    const QPointer<DocumentView> self(this);
    if (!m_actions.fetch) {
        m_pane->showError();
        co_return;
    }
    const Result<DocumentBytes> fetched = co_await m_actions.fetch(m_url);
    if (!self)
        co_return;
    // A fetch that succeeds with no bytes counts as a failure, as there is nothing to draw.
    if (!fetched || fetched->bytes.isEmpty()) {
        m_pane->showError();
        co_return;
    }
    if (isImageUrl(m_url))
        m_pane->showImage(fetched->bytes);
    else
        m_pane->showPdf(fetched->bytes);
}

// ---- opening

ui::ModalRoute* DocumentViewer::open(QWidget* context, OrderPtr order, const QString& title, const QString& url,
                                     DocumentViewerActions actions)
{
    if (!context)
        return nullptr;
    // One answer serves twice: it sets the view's inset and height and, inverted, the expanded
    // option, so the view matches the sheet around it.
    const bool compact = ui::isCompactSize(ui::deviceClassWith(context));
    auto* view = new DocumentView(url, std::move(order), compact, std::move(actions));
    ui::AdaptiveOptions o;
    o.expanded = !compact;
    o.desktop = ui::ModalShape::sideSheet;
    o.title = ui::ModalTitle{title, {}, true};
    o.side = ui::SideSheetSide::start;
    o.maxWidth = kSheetMaxWidth;
    o.heightFraction = kSheetHeightFraction;
    o.borderRadius = kSheetRadius;
    o.margin = kSheetMargin;
    o.maxHeightFraction = kSheetHeightFraction;
    return ui::AppModal::adaptive(context, view, o);
}

} // namespace tavrin::orders
