/*
 * Runs a select field whose options arrive in pages, from the closed display through the floating
 * panel to the coroutine that fetches. User actions and fetch change the shared state (m_options,
 * m_search, the loading and error flags), and rebuildPanel then redraws the open panel from it,
 * while rebuildClosed redraws the closed field from m_p.value. A tap on a row goes through toggle,
 * which updates the value, informs the caller and redraws. Labels sit in a cache apart from
 * m_options, so a chosen value keeps its text when a search replaces the list.
 */
#include "core/dynamic_form/paginated_select_field.h"

#include "core/dynamic_form/filter_field_shell.h"
#include "core/dynamic_form/filter_value_chip.h"
#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/option_row.h"
#include "core/utils/scalar_text.h"
#include "core/logging/zone.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// With warnings as the default threshold, the debug lines written by fetch stay silent until this
// category is switched on.
Q_LOGGING_CATEGORY(lcSelect, "select", QtWarningMsg)

namespace tavrin::dynamic_form {

using namespace tavrin::ui;

// The suffix keeps a text value apart from a number that prints the same: the string "5" gives
// "5|1", the integer 5 gives "5|0". Integer types of different width share a key.
static QString valueKey(const QVariant& v) { return v.toString() + QLatin1Char('|') + QString::number(v.typeId() == QMetaType::QString); }

PaginatedSelectField::PaginatedSelectField(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    setKitEnv(this, kitEnv(parent));
    // Without a factory from the caller the field owns one. m_ownTimers is declared before
    // m_debounce, so the timer is destroyed before the factory that made it.
    if (!m_p.timers) {
        m_ownTimers = std::make_unique<QtTimerFactory>();
        m_p.timers = m_ownTimers.get();
    }
    m_debounce = m_p.timers->create();
    m_debounce->setSingleShot(true);
    // Typed text becomes the active search here and not on each keystroke, so a page loaded in the
    // meantime still belongs to the old search.
    connect(m_debounce.get(), &Timer::timeout, this, [this] {
        m_search = m_pendingSearch.trimmed();
        runDetached(fetch(true));
    });
    m_options = dedupe(m_p.field.options);
    m_hasMore = m_p.field.remote ? m_p.field.remote->hasMore : false;
    // The first option with a given key wins, which matches what dedupe keeps in m_options.
    for (const auto& o : m_p.field.options)
        if (!m_labelCache.contains(valueKey(o.value)))
            m_labelCache.insert(valueKey(o.value), o);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* trailing = new QWidget;
    auto* tl = new QHBoxLayout(trailing);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(2);
    KitIconButton::Look cl;
    cl.size = 24;
    cl.iconSize = 16;
    cl.icon = kitEnv(this)->theme().scheme.onSurfaceVariant;
    auto* clear = new KitIconButton(Glyph::close, trailing);
    clear->setLook(cl);
    // An invalid QVariant stands for "nothing chosen", both towards the caller and in m_p.value.
    connect(clear, &QAbstractButton::clicked, this, [this] {
        if (m_p.onChanged)
            m_p.onChanged(QVariant());
        m_p.value = QVariant();
        close();
        rebuildClosed();
    });
    m_clear = clear;
    tl->addWidget(clear);
    m_chevron = new KitIconButton(Glyph::chevronDown, trailing);
    m_chevron->setLook(cl);
    connect(m_chevron, &QAbstractButton::clicked, this, [this] { isOpen() ? close() : open(); });
    tl->addWidget(m_chevron);
    m_shell = new FilterFieldShell(nullptr, [this] { isOpen() ? close() : open(); }, trailing, this);
    col->addWidget(m_shell);
    rebuildClosed();
}

// A fetch may still be suspended at this point. It holds its own reference to the m_alive flag,
// and clearing the flag makes it return on resumption without touching the destroyed field.
PaginatedSelectField::~PaginatedSelectField()
{
    *m_alive = false;
    m_debounce->stop();
    if (m_panel)
        delete m_panel;
}

// Keeps the first option for each key and the order of the list: values 1, 2, 1 become 1, 2. When
// a new page is appended, the options already loaded therefore win over repeated ones.
QList<DynamicFilterOption> PaginatedSelectField::dedupe(const QList<DynamicFilterOption>& list)
{
    QList<DynamicFilterOption> out;
    QSet<QString> seen;
    for (const auto& o : list)
        if (!seen.contains(valueKey(o.value))) {
            seen.insert(valueKey(o.value));
            out.append(o);
        }
    return out;
}

// The field is replaced even when its options are equal, so a changed remote or multiple setting
// is stored, but the display is redrawn just for changed options.
void PaginatedSelectField::setField(const DynamicFilterField& field)
{
    const bool changed = !(field.options == m_p.field.options);
    m_p.field = field;
    if (!changed)
        return;
    // Unlike the constructor this overwrites cached entries, so a renamed option shows its new
    // label.
    for (const auto& o : field.options)
        m_labelCache.insert(valueKey(o.value), o);
    // Seeds join the list until an opening has asked for the first page. After that the list
    // belongs to the fetched pages and new seeds supply labels alone.
    if (!m_fetchedOnce && !field.options.isEmpty())
        m_options = dedupe(m_options + field.options);
    rebuildClosed();
    if (m_panel)
        rebuildPanel();
}

// Does not call onChanged, so a caller can push a value in without getting it back as a user
// change.
void PaginatedSelectField::setValue(const QVariant& value)
{
    m_p.value = value;
    rebuildClosed();
}

// A value without a known option falls back to its raw text: 42 reads "42" until its option is
// cached and the display is rebuilt.
QString PaginatedSelectField::labelOf(const QVariant& v) const
{
    const auto it = m_labelCache.constFind(valueKey(v));
    if (it == m_labelCache.cend())
        return v.toString();
    return it->labelFor(kitEnv(this)->isAr());
}

// Shows the first selected value; rebuildClosed uses it when there are no chips to draw.
QString PaginatedSelectField::displayText() const
{
    const QVariantList sel = selectedValues(m_p.value);
    return sel.isEmpty() ? kitEnv(this)->tx(QStringLiteral("Select"), QStringLiteral("اختر")) : labelOf(sel.first());
}

QStringList PaginatedSelectField::chipLabels() const
{
    QStringList out;
    if (m_p.field.multiple)
        for (const QVariant& v : selectedValues(m_p.value))
            out << labelOf(v);
    return out;
}

// The first key that is present and not null wins, in the order given. With phone_number null,
// phone absent and national_id set, the row shows national_id.
QString PaginatedSelectField::subtitleFor(const DynamicFilterOption& o)
{
    if (!o.raw)
        return {};
    for (const char* key : {"phone_number", "phone", "national_id"}) {
        const QJsonValue v = o.raw->value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull())
            return scalarText(v, NonScalarText::json);
    }
    return {};
}

