/*
 * Builds one column of card widgets, from a section header and three section cards to choice cards
 * and a split view with an empty pane, and passes it to writeVisualSheet. Two small helpers carry
 * the work: T picks the English or Arabic text from the panel's direction, and body wraps that
 * text in a label styled by the theme. The finished widget is returned without a parent.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/cards/app_section_header.h"
#include "core/utils/widgets/cards/app_icon_choice_card.h"
#include "core/utils/widgets/cards/desktop_split_view.h"
#include "core/utils/widgets/cards/desktop_empty_pane.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "visual_sheet.h"
#include "app_section_card_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::section_card;

TEST(CardsVisualTest, WritesTheCardSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_cards_split"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        // QStringLiteral needs a literal at compile time, while this helper gets its text as
        // arguments, so it decodes UTF-8 at run time.
        auto T = [ar](const char* en, const char* a) { return ar ? QString::fromUtf8(a) : QString::fromUtf8(en); };
        // Text style and colour are passed as functions of the theme, so no fixed colour is built
        // into the label.
        auto body = [&](const char* en, const char* a) {
            return new ThemedLabel(T(en, a), [](const Theme& t) { return t.style(TextRole::bodyMedium); },
                                   [](const Theme& t) { return t.scheme.onSurface; });
        };
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new AppSectionHeader(T("Recent orders", "الطلبات الأخيرة")));
        // Options not named in the braces keep their defaults.
        col->addWidget(AppSectionCard::titled(T("Payment", "الدفع"), body("Cash 120.00", "نقدي ١٢٠٫٠٠"),
                                              {.count = 3, .bodyPadding = {20, 0, 20, 14}, .tinted = true}));
        col->addWidget(AppSectionCard::iconed(T("Items", "العناصر"), AppIcon::home, {}, {}, 12, true,
                                              [&] {
                                                  // This label carries its own margins, with the same
                                                  // values as the bodyPadding of the card above. The
                                                  // lambda around it is called on the spot so that the
                                                  // label can be adjusted inside the argument list.
                                                  auto* l = body("Two items", "عنصران");
                                                  l->setContentsMargins(20, 0, 20, 14);
                                                  return l;
                                              }()));
        // This card has no title text: a widget set as headerStart takes that place.
        SectionCardOptions plain;
        plain.headerStart = body("Customer", "العميل");
        plain.bodyPadding = {20, 10, 20, 14};
        col->addWidget(new AppSectionCard(body("Sara Ali", "سارة علي"), plain));
        auto* choices = new QWidget;
        auto* cr = new QHBoxLayout(choices);
        // The two cards in this row differ in their flag, true here and false in the next, so both
        // states can be compared side by side.
        cr->addWidget(new AppIconChoiceCard(AppIcon::home, T("Store", "المتجر"), T("Sell at the till", "البيع عند الكاشير"), true, [] {}));
        cr->addWidget(new AppIconChoiceCard(AppIcon::user, T("Driver", "السائق"), T("Deliver orders", "توصيل الطلبات"), false, [] {}));
        col->addWidget(choices);
        col->addWidget(new AppIconChoiceCard(AppIcon::settings, T("Admin", "المسؤول"), T("Device and tenant", "الجهاز والمستأجر"),
                                             false, [] {}, true));
        auto* split = new DesktopSplitView(body("Order list", "قائمة الطلبات"),
                                           new DesktopEmptyPane(T("No order selected", "لم يتم اختيار طلب"),
                                                                T("Pick an order to see it here.", "اختر طلباً لعرضه هنا."),
                                                                AppIcon::image),
                                           {.leftTitle = T("Orders", "الطلبات"), .leftFlex = 2, .rightFlex = 3});
        // Without a minimum the column could squeeze the split view down to what its short texts
        // need; 200 keeps both panes readable.
        split->setMinimumHeight(200);
        col->addWidget(split);
        return w;
    });
}
