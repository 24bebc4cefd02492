#include "features/notifications/view/modals/selection_response_modal.h"
#include "../list/notification_list_view_fixture.h"

#include "core/utils/widgets/buttons/app_tone_button.h"

#include <QCheckBox>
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
    QComboBox* first = w.content->dropDowns()[0];
    ASSERT_EQ(first->count(), 3);
    EXPECT_EQ(first->itemText(0), "1");
    EXPECT_EQ(first->currentText(), "3");
    first->setCurrentIndex(1);
    w.content->rowChecks()[1]->setChecked(false);
    EXPECT_FALSE(w.content->selectAll()->isChecked());

    w.repository->holdAnswers = true;
    w.content->confirmButton()->click();
    settle();
    w.content->confirmButton()->click(); // ignored while the answer runs
    settle();
    ASSERT_EQ(w.repository->answers.size(), 1u);
    w.repository->releaseAnswer();
    EXPECT_EQ(w.repository->answers[0].url, "/api/answers/selection");
    EXPECT_EQ(w.repository->answers[0].body.value("response").toArray(),
              (QJsonArray{QJsonObject{{"item", "Tea"}, {"qty", 2}}, QJsonObject{{"item", "Milk"}, {"qty", 0}}}));
}

TEST(SelectionResponse, AFailedAnswerIsShownAndTheChoicesStay)
{
    SelectionWorld w;
    w.repository->answerResults.push_back(fail(Failure::serverError()));
    w.content->rowChecks()[0]->setChecked(false);
    w.content->confirmButton()->click();
    settle();
    EXPECT_FALSE(w.content->status()->isHidden());
    EXPECT_FALSE(w.content->status()->text().isEmpty());
    EXPECT_FALSE(w.content->rowChecks()[0]->isChecked());
    w.content->confirmButton()->click();
    settle();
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
    EXPECT_TRUE(content->confirmButton()->isHidden());
}

} // namespace
} // namespace tavrin::notifications