QList<OptionRow*> PaginatedSelectField::rows() const
{
    return m_panelBody ? m_panelBody->findChildren<OptionRow*>() : QList<OptionRow*>();
}

QString PaginatedSelectField::panelState() const { return m_panelState; }
QString PaginatedSelectField::extraRow() const { return m_extraRow; }

// Does nothing when the panel is already there, so callers such as onSearchChanged need not track
// the state closely.
void PaginatedSelectField::open()
{
    if (m_panel)
        return;
    m_panel = new OptionListPanel(this, 280);
    connect(m_panel, &OptionListPanel::tappedOutside, this, [this] { close(); });
    m_searchBar = nullptr;
    if (m_p.field.remote && m_p.field.remote->allowSearch)
        m_searchBar = m_panel->addSearchBar([this](const QString& t) { onSearchChanged(t); });
    m_panelBody = new QWidget(m_panel);
    new QVBoxLayout(m_panelBody);
    m_panelBody->layout()->setContentsMargins(0, 4, 0, 0);
    m_panel->body()->addWidget(m_panelBody, 1);
    m_chevron->setGlyph(Glyph::chevronUp);
    // The flag is set before the request, so later openings reuse the loaded list. close resets it
    // after a search.
    if (!m_fetchedOnce) {
        m_fetchedOnce = true;
        runDetached(fetch(true));
    }
    // Needed even after the call above: fetch returns without drawing when there is no remote or
    // no fetcher, and the panel would stay blank.
    rebuildPanel();
}

