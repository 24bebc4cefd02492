/*
 * Builds a fixed-height bar from two rows that occupy the same rectangle: a normal row with
 * leading widget, title and actions, and a search row that exists when an onSearch callback is
 * given. The constructor builds the rows once and reads control texts and colours from the
 * environment there. openSearch() and closeSearch() swap which row is visible, and m_searching
 * records the choice. The rows sit in no layout of the bar, so resizeEvent() has to place them.
 */
#include "core/utils/widgets/app_bar/compact_app_bar.h"

#include "core/utils/widgets/app_bar/app_bar_parts.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace tavrin::ui {

CompactAppBar::CompactAppBar(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    // The environment is found through the parent and then set on the bar, because painting and
    // the search fades later ask for it with kitEnv(this).
    KitEnvironment* env = kitEnv(parent);
    setKitEnv(this, env);
    const Theme& t = env->theme();
    const bool rtl = env->isAr();
    setLayoutDirection(env->direction());
    setFixedHeight(preferredHeight());
    if (m_p.compactBackground) {
        // Reparenting makes the bar the owner of the background. It is lowered behind the rows,
        // and resizeEvent() stretches it over the whole bar.
        m_p.compactBackground->setParent(this);
        m_p.compactBackground->lower();
    }

    KitIconButton::Look tool;
    tool.size = 36;
    tool.iconSize = 23;
    tool.icon = t.scheme.outline;
    tool.hoverFill = withOpacity(t.scheme.primary, 0.06);

    m_normalRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_normalRow);
    row->setContentsMargins(0, 0, 0, 0);
    // A caller's leading widget wins over showBack. With neither, leading stays null, which the
    // placement code below and resizeEvent() both check for.
    QWidget* leading = m_p.compactLeading;
    if (leading) {
        leading->setParent(m_normalRow);
    } else if (m_p.showBack) {
        // An explicit backBtn glyph is used as given; only the default chevron turns with the
        // reading direction.
        m_back = new KitIconButton(m_p.backBtn.value_or(rtl ? Glyph::chevronRight : Glyph::chevronLeft), m_normalRow);
        KitIconButton::Look round;
        round.size = 37;
        round.circle = true;
        round.iconSize = 18;
        // surfaceContainerHigh can be an invalid colour in a theme, so the dark look falls back to
        // surface. The hover fill repeats the normal fill, so the disc does not change colour
        // under the pointer.
        round.fill = t.isDark() ? (t.scheme.surfaceContainerHigh.isValid() ? t.scheme.surfaceContainerHigh : t.scheme.surface) : withOpacity(Qt::white, 0.7);
        round.hoverFill = round.fill;
        round.icon = t.scheme.onSurface;
        m_back->setLook(round);
        m_back->setToolTip(env->tx("Back", "العودة"));
        connect(m_back, &QAbstractButton::clicked, this, [this, env] {
            if (m_p.onBack)
                m_p.onBack();
            else
                env->popPage(this);
        });
        leading = m_back;
    }
    QWidget* title = m_p.compactTitleWidget;
    if (!title) {
        auto* l = new QLabel(m_p.title, m_normalRow);
        // Plain text keeps a title containing markup characters from being rendered as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(QStringLiteral("compactTitle"));
        l->setFont(textFont(TextRole::titleLarge, rtl));
        l->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.onSurface)));
        l->setAlignment(m_p.centerTitle ? Qt::AlignCenter : (Qt::AlignLeading | Qt::AlignVCenter));
        title = l;
    } else {
        title->setParent(m_normalRow);
    }
    // The caller's actions come first in this strip, then search, then filter.
    auto* actions = new QWidget(m_normalRow);
    auto* al = new QHBoxLayout(actions);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(4);
    for (QWidget* w : m_p.compactActions) {
        w->setParent(actions);
        al->addWidget(w);
    }
    if (m_p.onSearch) {
        auto* b = new KitIconButton(Glyph::search, actions);
        b->setLook(tool);
        b->setToolTip(env->tx("search", "بحث"));
        connect(b, &QAbstractButton::clicked, this, [this] { openSearch(); });
        m_searchButton = b;
        al->addWidget(b);
    }
    if (m_p.onFilter) {
        auto* b = new KitIconButton(Glyph::slider, actions);
        b->setLook(tool);
        b->setToolTip(env->tx("Filter", "تصفية"));
        connect(b, &QAbstractButton::clicked, this, [this] { m_p.onFilter(); });
        m_filterButton = b;
        al->addWidget(b);
    }
    // In centred mode the leading widget and the actions stay out of the layout and resizeEvent()
    // positions them. Laid out beside the title, a 37 wide leading and an 80 wide action strip
    // would push it off centre.
    if (m_p.centerTitle) {
        // The title centres across the whole row; leading and actions sit on top at the ends.
        row->addWidget(title, 1);
        if (leading) {
            leading->raise();
        }
        actions->raise();
        m_normalRow->setProperty("centered", true);
    } else {
        if (leading) {
            row->addWidget(leading);
            row->addSpacing(12);
        }
        row->addWidget(title, 1);
        row->addWidget(actions);
    }
    // resizeEvent() finds both widgets through these properties. A missing leading is stored as a
    // null QObject pointer and comes back as null from the cast there.
    m_normalRow->setProperty("leading", QVariant::fromValue(static_cast<QObject*>(leading)));
    m_normalRow->setProperty("actions", QVariant::fromValue(static_cast<QObject*>(actions)));

    // Without onSearch the search row, its editor and its close button stay null, so openSearch()
    // and closeSearch() return at once.
    if (m_p.onSearch) {
        m_searchRow = new QWidget(this);
        auto* sr = new QHBoxLayout(m_searchRow);
        sr->setContentsMargins(4, 0, 4, 0);
        sr->setSpacing(6);
        AppSearchBar::Options so;
        const QString hint = m_p.searchHint.value_or(env->tx("search", "بحث"));
        so.semanticLabel = hint;
        so.hintText = hint;
        so.debounceMs = 300;
        // Changed and submitted text go to the same callback, and clearing sends it an empty
        // string, so the owner must read an empty string as the end of the search.
        so.onChanged = m_p.onSearch;
        so.onSubmitted = m_p.onSearch;
        so.onCleared = [this] { m_p.onSearch(QString()); };
        so.height = 42;
        so.borderRadius = 21;
        // The close button in the trailing slot does the clearing, and it leaves the search row as
        // well.
        so.showClearButton = false;
        so.timers = m_p.timers;
        so.fillColor = t.isDark() ? (t.scheme.surfaceContainerHigh.isValid() ? t.scheme.surfaceContainerHigh : t.scheme.surface) : QColor(Qt::white);
        so.focusedBorderColor = withOpacity(t.scheme.primary, 0.45);
        so.borderColor = withOpacity(t.scheme.outlineVariant, 0.25);
        auto* close = new KitIconButton(Glyph::close);
        KitIconButton::Look cl;
        cl.size = 28;
        cl.iconSize = 16;
        cl.icon = t.scheme.onSurfaceVariant;
        close->setLook(cl);
        connect(close, &QAbstractButton::clicked, this, [this] { closeSearch(); });
        m_closeSearch = close;
        so.trailing = {close};
        m_editor = new QLineEdit;
        m_search = new AppSearchBar(so, m_editor, m_searchRow);
        sr->addWidget(m_search, 1);
        if (m_p.onFilter) {
            auto* b = new KitIconButton(Glyph::slider, m_searchRow);
            b->setLook(tool);
            b->setToolTip(env->tx("Filter", "تصفية"));
            connect(b, &QAbstractButton::clicked, this, [this] { m_p.onFilter(); });
            sr->addWidget(b);
        }
        m_searchRow->hide();
        // The trimmed text only decides whether a search is running; the editor gets the text
        // untrimmed. A searchText of two spaces therefore opens the normal row. The rows are
        // swapped here directly, without the fade and the focus change that openSearch() brings.
        if (!m_p.searchText.trimmed().isEmpty()) {
            m_editor->setText(m_p.searchText);
            m_search->reporter().setLastReported(m_p.searchText);
            m_searching = true;
            m_normalRow->hide();
            m_searchRow->show();
        }
    }
}

