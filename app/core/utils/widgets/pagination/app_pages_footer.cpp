/*
 * Builds the bar under a paged table and keeps it in step with a set of parameters. The
 * constructor creates the lasting widgets once; rebuild() then applies texts, colours, direction
 * and enabled states, and replaces the page chips. It runs after construction, on setParams() and
 * when the widget gets a new parent. Clicks are only passed on to the callbacks in the parameters:
 * the footer never changes its own page number, so the owner answers with setParams().
 */
#include "core/utils/widgets/pagination/app_pages_footer.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/pagination/cursor_page_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace tavrin::ui {

AppPagesFooter::AppPagesFooter(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params))
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(12, 6, 12, 6);
    m_row->setSpacing(2);
    m_range = new QLabel(this);
    m_range->setTextFormat(Qt::PlainText);
    m_back = new KitIconButton(Glyph::chevronLeft, this);
    m_next = new KitIconButton(Glyph::chevronRight, this);
    m_chips = new QWidget(this);
    auto* chipRow = new QHBoxLayout(m_chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(2);
    m_spinner = new KitSpinner(16, 2, this);
    m_row->addWidget(m_range);
    m_row->addStretch(1);
    m_row->addWidget(m_back);
    m_row->addWidget(m_chips);
    m_row->addSpacing(4);
    m_row->addWidget(m_next);
    m_row->addWidget(m_spinner);
    // The handlers read m_params at the time of the click, so setParams() can swap the callbacks
    // without reconnecting.
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_params.onPrev)
            m_params.onPrev();
    });
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (m_params.onNext)
            m_params.onNext();
    });
    rebuild();
}

void AppPagesFooter::setMiddle(QWidget* middle)
{
    // Null is ignored, so a control once set can be replaced but not taken away.
    if (!middle)
        return;
    middle->setParent(this);
    if (m_middle) {
        // replaceWidget() hands back the old layout item, which the caller has to delete; the old
        // control itself is deleted separately.
        delete m_row->replaceWidget(m_middle, middle);
        m_middle->deleteLater();
    } else {
        // Range, gap, the control, gap, the page controls.
        m_row->insertWidget(2, middle);
        // The row is now range, stretch, control, stretch, back. Both stretches have factor 1, so
        // they share the free width equally.
        m_row->insertStretch(3, 1);
    }
    m_middle = middle;
    middle->show();
}

QList<QAbstractButton*> AppPagesFooter::pageChips() const { return m_chips->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly); }

void AppPagesFooter::setParams(Params params)
{
    m_params = std::move(params);
    rebuild();
}

// Asks for the hidden flag, not isVisible(), which would be false for as long as the window itself
// is not shown.
bool AppPagesFooter::spinnerShown() const { return !m_spinner->isHidden(); }

QString AppPagesFooter::rangeText(int startIndex, int shownCount, std::optional<int> total, bool english)
{
    // Turns a zero-based start into one-based bounds: start 15 with 15 rows shown gives 16 to 30.
    // With no rows the lower bound is 0, so an empty first page reads 0 to 0.
    const int from = shownCount == 0 ? 0 : startIndex + 1;
    const int to = startIndex + shownCount;
    if (!total)
        return QStringLiteral("%1 – %2").arg(from).arg(to);
    if (english)
        return QStringLiteral("Showing %1 to %2 of %3 results").arg(from).arg(to).arg(*total);
    return QStringLiteral("عرض %1 إلى %2 من %3 نتيجة").arg(from).arg(to).arg(*total);
}

void AppPagesFooter::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // rebuild() looks the environment up from this widget, so it is repeated once the widget has a
    // new parent.
    if (e->type() == QEvent::ParentChange)
        rebuild();
}

