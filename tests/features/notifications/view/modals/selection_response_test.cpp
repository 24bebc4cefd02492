/*
 * Checks the form that answers a selection notification: choosing quantities, ticking rows,
 * confirming, and showing the outcome. The form is placed in the window of a list world and sends
 * through that world's operations bloc, so the scripted repository records the body and decides
 * whether the answer succeeds, fails or is held. The tests read the recorded answers and the
 * form's own widgets.
 */
#include "features/notifications/view/modals/selection_response_modal.h"
#include "../list/notification_list_view_fixture.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_tick_box.h"
#include "core/utils/widgets/common/drop_down.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using testing::NotificationListWorld;
using tavrin::testing::settle;
namespace fx = testing;

struct SelectionWorld : NotificationListWorld {
    // The base is built first, so operations and the window's layout already exist here. The form
    // goes into that layout below the list, and the window owns it.
    SelectionWorld()
    {
        selection = std::dynamic_pointer_cast<DynamicSelectionNotificationEntity>(testing::note(fx::selection("5")));
        content = new SelectionResponseContent(selection, operations, &window);
        window.layout()->addWidget(content);
    }
    std::shared_ptr<DynamicSelectionNotificationEntity> selection;
    SelectionResponseContent* content = nullptr;
};

TEST(SelectionResponse, DropDownsOfferOneToTheValueAndConfirmSendsTheTable)
{
    SelectionWorld w;
    ASSERT_EQ(w.content->dropDowns().size(), 2);
    QComboBox* first = w.content->dropDowns()[0]->box();
    // The first row's value is 3, so its choices are 1, 2 and 3, and the highest stands selected.
    ASSERT_EQ(first->count(), 3);
    EXPECT_EQ(first->itemText(0), "1");
    EXPECT_EQ(first->currentText(), "3");
    EXPECT_FALSE(first->isEditable());
    // Qt emits activated() for a user's pick but not for setCurrentIndex(), so the signal has to
    // be sent by hand.
    first->setCurrentIndex(1);
    Q_EMIT first->activated(1); // as a pick from the list reports it
    w.content->rowChecks()[1]->click();
    // One row without its tick is enough to clear the tick of the whole.
    EXPECT_FALSE(w.content->selectAll()->isChecked());

    w.repository->holdAnswers = true;
    w.content->confirmButton()->click();
    settle();
    w.content->confirmButton()->click(); // ignored while the answer runs
    settle();
    ASSERT_EQ(w.repository->answers.size(), 1u);
    w.repository->releaseAnswer();
    EXPECT_EQ(w.repository->answers[0].url, "/api/answers/selection");
    // Index 1 of the choices 1, 2, 3 is 2, hence Tea with 2. The row that lost its tick is not
    // left out: Milk is sent with 0.
    EXPECT_EQ(w.repository->answers[0].body.value("response").toArray(),
              (QJsonArray{QJsonObject{{"item", "Tea"}, {"qty", 2}}, QJsonObject{{"item", "Milk"}, {"qty", 0}}}));
}

TEST(SelectionResponse, AFailedAnswerIsShownAndTheChoicesStay)
{
    SelectionWorld w;
    w.repository->answerResults.push_back(fail(Failure::serverError()));
    w.content->rowChecks()[0]->click();
    w.content->confirmButton()->click();
    settle();
    // isHidden() is asked because this window is never shown, so isVisible() would be false in any
    // case.
    EXPECT_FALSE(w.content->status()->isHidden());
    EXPECT_FALSE(w.content->status()->text().isEmpty());
    EXPECT_FALSE(w.content->confirmButton()->spinnerShown());
    EXPECT_FALSE(w.content->rowChecks()[0]->isChecked());
    w.content->confirmButton()->click();
    settle();
    // The second press is sent as well, so a failure leaves the form ready for another try.
    EXPECT_EQ(w.repository->answers.size(), 2u);
}

TEST(SelectionResponse, AnAnsweredOneShowsItsValuesWithoutChoices)
{
    QJsonObject answered = fx::selection("6");
    answered.insert("metadata", fx::metadata(true));
    NotificationListWorld w;
    auto* content = new SelectionResponseContent(
        std::dynamic_pointer_cast<DynamicSelectionNotificationEntity>(testing::note(answered)), w.operations, &w.window);
    EXPECT_TRUE(content->dropDowns().isEmpty());
    EXPECT_TRUE(content->rowChecks().isEmpty());
    // The button still exists for an answered notification but is not shown.
    EXPECT_FALSE(content->confirmButton()->isVisibleTo(content));
}

TEST(SelectionResponse, TheBandNamesTheItemsAndASuccessShowsItsMessageInTheStatusArea)
{
    for (const char* lang : {"en", "ar"}) {
        NotificationListWorld w(false, lang);
        auto selection = std::dynamic_pointer_cast<DynamicSelectionNotificationEntity>(testing::note(fx::selection("5")));
        auto* content = new SelectionResponseContent(selection, w.operations, &w.window);
        w.window.layout()->addWidget(content);
        w.window.resize(900, 860);
        w.window.show();
        settle();
        const bool ar = std::string(lang) == "ar";
        QStringList bandTexts;
        for (const QLabel* l : content->band()->findChildren<QLabel*>())
            bandTexts << l->text();
        EXPECT_EQ(bandTexts, QStringList{ar ? QStringLiteral("عناصر الطلب") : QStringLiteral("Order Items")});
        // Both heights are shares of the window's 860 pixels with the fraction cut off: 860 *
        // 0.035 is 30.1, so the band is 30 high, and the table is 301.
        EXPECT_EQ(content->band()->height(), int(860 * 0.035));
        EXPECT_EQ(content->table()->height(), int(860 * 0.35));
        EXPECT_TRUE(content->status()->isHidden());

        w.repository->holdAnswers = true;
        content->confirmButton()->click();
        settle();
        EXPECT_TRUE(content->confirmButton()->spinnerShown());
        // No settle() follows, so the message and the end of the spinner are expected as soon as
        // the answer is released.
        w.repository->releaseAnswer();
        // The scripted backend answers "Done" / "تم".
        EXPECT_FALSE(content->status()->isHidden());
        EXPECT_EQ(content->status()->text(), ar ? QStringLiteral("تم") : QStringLiteral("Done"));
        EXPECT_FALSE(content->confirmButton()->spinnerShown());
    }
}

} // namespace
} // namespace tavrin::notifications