QWidget* CompactAppBar::currentRow() const { return m_searching ? m_searchRow : m_normalRow; }

void CompactAppBar::openSearch()
{
    if (!m_searchRow)
        return;
    m_searching = true;
    m_normalRow->hide();
    m_searchRow->show();
    fadeIn(m_searchRow, kitEnv(this)->motion(320), true);
    m_editor->setFocus();
}

// The order matters: clearing the editor may queue a delayed report, so cancel() comes after it,
// and the owner is then told directly with one empty string. During that call isSearching() still
// returns true, because m_searching is reset only afterwards.
void CompactAppBar::closeSearch()
{
    if (!m_searchRow)
        return;
    m_editor->clear();
    m_search->reporter().cancel();
    m_search->reporter().setLastReported(QString());
    if (m_p.onSearch)
        m_p.onSearch(QString());
    m_searching = false;
    m_searchRow->hide();
    m_normalRow->show();
    if (m_p.onSearch)
        fadeIn(m_normalRow, kitEnv(this)->motion(320), true);
}

void CompactAppBar::resizeEvent(QResizeEvent*)
{
    if (m_p.compactBackground)
        m_p.compactBackground->setGeometry(rect());
    // The current row is 65 high with 20 at the sides, 20 above and 12 below.
    const QRect rowRect(20, 20, width() - 40, 65);
    // Both rows get the geometry, even the hidden one, so a swap needs no new placement. A 400
    // wide bar gives rows 360 wide starting at x 20.
    m_normalRow->setGeometry(rowRect);
    if (m_searchRow)
        m_searchRow->setGeometry(rowRect);
    // Positions are relative to the row. In a 360 wide row an 80 wide action strip starts at 280,
    // or at 0 in right-to-left, and a 37 high leading widget starts at y 14.
    if (m_normalRow->property("centered").toBool()) {
        auto* leading = qobject_cast<QWidget*>(m_normalRow->property("leading").value<QObject*>());
        auto* actions = qobject_cast<QWidget*>(m_normalRow->property("actions").value<QObject*>());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        if (leading) {
            leading->adjustSize();
            const QSize s = leading->sizeHint();
            leading->setGeometry(rtl ? rowRect.width() - s.width() : 0, (65 - s.height()) / 2, s.width(), s.height());
        }
        if (actions) {
            actions->adjustSize();
            const QSize s = actions->sizeHint();
            actions->setGeometry(rtl ? 0 : rowRect.width() - s.width(), (65 - s.height()) / 2, s.width(), s.height());
        }
    }
}

void CompactAppBar::paintEvent(QPaintEvent*)
{
    // A supplied background widget takes the place of the frosted tint; with neither, the bar
    // paints nothing itself.
    if (m_p.compactBackground || !m_p.frosted)
        return;
    QPainter p(this);
    p.fillRect(rect(), withOpacity(kitEnv(this)->theme().scheme.surface, 0.55));
}

} // namespace tavrin::ui
