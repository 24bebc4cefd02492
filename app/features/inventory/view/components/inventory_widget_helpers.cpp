/*
 * Gives the feature's screens their shared widget helpers: theme colours for plain Qt widgets, a
 * busy bar, a scrolling list, a label that cuts its text, and language and price texts.
 * followTheme colours a tree once and leaves one shared event filter on each widget it took, which
 * colours it again when it is polished, shown or moved to another parent. The dynamic property
 * "inventoryThemed" marks widgets already taken or to be left alone, so followTheme can be called
 * again after each rebuild.
 */
#include "features/inventory/view/components/inventory_widget_helpers.h"

#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::inventory {

namespace {

// Qt names the nearest class that has Q_OBJECT, so a kit widget without the macro passes as plain.
// The feature's own labels, such as OneLineLabel, count as plain and are themed.
bool plainQt(const QWidget* w) { return !QByteArray(w->metaObject()->className()).startsWith("tavrin::ui::"); }

// Whether a kit component draws this one: the kit keeps its own colours.
bool insideKit(const QWidget* w, const QWidget* root)
{
    // The walk stops below `root`, so a root that is itself a kit widget doesn't shut out its
    // children. For `root` itself it starts above it and runs until the parents end.
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (QByteArray(p->metaObject()->className()).startsWith("tavrin::ui::"))
            return true;
    return false;
}

void applyThemeColors(QWidget* w)
{
    // Stops the function from entering itself again if setting the palette brings an event back to
    // the filter.
    if (w->property("inventoryApplying").toBool())
        return;
    w->setProperty("inventoryApplying", true);
    const ui::Theme& t = ui::themeOf(w);
    QPalette p = w->palette();
    // Without a colour group, setColor covers the active, inactive and disabled states alike.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, t.scheme.onSurface);
    p.setColor(QPalette::Button, t.scheme.surfaceContainerHigh);
    p.setColor(QPalette::Base, t.scheme.surfaceContainer);
    p.setColor(QPalette::Window, t.scheme.surface);
    w->setPalette(p);
    w->setProperty("inventoryApplying", false);
}

class ThemeFollower : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto type = e->type();
        if (type == QEvent::Polish || type == QEvent::Show || type == QEvent::ParentChange)
            if (auto* w = qobject_cast<QWidget*>(o))
                applyThemeColors(w);
        // The filter only watches: the widget must still get its own polish, show and parent
        // events.
        return false;
    }
};

ThemeFollower* follower()
{
    // One filter serves every widget, as it keeps nothing about them; it lives until the program
    // ends.
    static auto* f = new ThemeFollower;
    return f;
}

} // namespace

void followTheme(QWidget* root)
{
    QList<QWidget*> all = root->findChildren<QWidget*>();
    // findChildren leaves out the root itself.
    all.prepend(root);
    for (QWidget* w : all) {
        // This part runs on every call and for kit scroll areas too. QScrollArea::setWidget turns
        // the content's background fill on, so followTheme has to come after it.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            area->setFrameShape(QFrame::NoFrame);
            area->viewport()->setAutoFillBackground(false);
            if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget())
                scroll->widget()->setAutoFillBackground(false);
        }
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w);
        if (!text || !plainQt(w) || insideKit(w, root) || w->property("inventoryThemed").toBool())
            continue;
        w->setProperty("inventoryThemed", true);
        w->installEventFilter(follower());
        applyThemeColors(w);
    }
}

void keepOnDark(QLabel* label, double opacity)
{
    // Call this before followTheme reaches the label: the mark keeps the filter from being
    // installed, but doesn't remove one already there.
    label->setProperty("inventoryThemed", true);
    ui::setLabelColor(label, QColor::fromRgbF(1, 1, 1, float(opacity)));
}

QWidget* busyIndicator(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // A range from 0 to 0 is how QProgressBar is told that the total is unknown, which makes it
    // show motion instead of a share.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* endlessList(const QList<QWidget*>& rows, int spacing, bool more, std::function<void()> nearEnd, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* row : rows)
        column->addWidget(row);
    if (more)
        column->addWidget(busyIndicator(list));
    // Takes up the spare height, so a few rows stay together at the top.
    column->addStretch(1);
    scroll->setWidget(list);
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, scroll, [scroll, nearEnd = std::move(nearEnd)](int value) {
        // With a maximum of 1000 this holds from 800 on, and for each change of the value there,
        // so `nearEnd` must bear being called repeatedly. A list that fits its view doesn't scroll
        // and so doesn't call it.
        if (value >= scroll->verticalScrollBar()->maximum() - 200 && nearEnd)
            nearEnd();
    });
    return scroll;
}

OneLineLabel::OneLineLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A width of 0 lets a layout squeeze the label below its text's width; QLabel's own hint would
// hold the whole line open and nothing would be cut.
QSize OneLineLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QString OneLineLabel::shownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()); }

void OneLineLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Aligned by the layout's direction, not by the text's: a code stands at the start in Arabic too.
    const auto align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&p, contentsRect(), int(align), palette(), isEnabled(), shownText(), foregroundRole());
}

QString languageOf(const QWidget* w)
{
    // A widget without a kit environment reads as English, so ask once it is placed in its screen.
    const auto* env = ui::kitEnv(w);
    return env ? env->languageCode() : QStringLiteral("en");
}

// Two decimals in every case: 12.5 is handed on as "12.50".
QString priceText(double amount) { return ui::sarPriceText(QString::number(amount, 'f', 2)); }

} // namespace tavrin::inventory