void AppPagesFooter::rebuild()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const bool rtl = env->isAr();
    setLayoutDirection(env->direction());
    // The range text is read, not decoration: the secondary text colour at full strength.
    m_range->setFont(textFont(TextRole::bodySmall, rtl));
    m_range->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.onSurfaceVariant)));
    // An unknown total does not compare equal to 0, so the empty text needs a total that is known
    // to be zero.
    const bool empty = m_params.total == 0 && !m_params.emptyText.isEmpty();
    m_range->setText(empty ? m_params.emptyText : rangeText(m_params.startIndex, m_params.shownCount, m_params.total, env->isEnglish()));

    KitIconButton::Look look;
    look.size = 32;
    look.iconSize = 18;
    look.icon = withOpacity(t.scheme.onSurfaceVariant, 0.7);
    look.hoverFill = withOpacity(t.scheme.primary, 0.06);
    for (auto* b : {m_back, m_next})
        b->setLook(look);
    // The chevrons chosen in the constructor are placeholders; the reading direction decides the
    // real ones here.
    m_back->setGlyph(startChevron(rtl));
    m_back->setToolTip(env->tx(QStringLiteral("Back"), QStringLiteral("العودة")));
    // Back depends on having a callback, next on there being more to show: on page 3 of 3 next is
    // disabled unless hasMore says that further rows exist.
    m_back->setEnabled(bool(m_params.onPrev));
    m_back->setVisible(m_params.showBack);
    m_next->setGlyph(endChevron(rtl));
    m_next->setToolTip(env->tx(QStringLiteral("Next page"), QStringLiteral("الصفحة التالية")));
    m_next->setEnabled(m_params.page < m_params.pageCount || m_params.hasMore);
    // The spinner takes the place of the next button while a page is loading.
    m_next->setVisible(!m_params.isLoadingMore);
    m_spinner->setVisible(m_params.isLoadingMore);
    static_cast<KitSpinner*>(m_spinner)->setColor(t.scheme.primary);

    auto* chipRow = static_cast<QHBoxLayout*>(m_chips->layout());
    while (QLayoutItem* item = chipRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // An explicit page list wins over the computed window. In either, 0 stands for a gap: 1, 0, 4,
    // 5 gives chip 1, an ellipsis, then chips 4 and 5.
    for (int n : m_params.pages.isEmpty() ? pageWindow(m_params.page, m_params.pageCount) : m_params.pages) {
        if (n == 0) {
            auto* dots = new QLabel(QStringLiteral("…"), m_chips);
            dots->setTextFormat(Qt::PlainText);
            // Copies the range label's look, which therefore has to be set earlier in this method.
            dots->setFont(m_range->font());
            dots->setStyleSheet(m_range->styleSheet());
            chipRow->addWidget(dots);
            continue;
        }
        const bool current = n == m_params.page;
        auto* chip = new KitPillButton(QString::number(n), m_chips);
        chip->setObjectName(QStringLiteral("page-%1").arg(n));
        KitPillButton::Look pl;
        pl.radius = 8;
        pl.borderWidth = 0;
        pl.padX = 6;
        pl.padY = 4;
        pl.height = m_params.chipSide;
        pl.font = textFont(TextRole::bodySmall, rtl);
        pl.font.setWeight(current ? QFont::Bold : QFont::Medium);
        pl.fill = current ? withOpacity(t.scheme.primary, m_params.currentFill) : QColor(Qt::transparent);
        pl.text = current ? t.scheme.primary : withOpacity(t.scheme.onSurface, m_params.otherInk);
        chip->setLook(pl);
        // With the height also at chipSide this makes a short number square, while a longer one
        // can widen its chip.
        chip->setMinimumWidth(m_params.chipSide);
        // The current page's chip gets no handler, and its arrow cursor shows that it is not a
        // link.
        if (!current)
            connect(chip, &QAbstractButton::clicked, this, [this, n] {
                if (m_params.onPage)
                    m_params.onPage(n);
            });
        else
            chip->setCursor(Qt::ArrowCursor);
        chipRow->addWidget(chip);
    }
}

} // namespace tavrin::ui