// Stopping the timer drops a search that was typed but not yet sent. The panel is hidden at once
// but deleted later, because the call can come from the panel's own signal or from a row inside
// it. The raw pointers to its children are reset here since they would dangle afterwards.
void PaginatedSelectField::close()
{
    m_debounce->stop();
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    m_panel = nullptr;
    m_searchBar = nullptr;
    m_panelBody = nullptr;
    m_scroll = nullptr;
    m_panelState.clear();
    m_extraRow.clear();
    // A searched list reloads unsearched on the next opening.
    if (!m_search.isEmpty())
        m_fetchedOnce = false;
    // Cleared after the check above, which needs the old search text.
    m_search.clear();
    m_pendingSearch.clear();
    m_chevron->setGlyph(Glyph::chevronDown);
    rebuildClosed();
}

// Each keystroke restarts the wait: keys at 0, 200 and 300 ms lead to one request at 650 ms.
void PaginatedSelectField::onSearchChanged(const QString& text)
{
    if (!m_panel)
        open();
    m_pendingSearch = text;
    m_debounce->stop();
    m_debounce->start(350);
}

// With a maximum extent of 1000 the next page is requested from offset 760 on. A list that fits
// without scrolling has extent 0 and never loads by itself. After a failed page scrolling stays
// quiet until the retry button clears m_moreError, so a broken service is not asked again on every
// scroll step.
void PaginatedSelectField::onScroll(int offset, int maxExtent)
{
    if (m_hasMore && !m_loadingMore && !m_loading && !m_moreError && maxExtent > 0 && offset >= maxExtent - 240)
        runDetached(fetch(false));
}

void PaginatedSelectField::loadMore() { runDetached(fetch(false)); }

// The flag has to go first, because fetch refuses a further page while it is set.
void PaginatedSelectField::retryLoadMore()
{
    m_moreError = false;
    runDetached(fetch(false));
}

void PaginatedSelectField::retryFirstPage() { runDetached(fetch(true)); }

// Loads page 1 or the page after the last one loaded, then merges the result and redraws. The
// flags are set and drawn before the request, so the spinner shows while the coroutine is
// suspended. Without a remote or a fetcher it changes nothing, and the field works with its seeded
// options.
QCoro::Task<> PaginatedSelectField::fetch(bool firstPage)
{
    if (!m_p.field.remote || !m_p.fetcher)
        co_return;
    if (firstPage && m_loading)
        co_return;
    // Guards against a double request from scrolling and the button together, and against paging
    // past the end.
    if (!firstPage && (m_loadingMore || !m_hasMore || m_moreError))
        co_return;
    // m_page moves on success alone, so a retry repeats the failed page: with m_page 2, a failed
    // page 3 is asked for again as 3.
    const int page = firstPage ? 1 : m_page + 1;
    if (firstPage) {
        m_loading = true;
        m_error = false;
        m_moreError = false;
    } else {
        m_loadingMore = true;
    }
    rebuildPanel();
    auto alive = m_alive;
    // Copied into the coroutine because setField can replace m_p.field while the request is under
    // way; the copies stay valid and unchanged until it ends.
    const DynamicFilterRemote remote = *m_p.field.remote;
    const QString search = m_search;
    OptionsFetcher fetcher = m_p.fetcher;
    const Result<RemoteOptionsPage> result = co_await fetcher(remote, search, page);
    // Must come before any use of a member, as the field may have been destroyed during the wait.
    if (!*alive)
        co_return;
    if (!result) {
        m_loading = false;
        m_loadingMore = false;
        (firstPage ? m_error : m_moreError) = true;
        qCDebug(lcSelect).noquote() << remote.url << ": page" << page << "failed:" << result.error().toString();
        rebuildPanel();
        co_return;
    }
    const RemoteOptionsPage& got = *result;
    // An empty unsearched first page does not wipe options the user can already see. With search
    // text the empty page does replace them, so the panel can say that nothing matched.
    if (firstPage && got.items.isEmpty() && !m_options.isEmpty() && search.isEmpty()) {
        m_loading = false;
        m_loadingMore = false;
        m_moreError = false;
        m_hasMore = got.hasMore;
        qCDebug(lcSelect).noquote() << remote.url + QStringLiteral(": empty page 1 — kept ") + QString::number(m_options.size())
                                           + QStringLiteral(" seeded options");
        rebuildPanel();
        co_return;
    }
    const qsizetype before = m_options.size();
    // A first page replaces the list, further pages extend it.
    m_options = dedupe(firstPage ? got.items : m_options + got.items);
    const bool grew = m_options.size() > before;
    for (const auto& o : m_options)
        m_labelCache.insert(valueKey(o.value), o);
    m_page = page;
    // A further page that brings nothing new ends the paging, whatever the service says. If 40
    // options are loaded and page 3 repeats 20 of them, the list stays at 40 and m_hasMore turns
    // false; otherwise scrolling could request pages without end.
    m_hasMore = (firstPage || grew) ? got.hasMore : false;
    m_loading = false;
    m_loadingMore = false;
    m_moreError = false;
    qCDebug(lcSelect).noquote() << QStringLiteral("%1 p%2 \"%3\" → +%4 (total %5, hasMore %6)")
                                       .arg(remote.url)
                                       .arg(page)
                                       .arg(search)
                                       .arg(got.items.size())
                                       .arg(m_options.size())
                                       .arg(m_hasMore ? QStringLiteral("true") : QStringLiteral("false"));
    rebuildPanel();
}

