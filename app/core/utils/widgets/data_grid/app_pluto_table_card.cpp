/*
 * Builds a rounded card with a search toolbar, a data grid and a footer, and also holds a widget
 * that lays out equal tiles in columns. Parameters enter through the constructor or rebuild(), and
 * both end in buildBody(), which picks a placeholder, a new grid or an update of the current one.
 * A new grid is bound one event-loop turn later by onStateManager(), and until then the column
 * menu has nothing to act on. The set of hidden fields belongs to the card, so the choices carry
 * over when a grid is replaced.
 */
#include "core/utils/widgets/data_grid/app_pluto_table_card.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <cmath>

namespace tavrin::ui {

namespace {

class Hairline : public QWidget {
public:
    // A plain QWidget has no size hint, so the fixed height is what reserves the line's row in a
    // layout.
    explicit Hairline(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRectF(0, 0, width(), 0.6), withOpacity(kitEnv(this)->theme().scheme.outlineVariant, 0.12));
    }
};

} // namespace

// The order matters at the end: restyle() touches the columns button and the progress bar, and
// buildBody() needs both host widgets with their layouts, so these must exist first.
AppPlutoTableCard::AppPlutoTableCard(Params params, QLineEdit* searchEditor, QWidget* parent)
    : QWidget(parent), m_p(std::move(params))
{
    KitEnvironment* env = kitEnv(parent);
    setAttribute(Qt::WA_StyledBackground, false);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(1, 1, 1, 1);
    col->setSpacing(0);

    auto* toolbar = new QWidget(this);
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(12, 10, 12, 10);
    AppSearchBar::Options so;
    so.semanticLabel = QStringLiteral("Search");
    so.hintText = m_p.searchHint;
    so.debounceMs = 400;
    // The callback is looked up in m_p at the time of typing, so one supplied by rebuild() takes
    // effect without a new search bar. The hint and timers are read here once.
    so.onChanged = [this](const QString& t) {
        if (m_p.onSearchChanged)
            m_p.onSearchChanged(t);
    };
    so.timers = m_p.timers;
    m_search = new AppSearchBar(so, searchEditor, toolbar);
    m_search->setMaximumWidth(520);
    row->addWidget(m_search, 1);
    row->addStretch(0);
    if (m_p.trailing) {
        m_p.trailing->setParent(toolbar);
        row->addWidget(m_p.trailing);
    }
    m_columnsButton = new KitIconButton(Glyph::columns, toolbar);
    m_columnsButton->setObjectName(QStringLiteral("columnsButton"));
    m_columnsButton->setToolTip(env->tx(QStringLiteral("Columns"), QStringLiteral("الأعمدة")));
    m_columnsButton->setEnabled(false);
    connect(m_columnsButton, &QAbstractButton::clicked, this, [this] { openColumnsMenu(); });
    row->addWidget(m_columnsButton);
    col->addWidget(toolbar);
    col->addWidget(new Hairline(this));

    m_bodyHost = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(m_bodyHost);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    col->addWidget(m_bodyHost, 1);
    // The bar is a child of the body host but not in its layout, so it floats over the body. Its
    // geometry must therefore be set by hand, in buildBody() and resizeEvent().
    m_progress = new QProgressBar(m_bodyHost);
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(2);
    m_progress->hide();

    m_footerHost = new QWidget(this);
    auto* footerLayout = new QVBoxLayout(m_footerHost);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->setSpacing(0);
    footerLayout->addWidget(new Hairline(m_footerHost));
    col->addWidget(m_footerHost);
    restyle();
    buildBody();
}

AppPlutoTableCard::~AppPlutoTableCard() = default;

QWidget* AppPlutoTableCard::bodyWidget() const { return m_body; }

void AppPlutoTableCard::rebuild(Params params)
{
    // Saved before m_p is overwritten. Passing the same footer again keeps it; a different one, or
    // null, retires the old widget.
    QWidget* oldFooter = m_p.footer;
    params.trailing = m_p.trailing; // the toolbar keeps the controls it was built with
    m_p = std::move(params);
    if (oldFooter && oldFooter != m_p.footer)
        oldFooter->deleteLater();
    buildBody();
}

// Takes over the widget and schedules the previous body for deletion. Passing the current body
// changes nothing.
void AppPlutoTableCard::setBody(QWidget* w)
{
    if (m_body == w)
        return;
    if (m_body)
        m_body->deleteLater();
    m_body = w;
    if (w) {
        w->setParent(m_bodyHost);
        m_bodyHost->layout()->addWidget(w);
        w->show();
    }
}

