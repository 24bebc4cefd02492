/*
 * Covers its parent with a dimmed backdrop and a card that follows a reload of three datasets. Two
 * streams feed the state: onPhase() sets the status and onProgress() stores the rows, and both end
 * in render(), which rebuilds the footer buttons, sizes the card and retargets the bars. A
 * one-second timer counts the elapsed time and a 50 ms timer lets the shown counts climb to the
 * downloaded ones. startReload() starts the work through runReload(), which retries after growing
 * pauses and fails once the retries run out. The painter set in the constructor draws from this
 * state.
 */
#include "features/point_of_sale/view/till/reload_overlay.h"

#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "features/point_of_sale/view/till/till_motion.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/layout/app_tokens.h"

#include <QConicalGradient>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace tavrin::pos::till {

namespace reload {

// The order is the row order on the card and the order in which statusLineText() looks for the
// active dataset. The count of three is repeated in overallPercent(), which divides by 3.0, and in
// the card height in render(), so a new key needs changes there too.
const std::vector<QString>& datasetKeys()
{
    static const std::vector<QString> keys{QStringLiteral("categories"), QStringLiteral("items"), QStringLiteral("customers")};
    return keys;
}

QString datasetName(const QString& key, bool ar)
{
    if (key == QLatin1String("categories"))
        return ar ? QStringLiteral("الأصناف") : QStringLiteral("Categories");
    if (key == QLatin1String("items"))
        return ar ? QStringLiteral("المنتجات") : QStringLiteral("Products");
    if (key == QLatin1String("customers"))
        return ar ? QStringLiteral("العملاء") : QStringLiteral("Customers");
    return key;
}

ItemStatus itemStatus(const db::DatasetSyncProgressData* row)
{
    if (!row)
        return ItemStatus::waiting;
    return row->isComplete ? ItemStatus::done : ItemStatus::active;
}

// Takes whole seconds and leaves out leading zero units, while later units get two digits: 59
// gives 59s, 65 gives 1m 05s and 3725 gives 1h 02m 05s.
QString formatElapsed(qint64 n)
{
    const qint64 h = n / 3600, m = (n % 3600) / 60, s = n % 60;
    auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (h == 0 && m == 0)
        return QStringLiteral("%1s").arg(s);
    if (h == 0)
        return QStringLiteral("%1m %2s").arg(m).arg(two(s));
    return QStringLiteral("%1h %2m %3s").arg(h).arg(two(m), two(s));
}

// One animation step from c toward t: 5% of the gap rounded up, at least 1 and at most the whole
// gap, so it reaches t without passing it. From 0 to 1000 the first steps give 50 and 98. A count
// already at or past the target stays as it is.
qint64 countStep(qint64 c, qint64 t)
{
    if (c >= t)
        return c;
    const qint64 gap = t - c;
    const qint64 step = std::clamp<qint64>(qint64(std::ceil(double(gap) * 0.05)), 1, gap);
    return c + step;
}

// Averages the three datasets, each worth up to 1; one with no row yet counts as 0. With
// categories complete, items at 300 shown of 1000 and customers missing, the result is (1 + 0.3 +
// 0) / 3, about 0.43. It uses the shown counts, so the figure climbs together with the numbers in
// the rows.
double overallPercent(Status status, const std::map<QString, db::DatasetSyncProgressData>& rows,
                      const std::map<QString, qint64>& shown)
{
    if (status == Status::idle)
        return 0;
    if (status == Status::done)
        return 1;
    double sum = 0;
    for (const QString& key : datasetKeys()) {
        auto it = rows.find(key);
        if (it == rows.end())
            continue;
        const auto& r = it->second;
        if (r.isComplete) {
            sum += 1;
            continue;
        }
        // With no total, twice the downloaded count is used in its place, within 100 to 99999: 40
        // downloaded gives 100, and 400 gives 800.
        const double total = r.totalRecords ? double(*r.totalRecords)
                                             : std::clamp<double>(2.0 * double(r.downloadedRecords), 100, 99999);
        if (total <= 0)
            continue;
        auto s = shown.find(key);
        const double count = s == shown.end() ? 0 : double(s->second);
        sum += std::clamp(count / total, 0.0, 0.99);
    }
    return std::clamp(sum / 3.0, 0.0, 1.0);
}

// With no total the bar is only a rough sign of progress: a count from 1 to 49999 gives one half,
// 60000 gives about 0.6, and 0.85 is the ceiling. A total below 1 is treated as no total. Both
// ceilings leave room for the jump to 1 on completion.
double rowBar(ItemStatus status, std::optional<qint64> total, qint64 count)
{
    if (status == ItemStatus::done)
        return 1;
    if (total && *total >= 1)
        return std::clamp(double(count) / double(*total), 0.0, 0.99);
    if (count >= 1)
        return std::clamp(double(count) / std::clamp<double>(2.0 * double(count), 1, 99999), 0.0, 0.85);
    return 0;
}

int retryPauseSeconds(int retryCount)
{
    static constexpr int pauses[] = {5, 10, 20, 30, 60};
    return pauses[std::clamp(retryCount, 0, 4)];
}

} // namespace reload

