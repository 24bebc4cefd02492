// Pictures of the landing's attention panel in English and Arabic, light and dark, compact and
// wide: tasks only, orders only, both, and orders with more than the strip holds ("View All").
#include "features/landing/view/attention_panel.h"
#include "support/artifact_writer.h"
#include "support/look_window.h"
#include "support/wait.h"
#include "core/utils/extensions/context_extension.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::landing;
using namespace tavrin::testing;

namespace {

// Status and chip colours are read from the scheme during the call, so the window must be dressed
// for its look before the cards are made.
QList<AttentionCard> taskCards(bool ar, const ui::ColorScheme& s)
{
    QList<AttentionCard> out;
    const char* names[][2] = {{"Restock the dairy shelf", "إعادة تعبئة رف الألبان"}, {"Count the cash drawer", "عد درج النقد"}};
    for (const auto& n : names) {
        AttentionCard c;
        // The Arabic name is stored as UTF-8 bytes, and reading it as Latin-1 would split every
        // letter into two wrong characters. The English names are plain ASCII, where Latin-1 gives
        // the same text.
        c.title = ar ? QString::fromUtf8(n[1]) : QString::fromLatin1(n[0]);
        c.subtitle = ar ? QStringLiteral("مارس 18، 2026") : QStringLiteral("Mar 18, 2026");
        c.status = ar ? QStringLiteral("قيد التنفيذ") : QStringLiteral("In Progress");
        c.statusColor = s.primary;
        c.chips = {{ar ? QStringLiteral("صيانة") : QStringLiteral("Maintenance"), s.onSurface},
                   {ar ? QStringLiteral("عالية") : QStringLiteral("High"), s.error}};
        c.actionLabel = ar ? QStringLiteral("عرض التفاصيل") : QStringLiteral("View Details");
        out << c;
    }
    return out;
}

QList<AttentionCard> orderCards(bool ar, int n, const ui::ColorScheme& s)
{
    QList<AttentionCard> out;
    for (int i = 0; i < n; ++i) {
        AttentionCard c;
        // Numbering starts at 1001, so three orders read #WEB-1001, #WEB-1002 and #WEB-1003.
        c.title = (ar ? QStringLiteral("طلب") : QStringLiteral("Order")) + QStringLiteral(" #WEB-%1").arg(1001 + i);
        c.subtitle = ar ? QStringLiteral("مارس 18، 9:05 م") : QStringLiteral("Mar 18, 9:05 PM");
        c.status = ar ? QStringLiteral("في الطريق") : QStringLiteral("On The Way");
        c.statusColor = s.tertiary;
        // The first card speaks of sub orders and the later ones of order items, so a picture
        // needs two orders or more to show both wordings.
        c.chips = {{i == 0 ? (ar ? QStringLiteral("2 الطلبات الفرعية") : QStringLiteral("2 Sub Orders"))
                           : (ar ? QStringLiteral("3 عناصر الطلب") : QStringLiteral("3 Order Items")),
                    s.onSurfaceVariant},
                   {ar ? QStringLiteral("العليا الرئيسي") : QStringLiteral("Olaya Main Street"), s.primary}};
        c.actionLabel = ar ? QStringLiteral("عرض التفاصيل") : QStringLiteral("View Details");
        out << c;
    }
    return out;
}

// The callbacks hold their own copies of the cards and the flag, because the caller's values are
// gone by the time the panel asks. Nothing is assigned for refreshing, watching or "View All", so
// the feed stays as it was built.
AttentionFeed feed(const QString& title, ui::AppIcon icon, QList<AttentionCard> cards, bool more)
{
    AttentionFeed f;
    f.icon = icon;
    f.title = title;
    f.cards = [cards] { return cards; };
    f.loading = [] { return false; };
    f.hasMore = [more] { return more; };
    return f;
}

void picture(const char* screen, bool tasks, int orders, bool more)
{
    ArtifactWriter writer(QString::fromLatin1(screen));
    for (const Look& look : looks(600, 1280)) {
        const bool ar = QString::fromLatin1(look.lang) == QLatin1String("ar");
        // The environment is declared before the window and so is destroyed after it. Both are
        // made anew for each look, which keeps one look's theme and language out of the next.
        ui::KitEnvironment env;
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        // This has to come before the feeds, since the cards take their colours from this window's
        // scheme.
        dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(16, 16, 16, 16);
        QList<AttentionFeed> feeds;
        if (tasks)
            feeds << feed(ar ? QStringLiteral("مهامي") : QStringLiteral("My Tasks"), ui::AppIcon::checkCircle, taskCards(ar, ui::Ctx::colorScheme(&window)), false);
        // A count of zero leaves the orders feed out altogether instead of adding an empty one.
        // The "more" flag reaches the orders alone; tasks are given false.
        if (orders > 0)
            feeds << feed(ar ? QStringLiteral("الطلبات") : QStringLiteral("Orders"), ui::AppIcon::cardsGrid, orderCards(ar, orders, ui::Ctx::colorScheme(&window)), more);
        column->addWidget(new AttentionPanel(feeds, &window));
        settle();
        writer.capture(window, look);
    }
}

} // namespace

TEST(AttentionPanelArtifacts, TasksOrdersBothAndViewAll)
{
    picture("palette_attention_tasks", true, 0, false);
    picture("palette_attention_orders", false, 3, false);
    picture("palette_attention_both", true, 2, false);
    // The flag is handed over separately from the count: five cards alone would not ask for "View
    // All".
    picture("palette_attention_view_all", false, 5, true);
}