// With several choices allowed the panel stays open and the value is a list: tapping 2 in [1, 2]
// leaves [1], and tapping 1 then leaves an invalid QVariant, not an empty list. With a single
// choice, tapping the selected row clears it, and the panel closes either way.
void PaginatedSelectField::toggle(const DynamicFilterOption& o)
{
    // Cached before any redraw, since the closed display looks the label up there.
    m_labelCache.insert(valueKey(o.value), o);
    if (m_p.field.multiple) {
        QVariantList sel = selectedValues(m_p.value);
        if (sel.contains(o.value))
            sel.removeAll(o.value);
        else
            sel.append(o.value);
        m_p.value = sel.isEmpty() ? QVariant() : QVariant(sel);
        if (m_p.onChanged)
            m_p.onChanged(m_p.value);
        rebuildClosed();
        rebuildPanel();
        return;
    }
    const bool was = selectedValues(m_p.value).contains(o.value);
    m_p.value = was ? QVariant() : o.value;
    if (m_p.onChanged)
        m_p.onChanged(m_p.value);
    close();
}

// Builds the whole display anew from m_p.value and hands it to the shell; only the visibility of
// the clear button is updated in place.
void PaginatedSelectField::rebuildClosed()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const QVariantList sel = selectedValues(m_p.value);
    auto* display = new QWidget;
    auto* row = new QHBoxLayout(display);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (m_p.field.multiple && !sel.isEmpty()) {
        for (const QVariant& v : sel) {
            // The chip captures its own value but reads the selection when it is tapped, so
            // changes made since it was built are kept.
            auto* chip = new FilterValueChip(labelOf(v), [this, v] {
                QVariantList rest = selectedValues(m_p.value);
                rest.removeAll(v);
                m_p.value = rest.isEmpty() ? QVariant() : QVariant(rest);
                if (m_p.onChanged)
                    m_p.onChanged(m_p.value);
                rebuildClosed();
            }, this);
            chip->setParent(display);
            row->addWidget(chip);
        }
        row->addStretch(1);
    } else {
        auto* l = new QLabel(displayText(), display);
        // Labels come from data, and plain text keeps markup in them from being interpreted.
        l->setTextFormat(Qt::PlainText);
        QFont f = textFont(TextRole::bodyMedium, env->isAr());
        f.setBold(!sel.isEmpty());
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color:%1").arg(css(sel.isEmpty() ? t.scheme.outline : t.scheme.onSurface)));
        row->addWidget(l);
    }
    m_shell->setChild(display);
    // With multiple values each chip removes itself, so the common clear button stays hidden.
    m_clear->setVisible(m_p.clearable && !m_p.field.multiple && !sel.isEmpty());
}