namespace {

using reload::ItemStatus;
using reload::Status;

// The painter in the constructor and render() both lay out the card from these lengths, so the
// painted parts and the real footer buttons line up only while both use them alike.
constexpr int kPad = 20;
constexpr int kHeaderH = 52;
constexpr int kRowH = 58;
constexpr int kRowGap = 8;
constexpr int kFooterH = 44;

QString percentOf(double v) { return QStringLiteral("%1%").arg(int(std::lround(v * 100))); }

// The card: painted header, bars and rows; real buttons in the footer.
class ReloadCard : public QWidget {
public:
    explicit ReloadCard(QWidget* parent) : QWidget(parent) {}
    std::function<void(QPainter&, const QRect&)> painter;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (painter)
            painter(p, rect());
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); } // taps on the card do nothing else
};

// Colours and font are read here once, so a button keeps them until render() makes the next one.
// The filled look marks the main action and the outlined one is used for Back.
QPushButton* footerButton(QWidget* parent, const QString& text, bool filled, ui::Glyph icon)
{
    const auto& s = ui::Ctx::colorScheme(parent);
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(kFooterH);
    b->setFont(till::font(parent, 14, 600));
    const QColor fg = filled ? s.onPrimary : s.primary;
    b->setIcon(ui::glyphIcon(icon, 18, fg));
    b->setIconSize(QSize(18, 18));
    b->setStyleSheet(filled ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                                             "padding: 0 18px; }")
                                  .arg(s.primary.name(), s.onPrimary.name())
                            : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                                             "border-radius: 12px; padding: 0 18px; }")
                                  .arg(s.primary.name(), ui::withOpacity(s.primary, 0.5).name(QColor::HexArgb)));
    till::keepOwnMetrics(b, till::font(parent, 14, 600));
    return b;
}

} // namespace

