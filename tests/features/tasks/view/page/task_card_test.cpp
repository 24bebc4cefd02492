// A task card as the board shows it: the person and initials, the date line with its fallbacks,
// the pills from the choice lists (raw when missing), and the approval waiting on "My Tasks" only.
#include "../task_view_bench.h"

#include "features/tasks/view/common/task_view_parts.h"
#include "features/tasks/view/page/task_card.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

// Both ways of writing pick the same letters and differ only in case: "Omar khan" gives "OK" in
// upper case and "Ok" as written.
TEST(TaskInitials, OneWordGivesItsLetterTwoOrMoreTheFirstAndLastsABlankNameDashes)
{
    const struct {
        // A missing name and a blank one are separate inputs with the same result, two dashes.
        std::optional<QString> name;
        const char* upper;
        const char* asWritten;
    } cases[] = {{QStringLiteral("  sara  "), "S", "s"},
                 {QStringLiteral("sara ali haddad"), "SH", "sh"},
                 {QStringLiteral("Omar khan"), "OK", "Ok"},
                 {QStringLiteral("   "), "--", "--"},
                 {std::nullopt, "--", "--"}};
    for (const auto& c : cases) {
        EXPECT_EQ(initialsOf(c.name, InitialsCase::upper), QString::fromUtf8(c.upper)) << c.name.value_or("none").toStdString();
        EXPECT_EQ(initialsOf(c.name, InitialsCase::asWritten), QString::fromUtf8(c.asWritten))
            << c.name.value_or("none").toStdString();
    }
}

// One card is bound again and again within a test, as a list would reuse it, so anything left over
// from the former task shows up as a failure.
struct CardBench : TaskViewBench {
    TaskCard* card = nullptr;
    QList<qint64> approved;
    CardBench()
    {
        auto* l = new QVBoxLayout(&window);
        window.resize(900, 400);
        // The second handler notes the id of the task it is called with, so a test can see both
        // which task was meant and how often it was called.
        card = new TaskCard({}, [this](const TaskEntity& t) { approved << t.id; }, &window);
        l->addWidget(card);
        // The stretch takes the spare height of the window, so the card is not pulled to fill it.
        l->addStretch(1);
        window.show();
    }
    // Without lists the context's choice lists stay empty, which is how a test gets the raw
    // values. The language is Arabic in either case.
    void show(const TaskEntity& t, bool mine, bool withLists = true)
    {
        TaskCardContext c;
        if (withLists) {
            c.lists.priorities = QJsonArray{QJsonObject{{"en", "high"}, {"ar", "عالية"}}};
            c.lists.statuses = QJsonArray{QJsonObject{{"en", "To Do"}, {"ar", "قيد الانتظار"}}};
            c.lists.types = QJsonArray{QJsonObject{{"en", "General"}, {"ar", "عام"}}};
        }
        c.languageCode = QStringLiteral("ar");
        c.mine = mine;
        // A fixed day, so the fallback to today can be checked on whatever day the tests run.
        c.today = QDate(2026, 12, 29);
        card->bind(t, c, false);
        settle();
    }
};

// The initials follow the person shown, so the fallback moves both: a blank responsible gives
// "Omar" and "O". With nobody at all they are dashes, not the first letter of "Undefined".
TEST(TaskCard, ThePersonIsTheResponsibleElseTheCreatorElseUndefined)
{
    CardBench b;
    const struct {
        std::optional<User> responsible, creator;
        const char* person;
        const char* initials;
    } cases[] = {{User{1, "sara ali"}, User{2, "Omar"}, "sara ali", "SA"},
                 // A user without a name counts as none.
                 {User{1, "  "}, User{2, "Omar"}, "Omar", "O"},
                 {std::nullopt, std::nullopt, "Undefined", "--"}};
    for (const auto& c : cases) {
        TaskEntity t = task(1);
        // Set on the entity after it is built, so an empty value really removes the person,
        // whatever task() filled in.
        t.responsible = c.responsible;
        t.creator = c.creator;
        b.show(t, false);
        EXPECT_EQ(b.card->personText(), QString::fromUtf8(c.person));
        EXPECT_EQ(b.card->initials(), QString::fromUtf8(c.initials));
    }
}

TEST(TaskCard, TheDateLineIsTheDueDateElseTheCreationDayElseToday)
{
    CardBench b;
    b.show(task(1, {{"due_date", "2026-03-05"}}), false);
    // The words in the window's language, the date in the card's.
    EXPECT_TRUE(b.card->dateText().startsWith(QStringLiteral("Due Date "))) << b.card->dateText().toStdString();
    // At 09:00 UTC the day is 1 February from UTC-9 to UTC+14, so a change to local time in that
    // range gives the same date.
    b.show(task(1, {{"created_at", "2026-02-01T09:00:00Z"}}), false);
    EXPECT_EQ(b.card->dateText(), taskDateText(QDate(2026, 2, 1), QStringLiteral("ar")));
    // Neither a due date nor a creation time is given, so the line shows the context's today, 29
    // December 2026.
    b.show(task(1), false);
    EXPECT_EQ(b.card->dateText(), taskDateText(QDate(2026, 12, 29), QStringLiteral("ar")));
}

TEST(TaskCard, PillsReadTheChoiceListsInTheLanguageAndFallBackToTheRawValue)
{
    CardBench b;
    b.show(task(1, {{"priority", "high"}, {"status", "To Do"}, {"type", "General"}}), false);
    // The order is priority, type, status. A raw value is looked up by its "en" text and shown in
    // the card's language.
    EXPECT_EQ(b.card->pillTexts(), (QStringList{"عالية", "عام", "قيد الانتظار"}));
    // The fallback is per pill: "urgent" and "Blocked" are in no list and stay raw, while
    // "General" between them is still translated.
    b.show(task(1, {{"priority", "urgent"}, {"status", "Blocked"}, {"type", "General"}}), false);
    EXPECT_EQ(b.card->pillTexts(), (QStringList{"urgent", "عام", "Blocked"}));
    // With empty lists even a known value such as "high" stays as stored.
    b.show(task(1, {{"priority", "high"}}), false, false);
    EXPECT_EQ(b.card->pillTexts().first(), QStringLiteral("high"));
}

// The shortcut needs three things together: an approval, no decision yet, and the user's own list.
// A rejection is a decision too, so is_approved false removes it just as true does.
TEST(TaskCard, AnUndecidedApprovalOffersItsShortcutOnMyTasksOnly)
{
    CardBench b;
    const struct {
        QJsonObject extra;
        bool mine, offered;
    } cases[] = {{{{"is_approval", true}}, true, true},
                 {{{"is_approval", true}}, false, false},
                 {{{"is_approval", true}, {"is_approved", true}}, true, false},
                 {{{"is_approval", true}, {"is_approved", false}}, true, false},
                 {{}, true, false}};
    for (const auto& c : cases) {
        b.show(task(3, c.extra), c.mine);
        EXPECT_EQ(b.card->offersApproval(), c.offered) << c.mine;
    }
    // The last row bound a plain task, which offers nothing, so the card is given a waiting
    // approval again before the click.
    b.show(task(3, {{"is_approval", true}}), true);
    ASSERT_NE(b.card->approvalButton(), nullptr);
    QTest::mouseClick(b.card->approvalButton(), Qt::LeftButton);
    // The whole list is compared: one click must report task 3 exactly once.
    EXPECT_EQ(b.approved, QList<qint64>{3});
}

} // namespace
