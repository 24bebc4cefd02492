/*
 * Shows one scanned item in a modal sheet and follows it through the bloc's feed by its id.
 * showSingleScanModal builds the body, hands it to an adaptive route and, once that route has
 * popped, resumes a paused scanner. In between, each state change runs follow(), which picks the
 * card for the item's present kind or schedules the close when the item is gone. The height
 * travels the other way: a card that changes its size makes the scroll area measure again, and the
 * body then asks its route for a new layout. One global pointer keeps a second sheet from opening.
 */
#include "features/employee_scanner/view/sheets/single_scan_sheet.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/cards/scan_card_parts.h"
#include "features/employee_scanner/view/cards/scan_entry_body.h"
#include "features/employee_scanner/view/feed/scan_feed_error_card.h"
#include "features/employee_scanner/view/feed/scan_feed_loading_card.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace {

namespace ev = scanner_event;

// The one sheet open in the app; it is gone once its route has closed or its window went.
QPointer<SingleScanModalBody> g_open;

// A scroll area as tall as what it holds, so the sheet takes the height of its card and scrolls
// only past the height the sheet may take.
class FittingScroll final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // Call this after setWidget(): the filter below reacts to the held widget and to nothing else.
    void follow(QWidget* inner) { inner->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // What it holds changed its size (a card shown, another card): the sheet measures again.
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        // The event still goes to the base class, which keeps its own watch on the held widget's
        // size.
        return QScrollArea::eventFilter(o, e);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Content that has no height-for-width answers its hint: with a hint 300 high, the result is
    // 300 at whatever width. An empty area takes no height.
    [[nodiscard]] int heightForWidth(int w) const override
    {
        QWidget* inner = widget();
        if (!inner)
            return 0;
        return inner->hasHeightForWidth() ? inner->heightForWidth(w) : inner->sizeHint().height();
    }
    // The height belongs to the width given with it, so wrapped text is measured at 360 and not at
    // some other width.
    [[nodiscard]] QSize sizeHint() const override { return {360, heightForWidth(360)}; }
    // A zero minimum lets the layout make the area shorter than its content, which is when it
    // scrolls.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }
};

// Answers a copy, so the caller may keep the item after the feed has changed. An id that is no
// longer in the feed gives nullopt.
std::optional<ScanFeedItem> itemOf(const EmployeeScannerState& s, qint64 id)
{
    for (const ScanFeedItem& item : s.feed)
        if (itemId(item) == id)
            return item;
    return std::nullopt;
}

} // namespace

// ---- result

ScanSheetSuccess::ScanSheetSuccess(std::shared_ptr<const ScanCardServices> services, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScanSheetSuccess"));
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    m_badge = new ScanBadgeView(this);
    m_status = new ScanBadgeView(this);
    first->addWidget(m_badge, 0, Qt::AlignBottom);
    first->addWidget(m_status, 0, Qt::AlignBottom);
    first->addStretch(1);
    m_time = new ScanText(ui::TextRole::labelSmall, true, this);
    m_time->setObjectName(QStringLiteral("scanTime"));
    m_time->setColor(t.scheme.onSurfaceVariant);
    m_time->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    first->addWidget(m_time, 0, Qt::AlignBottom);
    column->addLayout(first);
    m_title = new ScanText(ui::TextRole::titleLarge, true, this);
    m_title->setObjectName(QStringLiteral("scanTitle"));
    m_title->setStyle(t.style(ui::TextRole::titleLarge).withWeight(700));
    m_title->setColor(t.scheme.onSurface);
    // A generous line for the title.
    m_title->setMinimumHeight(int(m_title->fontMetrics().height() * 1.35));
    column->addWidget(m_title);
    m_body = new ScanEntryBody(std::move(services), this);
    column->addWidget(m_body);
}