ReloadDataOverlay::ReloadDataOverlay(std::shared_ptr<TillEnvironment> env, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("reloadDataOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    // The environment may supply timers and a clock; when it does not, the overlay owns its own.
    // The raw pointers m_timers and m_clock are what the other methods use, whichever side owns
    // the object.
    m_timers = m_env->timers;
    if (!m_timers) {
        m_ownTimers = std::make_unique<QtTimerFactory>();
        m_timers = m_ownTimers.get();
    }
    m_clock = m_env->clock;
    if (!m_clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_clock = m_ownClock.get();
    }
    m_lastProgressAt = nowUtc();

    auto* card = new ReloadCard(this);
    m_card = card;
    card->setObjectName(QStringLiteral("reloadCard"));
    card->setFixedWidth(kCardWidth);
    // Reads the live state at each paint, so a change needs only m_card->update(). The coordinates
    // are written for left to right, and vis() mirrors a rectangle across the card for right to
    // left.
    card->painter = [this](QPainter& p, const QRect& r) {
        const auto& s = ui::Ctx::colorScheme(this);
        const bool ar = ui::Ctx::isAr(this);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        auto vis = [&](QRectF x) {
            // A box from 20 to 64 on a card 400 wide moves to 336 to 380. A rectangle goes through
            // vis() once, as a second pass would put it back.
            if (rtl)
                x.moveLeft(r.width() - x.right());
            return x;
        };
        const Qt::Alignment lead = rtl ? Qt::AlignRight : Qt::AlignLeft;
        const Qt::Alignment trail = rtl ? Qt::AlignLeft : Qt::AlignRight;
        p.setPen(Qt::NoPen);
        p.setBrush(s.isDark() ? s.surfaceContainerHigh : QColor(Qt::white));
        p.drawRoundedRect(QRectF(r), 20, 20);

        // Header.
        const QColor tone = m_status == Status::failed ? s.error : s.primary;
        const QRectF tile = vis(QRectF(kPad, kPad + 4, 44, 44));
        p.setBrush(tone);
        p.drawRoundedRect(tile, 12, 12);
        if (m_status == Status::loading && m_sweep) {
            QConicalGradient g(tile.center(), -m_sweep->currentValue().toDouble());
            g.setColorAt(0, QColor(255, 255, 255, 110));
            g.setColorAt(0.25, QColor(255, 255, 255, 0));
            g.setColorAt(1, QColor(255, 255, 255, 0));
            p.setBrush(g);
            p.drawRoundedRect(tile, 12, 12);
        }
        const QRectF glyph = tile.adjusted(11, 11, -11, -11);
        switch (m_status) {
        case Status::idle: paintTillIcon(p, TillIcon::sync, glyph, Qt::white); break;
        case Status::loading: paintTillIcon(p, TillIcon::download, glyph, Qt::white); break;
        case Status::done: paintTillIcon(p, TillIcon::check, glyph, Qt::white); break;
        case Status::failed: paintTillIcon(p, TillIcon::cross, glyph, Qt::white); break;
        }
        const double textX = kPad + 56;
        const double textW = r.width() - textX - kPad - 56;
        p.setPen(s.onSurface);
        p.setFont(till::font(this, 17, 700));
        p.drawText(vis(QRectF(textX, kPad + 2, textW, 26)), int(lead | Qt::AlignVCenter),
                   ui::tx(this, "Loading Data", "تحميل البيانات"));
        p.setPen(s.onSurfaceVariant);
        p.setFont(till::font(this, 12.5));
        p.drawText(vis(QRectF(textX, kPad + 28, textW, 22)), int(lead | Qt::AlignVCenter),
                   p.fontMetrics().elidedText(subtitleText(), Qt::ElideRight, int(textW)));
        p.setPen(tone);
        p.setFont(till::font(this, 18, 800));
        p.drawText(vis(QRectF(r.width() - kPad - 60, kPad + 4, 60, 44)), int(trail | Qt::AlignVCenter), percentText());

        double y = kPad + kHeaderH + 12;
        // Idle has no overall bar and the rows start 20 higher; render() leaves the same 20 out of
        // the height.
        if (m_status != Status::idle) {
            const QRectF track(kPad, y, r.width() - 2 * kPad, 6);
            p.setPen(Qt::NoPen);
            p.setBrush(ui::withOpacity(s.primary, 0.12));
            p.drawRoundedRect(track, 3, 3);
            QRectF fill = track;
            fill.setWidth(track.width() * std::clamp(shownBar(QStringLiteral("overall")), 0.0, 1.0));
            // Mirrored after its width is set, so in right to left the bar grows from the right
            // edge; the gradient colours below swap ends to match.
            fill = vis(fill);
            QLinearGradient g(fill.topLeft(), fill.topRight());
            g.setColorAt(rtl ? 1 : 0, s.primary);
            g.setColorAt(rtl ? 0 : 1, s.tertiary);
            p.setBrush(g);
            if (fill.width() > 0)
                p.drawRoundedRect(fill, 3, 3);
            y += 20;
        }

        // Dataset rows.
        for (const QString& key : reload::datasetKeys()) {
            const auto* rw = row(key);
            const ItemStatus st = reload::itemStatus(rw);
            const QRectF box(kPad, y, r.width() - 2 * kPad, kRowH);
            p.setPen(st == ItemStatus::active ? QPen(s.primary, 1.4) : QPen(ui::withOpacity(s.outlineVariant, 0.6), 1));
            p.setBrush(st == ItemStatus::done ? ui::withOpacity(s.primary, 0.06)
                       : st == ItemStatus::active ? ui::withOpacity(s.primary, 0.03)
                                                  : Qt::transparent);
            p.drawRoundedRect(box, 12, 12);
            const QRectF t = vis(QRectF(kPad + 10, y + 11, 36, 36));
            p.setPen(Qt::NoPen);
            p.setBrush(st == ItemStatus::done ? s.primary : ui::withOpacity(s.onSurfaceVariant, 0.12));
            p.drawRoundedRect(t, 10, 10);
            const QColor iconColor = st == ItemStatus::done ? s.onPrimary : st == ItemStatus::waiting ? s.outline : s.primary;
            if (st == ItemStatus::active) {
                p.setPen(QPen(s.primary, 2.2, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                // drawArc() counts in sixteenths of a degree, with positive angles
                // counter-clockwise: a sweep value of 90 starts the arc at -1440, and its length
                // is three quarters of a circle.
                const int start = m_sweep ? int(-m_sweep->currentValue().toDouble() * 16) : 0;
                p.drawArc(t.adjusted(9, 9, -9, -9), start, 270 * 16);
            } else {
                const TillIcon icon = key == QLatin1String("categories") ? TillIcon::catalog
                                      : key == QLatin1String("items")    ? TillIcon::bag
                                                                         : TillIcon::people;
                paintTillIcon(p, icon, t.adjusted(8, 8, -8, -8), iconColor);
            }
            const double nx = kPad + 58;
            const QString name = reload::datasetName(key, ar);
            p.setFont(till::font(this, 14, 700));
            const double nameW = p.fontMetrics().horizontalAdvance(name);
            p.setPen(s.onSurface);
            p.drawText(vis(QRectF(nx, y + 8, nameW + 2, 22)), int(lead | Qt::AlignVCenter), name);
            // The pill with the count.
            p.setFont(till::font(this, 11.5, 600));
            const QString pill = rowPill(key);
            const double pw = p.fontMetrics().horizontalAdvance(pill) + 14;
            const QRectF pillBox = vis(QRectF(nx + nameW + 8, y + 10, pw, 18));
            p.setPen(Qt::NoPen);
            p.setBrush(ui::withOpacity(s.primary, 0.1));
            p.drawRoundedRect(pillBox, 9, 9);
            p.setPen(s.primary);
            p.drawText(pillBox, Qt::AlignCenter | Qt::TextForceLeftToRight, pill); // "36200 / 100000" reads the same in Arabic
            // The line under the name.
            const QRectF lineIcon = vis(QRectF(nx, y + 35, 13, 13));
            paintTillIcon(p, st == ItemStatus::done ? TillIcon::check : TillIcon::clock, lineIcon,
                          st == ItemStatus::done ? s.primary : s.onSurfaceVariant);
            p.setPen(s.onSurfaceVariant);
            p.setFont(till::font(this, 11.5));
            // rw is read only when st is active, and itemStatus() gives active only for a row that
            // exists.
            const bool figures = st == ItemStatus::active && rw->totalRecords;
            p.drawText(vis(QRectF(nx + 18, y + 31, box.width() - 150, 20)),
                       int(lead | Qt::AlignVCenter | (figures ? Qt::TextForceLeftToRight : 0)), rowLine(key));
            // The small bar at the end.
            const QRectF bar = vis(QRectF(box.right() - 12 - 60, y + kRowH / 2.0 - 2.5, 60, 5));
            p.setBrush(ui::withOpacity(s.primary, 0.12));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(bar, 2.5, 2.5);
            // Built again from unmirrored coordinates, because bar has already been through vis().
            QRectF fill = QRectF(box.right() - 12 - 60, y + kRowH / 2.0 - 2.5, 60 * std::clamp(shownBar(key), 0.0, 1.0), 5);
            fill = vis(fill);
            p.setBrush(s.primary);
            if (fill.width() > 0)
                p.drawRoundedRect(fill, 2.5, 2.5);
            y += kRowH + kRowGap;
        }

        // Status line.
        const QString line = statusLineText();
        if (!line.isEmpty()) {
            const QColor c = m_status == Status::failed ? s.error : s.primary;
            const QRectF icon = vis(QRectF(kPad + 4, y + 8, 16, 16));
            paintTillIcon(p, m_status == Status::failed ? TillIcon::warning
                             : m_status == Status::done ? TillIcon::check
                                                        : TillIcon::clock,
                          icon, c);
            p.setPen(c);
            p.setFont(till::font(this, 12.5, 600));
            p.drawText(vis(QRectF(kPad + 26, y + 4, r.width() - 2 * kPad - 26, 24)), int(lead | Qt::AlignVCenter),
                       p.fontMetrics().elidedText(line, Qt::ElideRight, r.width() - 2 * kPad - 26));
        }
        // Elapsed time while loading, at the footer's end.
        const QString elapsed = elapsedText();
        if (!elapsed.isEmpty()) {
            // Measured from the bottom edge to share the footer's line. Its end is free while
            // loading, as render() makes no action button then.
            const double fy = r.height() - kPad - kFooterH;
            p.setFont(till::font(this, 13, 600));
            const double w = p.fontMetrics().horizontalAdvance(elapsed);
            const QRectF textBox = vis(QRectF(r.width() - kPad - w, fy, w, kFooterH));
            paintTillIcon(p, TillIcon::clock, vis(QRectF(r.width() - kPad - w - 22, fy + kFooterH / 2.0 - 8, 16, 16)),
                          s.onSurfaceVariant);
            p.setPen(s.onSurfaceVariant);
            p.drawText(textBox, Qt::AlignCenter, elapsed);
        }
    };

    // One linear run drives both curves: the card's scale overshoots a little, the backdrop eases in.
    m_entry = new QVariantAnimation(this);
    m_entry->setObjectName(QStringLiteral("reloadEntry"));
    m_entry->setDuration(kEntryMs);
    m_entry->setStartValue(0.0);
    m_entry->setEndValue(1.0);
    connect(m_entry, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setEntryProgress(v.toDouble()); });
    connect(m_entry, &QAbstractAnimation::finished, this, [this] { setEntryProgress(1); });
    // Loops without end, so render() starts it for loading and stops it for every other status. It
    // must exist before the first render() below, which uses it unchecked.
    m_sweep = new QVariantAnimation(this);
    m_sweep->setDuration(2000);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(360.0);
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, m_card, [this] { m_card->update(); });

    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    render();
    const int entryMs = ui::AppMotion::duration(this, kEntryMs);
    if (entryMs > 0) {
        m_cardEffect = new ScaleFadeEffect(m_card);
        m_card->setGraphicsEffect(m_cardEffect);
        m_entry->setDuration(entryMs);
        setEntryProgress(0);
        m_entry->start();
    } else {
        setEntryProgress(1);
    }

    // The streams give their current value at once, so an overlay opened during or after a
    // reload shows it. Nothing is started here.
    std::weak_ptr<bool> alive = m_alive;
    // alive.lock() fails once the overlay is gone, so a value that arrives late is dropped before
    // the overlay is touched.
    if (m_env->watchBootstrapPhase)
        m_phaseSub = m_env->watchBootstrapPhase(this, [this, alive](const QString& phase) {
            if (alive.lock())
                onPhase(phase);
        });
    if (m_env->watchDatasetProgress)
        m_progressSub = m_env->watchDatasetProgress(this, [this, alive](const std::vector<db::DatasetSyncProgressData>& rows) {
            if (alive.lock())
                onProgress(rows);
        });
    // Set after both subscriptions, so values delivered while subscribing place the bars directly
    // and later ones animate them.
    m_barsLive = true;
}

ReloadDataOverlay::~ReloadDataOverlay()
{
    *m_alive = false;
    stopTimers();
    if (m_retryTimer)
        m_retryTimer->stop();
}

QDateTime ReloadDataOverlay::nowUtc() const { return QDateTime::fromMSecsSinceEpoch(m_clock->nowMs(), Qt::UTC); }

// The pointer leads into m_rows and lasts only until that entry is removed, for example by
// startReload() or an empty progress list; null means the dataset has not reported.
const db::DatasetSyncProgressData* ReloadDataOverlay::row(const QString& key) const
{
    auto it = m_rows.find(key);
    return it == m_rows.end() ? nullptr : &it->second;
}

qint64 ReloadDataOverlay::shownCount(const QString& key) const
{
    auto it = m_shown.find(key);
    return it == m_shown.end() ? 0 : it->second;
}

// While loading this is the climbing count. In the other states a shown count still comes first,
// and the downloaded number is used when none was kept.
qint64 ReloadDataOverlay::rowCount(const QString& key) const
{
    if (m_status == Status::loading)
        return shownCount(key);
    if (auto it = m_shown.find(key); it != m_shown.end())
        return it->second;
    if (const auto* r = row(key))
        return r->downloadedRecords;
    return 0;
}

double ReloadDataOverlay::overallPercent() const { return reload::overallPercent(m_status, m_rows, m_shown); }

QString ReloadDataOverlay::subtitleText() const
{
    switch (m_status) {
    case Status::done: return ui::tx(this, "All data loaded successfully", "تم تحميل جميع البيانات بنجاح");
    case Status::failed: return ui::tx(this, "Loading was cancelled", "تم إلغاء التحميل");
    default: return ui::tx(this, "Preparing the point of sale…", "جاري تجهيز نقطة البيع…");
    }
}

QString ReloadDataOverlay::percentText() const { return percentOf(overallPercent()); }

// While loading it names the first unfinished dataset in datasetKeys() order, even when several
// are under way, and falls back to a general text when no reported row is unfinished.
QString ReloadDataOverlay::statusLineText() const
{
    const bool ar = ui::Ctx::isAr(this);
    switch (m_status) {
    case Status::idle: return {};
    case Status::loading: {
        for (const QString& key : reload::datasetKeys())
            if (const auto* r = row(key); r && !r->isComplete) {
                const QString name = reload::datasetName(key, ar);
                return ar ? QStringLiteral("جاري تحميل بيانات ") + name + QStringLiteral("…")
                          : QStringLiteral("Loading ") + name + QStringLiteral(" data…");
            }
        return ui::tx(this, "Loading…", "جاري التحميل…");
    }
    case Status::done: return ui::tx(this, "All data ready — you can open the point of sale", "جميع البيانات جاهزة — يمكنك فتح نقطة البيع");
    case Status::failed:
        return ui::tx(this, "Loading cancelled — some data was not loaded", "تم إلغاء التحميل — بعض البيانات لم يتم تحميلها");
    }
    return {};
}

QString ReloadDataOverlay::elapsedText() const
{
    return m_status == Status::loading ? reload::formatElapsed(m_elapsed) : QString();
}

QString ReloadDataOverlay::rowPill(const QString& key) const
{
    const auto* r = row(key);
    if (!r)
        return QStringLiteral("—");
    const QString count = QString::number(rowCount(key));
    return r->totalRecords ? count + QStringLiteral(" / ") + QString::number(*r->totalRecords) : count;
}

QString ReloadDataOverlay::rowLine(const QString& key) const
{
    const auto* r = row(key);
    switch (reload::itemStatus(r)) {
    case ItemStatus::done: return ui::tx(this, "Loaded", "تم التحميل");
    case ItemStatus::active:
        if (r->totalRecords)
            return QString::number(rowCount(key)) + QStringLiteral(" / ") + QString::number(*r->totalRecords);
        return ui::tx(this, "Loading…", "جاري التحميل…");
    case ItemStatus::waiting: return ui::tx(this, "Waiting", "في الانتظار");
    }
    return {};
}

double ReloadDataOverlay::rowBarValue(const QString& key) const
{
    const auto* r = row(key);
    return reload::rowBar(reload::itemStatus(r), r ? r->totalRecords : std::nullopt, rowCount(key));
}

// Turns the phase text into a status; a text other than in_progress and completed falls back to
// idle. Failed is not set here but by runReload(), when its retries are used up.
void ReloadDataOverlay::onPhase(const QString& phase)
{
    if (phase == QLatin1String("in_progress")) {
        m_status = Status::loading;
        ensureTimersRunning();
    } else if (phase == QLatin1String("completed")) {
        m_status = Status::done;
        stopTimers();
        // The count timer has just stopped, so the shown counts jump to their final numbers here.
        for (const auto& [key, r] : m_rows)
            m_shown[key] = r.downloadedRecords;
    } else {
        m_status = Status::idle;
    }
    render();
}

// An empty list means a reset and clears rows and counts. Otherwise the reported rows are merged
// by name, so a dataset left out of one list keeps its last row.
void ReloadDataOverlay::onProgress(const std::vector<db::DatasetSyncProgressData>& rows)
{
    if (rows.empty()) {
        m_rows.clear();
        m_shown.clear();
        render();
        return;
    }
    // For an overlay opened in the middle of a reload: the earliest update time is taken as the
    // start, so a first row stamped 90 seconds ago makes the elapsed time begin at 1m 30s.
    // startReload() sets m_startedAt itself, which skips this. The floor of 0 covers a stamp that
    // lies ahead of the clock.
    if (!m_startedAt) {
        std::optional<QDateTime> earliest;
        for (const auto& r : rows)
            if (r.updatedAt && (!earliest || *r.updatedAt < *earliest))
                earliest = r.updatedAt;
        if (earliest) {
            m_startedAt = earliest->toUTC();
            m_elapsed = std::max<qint64>(0, m_startedAt->secsTo(nowUtc()));
        }
    }
    m_lastProgressAt = nowUtc();
    m_stalled = false;
    for (const auto& r : rows) {
        m_rows[r.datasetName] = r;
        // A dataset's first report and its completed one show at once. Between them the count
        // keeps its place and onCountTick() moves it: with 500 shown and 600 downloaded, the next
        // tick gives 505.
        if (!m_shown.contains(r.datasetName) || r.isComplete)
            m_shown[r.datasetName] = r.downloadedRecords;
    }
    render();
}

// A timer that is already running is left alone, so repeated in_progress phases do not restart its
// interval.
void ReloadDataOverlay::ensureTimersRunning()
{
    if (!m_elapsedTimer || !m_elapsedTimer->isActive()) {
        m_elapsedTimer = m_timers->create();
        connect(m_elapsedTimer.get(), &Timer::timeout, this, &ReloadDataOverlay::onElapsedTick);
        m_elapsedTimer->start(1000);
    }
    if (!m_countTimer || !m_countTimer->isActive()) {
        m_countTimer = m_timers->create();
        connect(m_countTimer.get(), &Timer::timeout, this, &ReloadDataOverlay::onCountTick);
        m_countTimer->start(50);
    }
}

void ReloadDataOverlay::stopTimers()
{
    if (m_elapsedTimer)
        m_elapsedTimer->stop();
    if (m_countTimer)
        m_countTimer->stop();
}

// Time counts only while progress is recent. Five seconds after the last report the elapsed figure
// stands still, with one render() for the change, and the seconds it stood still are not added
// later.
void ReloadDataOverlay::onElapsedTick()
{
    if (m_lastProgressAt.secsTo(nowUtc()) < 5) {
        m_stalled = false;
        ++m_elapsed;
        render();
    } else if (!m_stalled) {
        m_stalled = true;
        render();
    }
}

void ReloadDataOverlay::onCountTick()
{
    bool moved = false;
    for (const QString& key : reload::datasetKeys()) {
        const auto* r = row(key);
        const qint64 target = r ? r->downloadedRecords : 0;
        const qint64 c = shownCount(key);
        if (c < target) {
            m_shown[key] = reload::countStep(c, target);
            moved = true;
        }
    }
    if (moved)
        render();
}

// Serves both Reload Data and Retry. The old rows and counts are cleared before render(), so the
// card starts from empty bars, and the retry count returns to 0 before the first attempt.
void ReloadDataOverlay::startReload()
{
    m_status = Status::loading;
    m_elapsed = 0;
    m_startedAt = nowUtc();
    m_lastProgressAt = nowUtc();
    m_stalled = false;
    m_rows.clear();
    m_shown.clear();
    render();
    ensureTimersRunning();
    m_retryCount = 0;
    fireReload();
}

void ReloadDataOverlay::fireReload()
{
    if (!m_env->reloadAll)
        return;
    auto task = runReload(); // runs on by itself; the overlay checks it is still alive
    Q_UNUSED(task);
}

// One attempt, which may finish after the overlay is gone: alive and call live in the coroutine's
// own frame, and members are touched after the await only once alive.lock() has succeeded. An
// empty result is success; a text is an error that leads to a pause and another attempt.
QCoro::Task<void> ReloadDataOverlay::runReload()
{
    std::weak_ptr<bool> alive = m_alive;
    auto call = m_env->reloadAll;
    auto pending = call();
    const std::optional<QString> error = co_await std::move(pending);
    if (!alive.lock() || !error)
        co_return; // success shows through the phase stream
    // The first attempt is not counted as a retry, so failure comes after kMaxRetries further
    // attempts have also failed.
    if (m_retryCount > kMaxRetries - 1) {
        m_status = Status::failed;
        stopTimers();
        render();
        co_return;
    }
    // Read before the count goes up, so the first pause is 5 seconds and the second 10.
    const int pause = reload::retryPauseSeconds(m_retryCount);
    ++m_retryCount;
    if (m_retryTimer)
        m_retryTimer->stop();
    m_retryTimer = m_timers->create();
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer.get(), &Timer::timeout, this, [this] {
        // The status may have changed during the pause; a reload that has completed is not fired
        // again.
        if (m_status == Status::loading)
            fireReload();
    });
    m_retryTimer->start(pause * 1000);
}

