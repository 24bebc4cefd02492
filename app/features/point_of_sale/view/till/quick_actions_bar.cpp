/*
 * Builds a scrolling card with a title and a row of navigation buttons, each of which passes its
 * route to the callback given at construction. build() creates the whole content from
 * actionItems() and runs again on a language or locale change, so the captions follow the active
 * language. The card itself, with its shadow and rounded top, is painted by the bar behind these
 * child widgets.
 */
#include "features/point_of_sale/view/till/quick_actions_bar.h"

#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::pos::till {

QuickActionsBar::QuickActionsBar(std::function<void(AppRoute)> go, QWidget* parent) : QWidget(parent), m_go(std::move(go))
{
    setObjectName(QStringLiteral("quickActionsBar"));
    build();
}

// Both language entries hold the text already chosen by ui::tx(), so caption() finds the active
// wording under either key. The lambdas hold a copy of the callback and not the bar, and an empty
// callback makes a tap do nothing.
std::vector<ActionEntity> QuickActionsBar::actionItems() const
{
    const QString orders = ui::tx(this, "Orders", "الطلبات");
    const QString customers = ui::tx(this, "Customers", "العملاء");
    auto go = m_go;
    return {
        ActionEntity{{{"en", orders}, {"ar", orders}}, [go] { if (go) go(AppRoute::posOrderHistory); }},
        ActionEntity{{{"en", customers}, {"ar", customers}}, [go] { if (go) go(AppRoute::customersPage); }},
    };
}

void QuickActionsBar::build()
{
    // The old layout goes first, because a widget that still has one does not accept a second.
    // Deleting the direct children takes their own children along, and m_buttons is cleared
    // because its pointers now lead to deleted buttons.
    delete layout();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    m_buttons.clear();
    const auto& s = ui::Ctx::colorScheme(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(10);
    auto* title = new QLabel(ui::tx(this, "Quick Actions", "وصول سريع"), body);
    title->setTextFormat(Qt::PlainText);
    title->setFont(ui::Ctx::textTheme(this)[ui::TextRole::headlineSmall].font());
    ui::setLabelColor(title, s.onSurface);
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    // A window 800 high gives 0.055 * 800 = 44, and the corner radius below is then 11. A window
    // 600 high gives 33, which is raised to 36.
    const int h = std::max(36, int(std::lround(0.055 * ui::windowHeight(this))));
    const QString lc = lang(this);
    for (const ActionEntity& a : actionItems()) {
        auto* b = new QPushButton(a.caption(lc), body);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(h);
        b->setMinimumWidth(140);
        b->setFont(till::font(this, 14, 600));
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; "
                                        "padding: 0 20px; } QPushButton:pressed { background: %4; }")
                             .arg(s.primary.name(), s.onPrimary.name())
                             .arg(h / 4)
                             .arg(s.primary.darker(115).name()));
        b->setFont(till::font(this, 14, 600));
        connect(b, &QPushButton::clicked, this, [run = a.onTap] { run(); });
        row->addWidget(b);
        m_buttons.push_back(b);
    }
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    // The scroll area takes ownership of body, which was created without a parent.
    scroll->setWidget(body);
    body->setAutoFillBackground(false); // setWidget turns it on
    outer->addWidget(scroll);
}

void QuickActionsBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0, 4, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 14));
    QPainterPath shadow;
    // Shifted up by 2, so a thin strip shows above the card that is painted over it.
    shadow.addRoundedRect(r.translated(0, -2), 18, 18);
    p.drawPath(shadow);
    p.setBrush(ui::Ctx::pageBackground(this));
    QPainterPath card;
    card.addRoundedRect(r.adjusted(0, 0, 0, 18), 18, 18); // rounded top corners only
    p.setClipRect(rect());
    p.drawPath(card);
}

void QuickActionsBar::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::LocaleChange)
        build();
}

} // namespace tavrin::pos::till