// Refills the same widgets for another item. A badge the header lacks is hidden, so nothing of an
// earlier item stays in view.
void ScanSheetSuccess::bind(const ScanFeedSuccess& item)
{
    const bool arabic = ui::kitEnv(this)->isAr();
    const ScanHeader& head = item.entry.head();
    m_badge->setVisible(head.badge.has_value());
    if (head.badge)
        m_badge->set(*head.badge, ui::themeOf(this).appColors().success, arabic);
    m_status->setVisible(head.status.has_value());
    if (head.status)
        m_status->set(*head.status, std::nullopt, arabic);
    m_time->setText(scanTimeText(item.at, arabic));
    m_title->setText(head.title);
    m_body->bind(item.entry, std::nullopt, item.id);
}

// ---- body

SingleScanModalBody::SingleScanModalBody(std::shared_ptr<EmployeeScannerBloc> bloc, std::shared_ptr<const ScanCardServices> services,
                                         qint64 itemId, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_services(std::move(services)), m_id(itemId)
{
    setObjectName(QStringLiteral("SingleScanSheet"));
    const bool arabic = ui::kitEnv(parent ? parent : this)->isAr();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(12);
    m_scroll = new FittingScroll(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(m_scroll);
    // On the sheet's own surface, not the platform's grey.
    const QColor surface = ui::themeOf(parent ? parent : this).scheme.surface;
    // Both roles get the colour, so a widget looks the same whichever of the two it fills its
    // background from.
    for (QWidget* w : {static_cast<QWidget*>(m_scroll), m_scroll->viewport(), inner}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, surface);
        pal.setColor(QPalette::Base, surface);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    m_content = new QVBoxLayout(inner);
    m_content->setContentsMargins(0, 0, 0, 0);
    // The stretch has to stay last, so that a short card sits at the top. Cards are therefore
    // inserted at count() - 1: with the stretch alone the count is 1 and the first card goes to
    // index 0.
    m_content->addStretch(1);
    m_scroll->setWidget(inner);
    static_cast<FittingScroll*>(m_scroll)->follow(inner);
    column->addWidget(m_scroll, 1);
    m_divider = ui::AppDivider::hairline(false, std::nullopt, 0, 0, this);
    column->addWidget(m_divider);
    m_next = new ui::AppActionButton(arabic ? QStringLiteral("إغلاق ومسح الرمز التالي") : QStringLiteral("Close & scan the next code"),
                                     this);
    m_next->setObjectName(QStringLiteral("scannerNext"));
    m_next->setButtonStyle(ui::AppButtonStyles::secondary());
    m_next->setAppIcon(ui::AppIcon::qrScanner);
    m_next->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_next->setOnPressed([this] { close(); });
    column->addWidget(m_next);
    // If the bloc is already gone there is nothing to connect to, and the follow() below finds no
    // item and schedules the close.
    if (auto b = m_bloc.lock()) {
        connect(b.get(), &BlocBase::stateChanged, this, [this] { follow(); });
        // The scanner closed with its page: the sheet goes once that is over.
        connect(b.get(), &BlocBase::closed, this, [this] { close(); }, Qt::QueuedConnection);
    }
    // Fills the sheet at once, without waiting for a state change. It must come after the divider
    // and the button are made, as it sets the visibility of both.
    follow();
}

// The button, the bloc's end and a vanished item can each lead here, more than once. The flag is
// never reset, so the navigator is asked a single time.
void SingleScanModalBody::close()
{
    if (m_closing)
        return;
    m_closing = true;
    ui::ModalNavigator::closeIfTop(this);
}

// Looks the item up again on each state change and returns early when it is the same as the one
// shown, so news about other items costs no rebinding.
void SingleScanModalBody::follow()
{
    const auto bloc = m_bloc.lock();
    const std::optional<ScanFeedItem> item = bloc ? itemOf(bloc->state(), m_id) : std::nullopt;
    // The constructor runs this too, before the body has a route to close, which is one more
    // reason to wait. The timer is bound to this object and does not fire if the body is destroyed
    // first.
    if (!item) {
        // Cleared or dismissed: the sheet goes once this turn is over.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // Only a change of the item shows anything new.
    if (m_shown && *m_shown == *item)
        return;
    m_shown = item;
    ++m_shows;
    QWidget* show = nullptr;
    QWidget* inner = m_scroll->widget();
    // Each card is made when its kind first turns up and is then kept. A retry that takes an error
    // back to loading uses the existing loading card, or makes one if the sheet opened on the
    // error.
    if (const auto* loading = std::get_if<ScanFeedLoading>(&*item)) {
        if (!m_loading)
            m_content->insertWidget(m_content->count() - 1, m_loading = new ScanFeedLoadingCard(inner));
        m_loading->bind(*loading);
        show = m_loading;
    } else if (const auto* success = std::get_if<ScanFeedSuccess>(&*item)) {
        if (!m_success)
            m_content->insertWidget(m_content->count() - 1, m_success = new ScanSheetSuccess(m_services, inner));
        m_success->bind(*success);
        show = m_success;
    } else {
        if (!m_error)
            m_content->insertWidget(m_content->count() - 1, m_error = new ScanFeedErrorCard(m_services, inner));
        m_error->bind(std::get<ScanFeedError>(*item));
        show = m_error;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_loading, m_success, m_error})
        if (w)
            w->setVisible(w == show);
    // Every branch above sets show, so it is not null here. For an item already resolved when the
    // sheet opened, m_loading is still null, the two differ and the button is shown.
    const bool loading = show == m_loading;
    m_divider->setVisible(!loading);
    m_next->setVisible(!loading);
    updateGeometry();
}

bool SingleScanModalBody::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    // The sheet takes the height of what it shows now, once its layout has settled.
    if (e->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, [this] {
            // The route is looked up when the timer fires, since the body may not be in one yet. A
            // route that is closing keeps its size.
            if (auto* route = ui::ModalNavigator::routeOf(this); route && !route->isClosing())
                route->relayout();
        });
    return done;
}

SingleScanModalBody* showSingleScanModal(QWidget* context, std::shared_ptr<EmployeeScannerBloc> bloc,
                                         std::shared_ptr<const ScanCardServices> services, std::function<void()> closed)
{
    if (singleScanSheetOpen() || !context || !bloc)
        return nullptr;
    const auto& feed = bloc->state().feed;
    if (feed.isEmpty())
        return nullptr;
    // The bloc puts new scans at the front of the feed, so front() is the newest. The id is fixed
    // here, and later scans do not change what the sheet shows.
    auto* body = new SingleScanModalBody(bloc, std::move(services), itemId(feed.front()), context);
    // Set before the route is made, so a call that comes in during that step is already refused.
    g_open = body;
    ui::AdaptiveOptions o;
    o.desktop = ui::ModalShape::sideSheet;
    o.barrierDismissible = false;
    ui::ModalRoute* route = nullptr;
    try {
        route = ui::AppModal::adaptive(context, body, o);
    } catch (...) {
        // Deleting the body also clears g_open, which is a QPointer, so the next attempt is not
        // refused.
        delete body;
        throw;
    }
    // The callback holds the bloc weakly, so an open sheet does not prolong its life. When it has
    // gone, the resume is skipped and closed still runs.
    std::weak_ptr<EmployeeScannerBloc> weak = bloc;
    route->onPopped([weak, closed = std::move(closed)](const std::optional<QVariant>&) {
        // Cleared first, so that closed may open the next sheet straight away.
        g_open = nullptr;
        // Single mode paused after the result; the next code may come now.
        if (auto b = weak.lock(); b && !b->isClosed() && b->state().paused)
            b->add(ev::ScanningResumed{});
        if (closed)
            closed();
    });
    return body;
}

bool singleScanSheetOpen()
{
    return !g_open.isNull();
}

} // namespace tavrin::employee_scanner