// Brings the footer, card size, sweep and bars in line with the current state. The buttons are
// deleted and made again on each call, so m_back and m_action must not be kept across one.
void ReloadDataOverlay::render()
{
    delete m_back;
    delete m_action;
    m_back = nullptr;
    m_action = nullptr;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_back = footerButton(m_card, ui::tx(this, "Back", "رجوع"), false, rtl ? ui::Glyph::arrowForward : ui::Glyph::back);
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    if (m_status == Status::idle || m_status == Status::done) {
        m_action = footerButton(m_card, ui::tx(this, "Reload Data", "إعادة تحميل البيانات"), true, ui::Glyph::update);
        connect(m_action, &QAbstractButton::clicked, this, &ReloadDataOverlay::startReload);
    } else if (m_status == Status::failed) {
        m_action = footerButton(m_card, ui::tx(this, "Retry", "إعادة المحاولة"), true, ui::Glyph::replay);
        connect(m_action, &QAbstractButton::clicked, this, &ReloadDataOverlay::startReload);
    }
    // Adds up what the painter draws from top to bottom: 354 when idle, and 406 otherwise, with 20
    // for the overall bar and 32 for the status line.
    int h = kPad + kHeaderH + 12 + (m_status != Status::idle ? 20 : 0) + 3 * (kRowH + kRowGap)
            + (m_status != Status::idle ? 32 : 0) + 8 + kFooterH + kPad;
    m_card->setFixedHeight(h);
    const int fy = h - kPad - kFooterH;
    const int bw = std::max(120, m_back->sizeHint().width());
    m_back->setGeometry(rtl ? kCardWidth - kPad - bw : kPad, fy, bw, kFooterH);
    m_back->show();
    if (m_action) {
        const int aw = std::max(150, m_action->sizeHint().width());
        m_action->setGeometry(rtl ? kPad : kCardWidth - kPad - aw, fy, aw, kFooterH);
        m_action->show();
    }
    if (m_status == Status::loading) {
        if (m_sweep->state() != QAbstractAnimation::Running)
            m_sweep->start();
    } else {
        m_sweep->stop();
    }
    // The floor of 0 keeps the card's top in sight: at a height of 300 a card of 406 would
    // otherwise start at -53.
    m_card->move((width() - kCardWidth) / 2, std::max(0, (height() - h) / 2));
    syncBars();
    m_card->update();
    update();
}