// Empties the panel body and fills it again for the current state. Spinner and error take the
// whole panel just while there are no options; once there are some, the list stays visible during
// a reload or after a failure.
void PaginatedSelectField::rebuildPanel()
{
    if (!m_panel || !m_panelBody)
        return;
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const bool ar = env->isAr();
    QLayout* l = m_panelBody->layout();
    // Read before the old scroll area is taken down below.
    int keepScroll = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    // The rebuild can be started by a click on a button or row being removed here, so widgets are
    // deleted later. The layout item itself belongs to the caller after takeAt and is freed at
    // once.
    while (QLayoutItem* item = l->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    m_scroll = nullptr;
    m_extraRow.clear();
    auto button = [&](const QString& text, Glyph g, std::function<void()> tap) {
        auto* b = new KitPillButton(text, m_panelBody);
        KitPillButton::Look bl;
        bl.glyph = g;
        bl.text = t.scheme.primary;
        bl.border = withOpacity(t.scheme.primary, 0.4);
        bl.font = textFont(TextRole::labelMedium, ar);
        b->setLook(bl);
        connect(b, &QAbstractButton::clicked, this, tap);
        return b;
    };
    if (m_loading && m_options.isEmpty()) {
        m_panelState = QStringLiteral("spinner");
        auto* s = new KitSpinner(22, 2.5, m_panelBody);
        s->setColor(t.scheme.primary);
        l->addWidget(s);
        l->setAlignment(s, Qt::AlignCenter);
    } else if (m_error && m_options.isEmpty()) {
        m_panelState = QStringLiteral("error");
        auto* msg = new QLabel(env->tx("Something went wrong!", "حدث خطأ ما !"), m_panelBody);
        msg->setTextFormat(Qt::PlainText);
        msg->setAlignment(Qt::AlignCenter);
        msg->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.onSurface)));
        l->addWidget(msg);
        l->addWidget(button(env->tx("Re-try", "إعادة المحاولة"), Glyph::replay, [this] { retryFirstPage(); }));
    } else if (!m_options.isEmpty()) {
        m_panelState = QStringLiteral("list");
        if (m_loading) {
            auto* bar = new QProgressBar(m_panelBody);
            // A range of 0 to 0 makes the bar an endless busy indicator.
            bar->setRange(0, 0);
            bar->setTextVisible(false);
            bar->setFixedHeight(2);
            l->addWidget(bar);
        }
        m_scroll = new QScrollArea(m_panelBody);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* listHost = new QWidget;
        auto* list = new QVBoxLayout(listHost);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        const QVariantList sel = selectedValues(m_p.value);
        for (const auto& o : m_options) {
            const QString sub = subtitleFor(o);
            // The callback holds a copy of the option, because m_options may be replaced while the
            // row still exists.
            list->addWidget(new OptionRow(o.labelFor(ar), m_p.field.multiple, sel.contains(o.value), [this, o] { toggle(o); },
                                          sub.isEmpty() ? std::nullopt : std::optional(sub), listHost));
        }
        // The end of the list shows one of three things: a running load, a failed one, or the
        // offer to load more.
        if (m_hasMore) {
            if (m_loadingMore) {
                m_extraRow = QStringLiteral("spinner");
                auto* s = new KitSpinner(16, 2, listHost);
                s->setColor(t.scheme.primary);
                list->addWidget(s, 0, Qt::AlignCenter);
            } else if (m_moreError) {
                m_extraRow = QStringLiteral("retry");
                list->addWidget(button(env->tx("Re-try", "إعادة المحاولة"), Glyph::replay, [this] { retryLoadMore(); }), 0,
                                Qt::AlignCenter);
            } else {
                m_extraRow = QStringLiteral("loadMore");
                list->addWidget(button(env->tx("Load more", "تحميل المزيد"), Glyph::chevronDown, [this] { loadMore(); }), 0,
                                Qt::AlignCenter);
            }
        }
        m_scroll->setWidget(listHost);
        m_scroll->verticalScrollBar()->setValue(keepScroll);
        QScrollBar* vbar = m_scroll->verticalScrollBar();
        // Connected after the setValue above, so that call cannot reach onScroll and start a
        // fetch.
        connect(vbar, &QScrollBar::valueChanged, this, [this, vbar](int v) { onScroll(v, vbar->maximum()); });
        l->addWidget(m_scroll);
    } else {
        m_panelState = QStringLiteral("empty");
        auto* none = new QLabel(env->tx("No results", "لا توجد نتائج"), m_panelBody);
        none->setTextFormat(Qt::PlainText);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color:%1;padding:10px;").arg(css(t.scheme.outline)));
        l->addWidget(none);
    }
    // The new content can need a different height from the old one.
    m_panel->reposition();
}

} // namespace tavrin::dynamic_form