void AppPlutoTableCard::buildBody()
{
    auto* footerLayout = static_cast<QVBoxLayout*>(m_footerHost->layout());
    if (m_p.footer && m_p.footer->parentWidget() != m_footerHost) {
        m_p.footer->setParent(m_footerHost);
        footerLayout->addWidget(m_p.footer);
    }
    m_footerHost->setVisible(m_p.footer != nullptr);

    // Placeholders appear only before the first grid. Loading wins over an error, and an error
    // over empty columns; with columns and neither state, first stays null and the grid is built.
    if (!m_hasShownGrid) {
        QWidget* first = nullptr;
        if (m_p.isLoading)
            first = m_p.loadingView ? m_p.loadingView() : new QWidget;
        else if (m_p.errorView)
            first = m_p.errorView;
        else if (m_p.columns.isEmpty())
            first = m_p.emptyView ? m_p.emptyView() : new QWidget;
        if (first) {
            setBody(first);
            m_progress->hide();
            return;
        }
    }
    m_hasShownGrid = true;
    // While loading or in error the grid is fed the last good columns and rows, so a refresh
    // doesn't blank it. Only a pass with neither state updates that copy.
    const bool keepLast = m_p.isLoading || m_p.errorView;
    if (!keepLast) {
        m_lastColumns = m_p.columns;
        m_lastRows = m_p.rows;
    }
    if (m_p.errorView && m_p.errorView != m_body)
        m_p.errorView->deleteLater(); // a later error keeps the last good rows on screen
    const QList<GridColumn>& cols = keepLast ? m_lastColumns : m_p.columns;
    const QList<GridRow>& rows = keepLast ? m_lastRows : m_p.rows;

    // A changed key forces a new grid; otherwise setRows() updates the existing widget, which
    // keeps its view and filter row.
    if (!m_grid || m_boundKey != m_p.gridKey) {
        AppPlutoGrid::Params gp;
        gp.columns = cols;
        gp.rows = rows;
        gp.onRowSelected = m_p.onRowSelected;
        gp.emptyView = m_p.emptyView ? m_p.emptyView() : nullptr;
        gp.timers = m_p.timers;
        auto* grid = new AppPlutoGrid(gp, m_bodyHost);
        m_grid = grid;
        m_boundKey = m_p.gridKey;
        setBody(grid);
        // The grid reports itself loaded once it has been laid out.
        QTimer::singleShot(0, this, [this, grid = QPointer<AppPlutoGrid>(grid)] {
            // The pointer turns null if the grid is destroyed before the timer fires.
            if (grid)
                onStateManager(grid);
        });
    } else {
        m_grid->setRows(cols, rows);
    }
    m_progress->setVisible(m_p.isLoading);
    // A body added later stacks above its older siblings, so the bar has to be raised again.
    m_progress->raise();
    m_progress->setGeometry(0, 0, m_bodyHost->width(), 2);
}

void AppPlutoTableCard::onStateManager(AppPlutoGrid* grid)
{
    // Reapplies the card's hidden fields, as a new grid knows nothing of earlier choices.
    for (const GridColumn& c : grid->columns()) {
        if (c.isInternal())
            continue;
        grid->setColumnHidden(c.field, m_hiddenFields.contains(c.field));
    }
    grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->fitColumns();
    if (m_bound != grid) {
        m_bound = grid;
        m_columnsButton->setEnabled(true);
    }
    if (m_p.onGridReady)
        m_p.onGridReady(grid);
}

QList<AppPlutoTableCard::ColumnEntry> AppPlutoTableCard::columnEntries() const
{
    QList<ColumnEntry> out;
    if (!m_bound)
        return out;
    for (const GridColumn& c : m_bound->columns())
        if (!c.isInternal())
            out.append({c.field, c.title.isEmpty() ? QStringLiteral("(unnamed)") : c.title, !m_bound->isColumnHidden(c.field)});
    return out;
}

void AppPlutoTableCard::toggleColumn(const QString& field)
{
    // Fields with a leading underscore, such as "_id", can't be toggled.
    if (!m_bound || field.startsWith(QLatin1Char('_')))
        return;
    // The set and the grid change together: the set is what the next grid is given, the grid what
    // the user sees now.
    const bool hide = !m_bound->isColumnHidden(field);
    if (hide)
        m_hiddenFields.insert(field);
    else
        m_hiddenFields.remove(field);
    m_bound->setColumnHidden(field, hide);
}