// setEntryProgress(1) may run more than once on this path; the later runs find m_cardEffect
// already null and leave the card as it is.
void ReloadDataOverlay::finishEntryAnimation()
{
    if (m_entry->state() == QAbstractAnimation::Running)
        m_entry->setCurrentTime(m_entry->duration());
    m_entry->stop();
    setEntryProgress(1);
}

bool ReloadDataOverlay::entryRunning() const { return m_entry->state() == QAbstractAnimation::Running; }

// Both curves come from one linear t. At 0.5 the cubic curve gives 0.875, which paintEvent() turns
// into a backdrop opacity of 0.4375, while the card scale may pass 1 before it settles.
void ReloadDataOverlay::setEntryProgress(double t)
{
    m_entryValue = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    m_cardScale = kEntryStartScale + (1 - kEntryStartScale) * QEasingCurve(QEasingCurve::OutBack).valueForProgress(t);
    if (t >= 1) {
        m_entryValue = 1;
        m_cardScale = 1;
        // The still card draws directly again.
        if (m_cardEffect)
            m_card->setGraphicsEffect(nullptr);
        // Removing the effect from the card also deletes it, so the pointer is cleared too.
        m_cardEffect = nullptr;
    } else if (m_cardEffect) {
        m_cardEffect->setScale(m_cardScale);
        m_cardEffect->setOpacity(m_entryValue);
    }
    update();
}