// Returns without waiting for a choice, or null when no grid is bound. The menu deletes itself on
// closing, so a caller must not hold on to the pointer.
QMenu* AppPlutoTableCard::openColumnsMenu()
{
    if (!m_bound)
        return nullptr;
    const Theme& t = kitEnv(this)->theme();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;} QMenu::item{padding:14px 16px;font-size:13px;}"
                                       "QMenu::item:selected{background:%3;}")
                            .arg(css(t.isDark() ? t.scheme.surfaceContainerHigh : QColor(Qt::white)), css(t.scheme.onSurface),
                                 css(withOpacity(t.scheme.primary, 0.08))));
    for (const ColumnEntry& e : columnEntries()) {
        QAction* a = menu->addAction(glyphIcon(e.visible ? Glyph::checkboxOn : Glyph::checkboxOff, 18,
                                               e.visible ? t.scheme.primary : t.scheme.onSurfaceVariant),
                                     e.title);
        a->setData(e.field);
        // The field is copied into the lambda because the entry is gone by the time the action
        // fires.
        connect(a, &QAction::triggered, this, [this, f = e.field] { toggleColumn(f); });
    }
    const QPoint anchor = m_columnsButton->mapToGlobal(QPoint(0, m_columnsButton->height()));
    menu->popup(anchor);
    return menu;
}

// Colours are baked into the button look and style sheet here, so a theme or direction change
// needs another call. paintEvent() reads the theme afresh.
void AppPlutoTableCard::restyle()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    setLayoutDirection(env->direction());
    KitIconButton::Look l;
    l.size = 36;
    l.iconSize = 18;
    l.icon = t.scheme.onSurfaceVariant;
    l.hoverFill = withOpacity(t.scheme.primary, 0.06);
    m_columnsButton->setLook(l);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                             "QProgressBar::chunk{background:%1;}").arg(css(t.scheme.primary)));
}

void AppPlutoTableCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& t = kitEnv(this)->theme();
    p.setPen(QPen(withOpacity(t.scheme.outline, 0.18), 0.6));
    p.setBrush(t.isDark() ? t.scheme.surface : QColor(Qt::white));
    // The inset is half the 0.6 pen width, which keeps the whole stroke inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.3, 0.3, -0.3, -0.3), 12, 12);
}

void AppPlutoTableCard::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    // The mask also cuts child widgets at the corners, which painting a rounded background alone
    // would not do.
    setMask(QRegion(clip.toFillPolygon().toPolygon()));
    m_progress->setGeometry(0, 0, m_bodyHost->width(), 2);
}

AppGrid::AppGrid(Params params, QList<QWidget*> children, QWidget* parent)
    : QWidget(parent), m_p(params), m_children(std::move(children))
{
    // Children become owned by this widget, but m_children keeps raw pointers, so none may be
    // deleted while the grid still lays them out.
    for (QWidget* c : m_children)
        c->setParent(this);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth().
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

int AppGrid::columnsFor(const Params& p, double w)
{
    // Rounds up so no tile exceeds the maximum: width 1000, spacing 10 and extent 300 give 1010 /
    // 310 = 3.26, so 4 columns of 242.5.
    if (p.maxCrossAxisExtent && *p.maxCrossAxisExtent > 0)
        return std::max(1, int(std::ceil((w + p.spacing) / (*p.maxCrossAxisExtent + p.spacing))));
    if (p.crossAxisCount)
        return std::max(1, *p.crossAxisCount);
    // Rounds down so tiles keep the minimum width: the same numbers with a minimum of 300 give 3
    // columns of about 326.7. A width too small for one tile still yields 1 column.
    const int cols = int(std::floor((w + p.spacing) / (p.minItemWidth + p.spacing)));
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
    return std::clamp(cols, 1, std::max(1, p.maxColumns));
}

int AppGrid::heightForWidth(int w) const
{
    const int cols = columnsFor(m_p, w);
    const double tileW = (w - (cols - 1) * m_p.spacing) / cols;
    const double tileH = tileW / m_p.childAspectRatio;
    // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = int((m_children.size() + cols - 1) / cols);
    // With no children there are 0 rows, and the max stops the spacing term from going negative,
    // so the height is 0.
    return int(rows * tileH + std::max(0, rows - 1) * m_p.spacing);
}

QSize AppGrid::sizeHint() const { return {400, heightForWidth(400)}; }

void AppGrid::resizeEvent(QResizeEvent*) { relayout(); }

// Uses the same tile formulas as heightForWidth(); change both together or the tiles won't fit the
// height reported.
void AppGrid::relayout()
{
    const int cols = columns();
    const double tileW = (width() - (cols - 1) * m_p.spacing) / cols;
    const double tileH = tileW / m_p.childAspectRatio;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_children.size(); ++i) {
        const int r = i / cols, c = i % cols;
        double x = c * (tileW + m_p.spacing);
        // Mirrors the column for right-to-left: at width 320 with two tiles of 150 and spacing 20,
        // the first moves from 0 to 170 and the second from 170 to 0.
        if (rtl)
            x = width() - x - tileW;
        m_children[i]->setGeometry(QRect(int(x), int(r * (tileH + m_p.spacing)), int(tileW), int(tileH)));
    }
}

} // namespace tavrin::ui