double ReloadDataOverlay::shownBar(const QString& key) const
{
    auto it = m_bars.find(key);
    return it == m_bars.end() ? 0 : it->second.shown;
}

void ReloadDataOverlay::syncBars()
{
    auto retarget = [this](const QString& key, double target, int ms) {
        auto [it, fresh] = m_bars.try_emplace(key);
        BarTween& bar = it->second;
        if (fresh || !m_barsLive) {
            // A bar appears at its value (also what the streams held at opening); later changes move it.
            bar.shown = bar.from = bar.target = target;
            return;
        }
        // qFuzzyCompare() does not work against 0, so both sides are shifted by 1. An unchanged
        // target starts no new motion.
        if (qFuzzyCompare(1 + bar.target, 1 + target))
            return;
        // Starts from what is on screen, so a target that changes in mid-move causes no jump: from
        // 0.3 to 0.5 the bar shows 0.4 when v is 0.5.
        bar.from = bar.shown;
        bar.target = target;
        QPointer<QWidget> card = m_card;
        runMotion(this, QStringLiteral("bar:") + key, ms, QEasingCurve::OutCubic, [this, key, card](double v) {
            // Looked up by key at each step, because the entry may be erased while the motion runs
            // and a held reference would then dangle.
            BarTween& b = m_bars[key];
            b.shown = b.from + (b.target - b.from) * v;
            if (card)
                card->update();
        });
    };
    if (m_status != Status::idle)
        retarget(QStringLiteral("overall"), overallPercent(), kOverallBarMs);
    else
        m_bars.erase(QStringLiteral("overall"));
    for (const QString& key : reload::datasetKeys()) {
        if (row(key))
            retarget(key, rowBarValue(key), kRowBarMs);
        else
            m_bars.erase(key); // an empty bar until its dataset reports
    }
}

void ReloadDataOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const auto& s = ui::Ctx::colorScheme(this);
    QColor scrim = s.scrim.isValid() ? s.scrim : QColor(Qt::black);
    scrim.setAlphaF(0.5 * m_entryValue);
    p.fillRect(rect(), scrim);
}

void ReloadDataOverlay::mousePressEvent(QMouseEvent* e)
{
    if (!m_card->geometry().contains(e->position().toPoint()) && m_onClose)
        m_onClose();
}

void ReloadDataOverlay::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        if (m_onClose)
            m_onClose();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The parent's resize is only observed: the base call returns false, so the parent still handles
// it. The card is centred again here because nothing else places it between two render() calls.
bool ReloadDataOverlay::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        m_card->move((width() - kCardWidth) / 2, std::max(0, (height() - m_card->height()) / 2));
    }
    return QWidget::eventFilter(o, e);
}

} // namespace tavrin::pos::till
