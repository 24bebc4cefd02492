// The feed's three cards on their own, over the scanner's container: what each shows, how a
// success card opens and closes, how a fresh result enters, and what an error card sends.
#include "../scanner_view_fixture.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/cards/scan_entry_body.h"
#include "features/employee_scanner/view/feed/scan_feed_card.h"
#include "features/employee_scanner/view/feed/scan_feed_error_card.h"
#include "features/employee_scanner/view/feed/scan_feed_loading_card.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::employee_scanner;
using tavrin::testing::ScannerCardsFixture;

namespace {

// The same moment serves as scan time and as the feed item's time, so a test sets a card's age by
// moving this one value. Inserting the type replaces the one in the scripted pass and leaves the
// rest of that card unchanged.
ScanFeedSuccess successAt(const QDateTime& at, qint64 id = 7, const QString& type = QStringLiteral("loyalty_pass"))
{
    QJsonObject card = tavrin::testing::ScriptedResolve::pass();
    card.insert(QStringLiteral("type"), type);
    return ScanFeedSuccess{id, {QStringLiteral("PASS-1"), scanning::ScannerSource::keyboardEmulation, at}, at,
                           ScanEntryModel::fromMap(card).toEntity()};
}

} // namespace

TEST(ScanFeedCards, TheLoadingCardSaysTheCodeIsCapturedWithItsValueTimeAndThreePlaceholderLines)
{
    for (const auto& [lang, message, time] :
         {std::tuple{"en", "Code captured — fetching details from the server…", "3:07 PM"},
          std::tuple{"ar", "تم التقاط الرمز — جارٍ جلب التفاصيل من الخادم…", "3:07 م"}}) {
        SCOPED_TRACE(lang);
        ScannerCardsFixture f(QString::fromLatin1(lang));
        auto* card = f.add(new ScanFeedLoadingCard(&f.window));
        const QDateTime at(QDate(2026, 1, 15), QTime(15, 7, 42), Qt::UTC);
        card->bind(ScanFeedLoading{3, {QStringLiteral("PASS-1001"), scanning::ScannerSource::usb, at}, at});
        EXPECT_EQ(card->message()->text(), QString::fromUtf8(message));
        EXPECT_EQ(card->value()->text(), QStringLiteral("PASS-1001"));
        // Checked in the Arabic run too, where the surrounding layout is mirrored but a code must
        // keep its character order.
        EXPECT_EQ(card->value()->layoutDirection(), Qt::LeftToRight) << "a scanned value reads left to right";
        EXPECT_EQ(card->time()->text(), QString::fromUtf8(time));
        // The shares are fractions that differ from line to line, and their order counts in the
        // comparison.
        EXPECT_EQ(card->skeletonShares(), (QList<double>{0.70, 0.45, 0.58}));
    }
}

// Tone, icon and retry go together: the two kinds that can be retried take the error tone and the
// offline icon, the other five the warning tone and the code icon. The retry button exists on
// every card and is merely hidden where it makes no sense, so its style can be read in all cases.
TEST(ScanFeedCards, AnErrorCardTakesItsKindsToneIconAndButtonsAndAlwaysOffersDismiss)
{
    struct Case {
        ScanFailureKind kind;
        bool errorTone;
        ui::AppIcon icon;
        bool retry;
    };
    for (const Case& c : {Case{ScanFailureKind::network, true, ui::AppIcon::wifiOff, true},
                          Case{ScanFailureKind::unknown, true, ui::AppIcon::wifiOff, true},
                          Case{ScanFailureKind::notFound, false, ui::AppIcon::qrCode, false},
                          Case{ScanFailureKind::permission, false, ui::AppIcon::qrCode, false},
                          Case{ScanFailureKind::unrecognized, false, ui::AppIcon::qrCode, false},
                          Case{ScanFailureKind::integrity, false, ui::AppIcon::qrCode, false},
                          Case{ScanFailureKind::unsupportedVersion, false, ui::AppIcon::qrCode, false}}) {
        SCOPED_TRACE(toString(c.kind).toStdString());
        for (const char* lang : {"en", "ar"}) {
            ScannerCardsFixture f(QString::fromLatin1(lang));
            const bool ar = QLatin1String(lang) == QLatin1String("ar");
            auto* card = f.add(new ScanFeedErrorCard(f.services, &f.window));
            const QDateTime at = f.time->now();
            card->bind(ScanFeedError{4, {QStringLiteral("CODE-4"), scanning::ScannerSource::usb, at}, at, c.kind});
            const ui::Theme& t = ui::themeOf(card);
            EXPECT_EQ(card->tone(), c.errorTone ? t.scheme.error : t.appColors().warning);
            EXPECT_EQ(card->iconBox()->icon(), c.icon);
            // The expected texts come from the same helpers the app uses, so this checks that the
            // right kind and language reach the labels, not the wording itself.
            EXPECT_EQ(card->title()->text(), resolveText(failureMessage(c.kind), ar));
            EXPECT_EQ(card->description()->text(), resolveText(failureDescription(c.kind), ar));
            EXPECT_EQ(card->value()->text(), QStringLiteral("CODE-4"));
            EXPECT_EQ(card->time()->text(), scanTimeText(at, ar));
            EXPECT_EQ(card->retryButton()->isVisible(), c.retry);
            ASSERT_TRUE(card->dismissButton()->isVisible());
            EXPECT_EQ(card->dismissButton()->accessibleName(), ar ? QStringLiteral("تجاهل") : QStringLiteral("Dismiss"));
            if (c.retry) {
                EXPECT_EQ(card->retryButton()->accessibleName(), ar ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Re-try"));
            }
            // The outlined "Dismiss": the kit's secondary look in the card's tone.
            EXPECT_TRUE(card->dismissButton()->currentStyle().borderColor.has_value());
            EXPECT_FALSE(card->retryButton()->currentStyle().borderColor.has_value());
        }
    }
}

// The card is bound by hand and isn't rebound when the feed changes, so both buttons have to work
// from the item id it was given. That id must stay valid across the retry: the new result takes
// the old item's place in the feed, which lets Dismiss still find it afterwards.
TEST(ScanFeedCards, AnErrorCardsRetryResolvesItsItemAgainAndDismissTakesItFromTheFeed)
{
    ScannerCardsFixture f;
    f.scan(QStringLiteral("OFFLINE-1"));
    // Guards the front() call below; std::get then throws if the scripted code did not end as an
    // error item.
    ASSERT_EQ(f.bloc->state().feed.size(), 1);
    auto* card = f.add(new ScanFeedErrorCard(f.services, &f.window));
    card->bind(std::get<ScanFeedError>(f.bloc->state().feed.front()));
    ASSERT_EQ(f.resolve->calls, 1);
    QTest::mouseClick(card->retryButton(), Qt::LeftButton);
    f.settle();
    EXPECT_EQ(f.resolve->calls, 2) << "Re-try did not resolve the item again";
    ASSERT_EQ(f.bloc->state().feed.size(), 1);
    EXPECT_EQ(itemId(f.bloc->state().feed.front()), card->itemId()) << "the item lost its place";
    QTest::mouseClick(card->dismissButton(), Qt::LeftButton);
    f.settle();
    EXPECT_TRUE(f.bloc->state().feed.isEmpty()) << "Dismiss left the item";
}

// The entrance is tied to the item shown, not to the call of bind, since a feed may bind the same
// item again whenever it updates. Replaying it then would make an unchanged card jump.
TEST(ScanFeedCards, TheErrorCardEntersEachTimeItShowsAnotherItemItsIconBoxGrowingToSize)
{
    ScannerCardsFixture f;
    auto* card = f.add(new ScanFeedErrorCard(f.services, &f.window));
    const QDateTime at = f.time->now();
    const ScanFeedError first{1, {QStringLiteral("A"), scanning::ScannerSource::usb, at}, at, ScanFailureKind::notFound};
    card->bind(first);
    EXPECT_EQ(card->entrance()->plays(), 1);
    // Read straight after bind, before the clock moves, so the box must already have its small
    // starting size and not flash at full size first.
    EXPECT_LT(card->iconBox()->scale(), 0.75);
    f.advance(ScanEntrance::kMs);
    EXPECT_DOUBLE_EQ(card->iconBox()->scale(), 1.0);
    // A graphics effect left in place would keep the card rendering through an offscreen pixmap,
    // so it has to be gone once the entrance ends.
    EXPECT_EQ(card->graphicsEffect(), nullptr) << "the entrance left its effect on the card";
    card->bind(first);
    EXPECT_EQ(card->entrance()->plays(), 1) << "the same item entered again";
    card->bind(ScanFeedError{2, {QStringLiteral("B"), scanning::ScannerSource::usb, at}, at, ScanFailureKind::network});
    EXPECT_EQ(card->entrance()->plays(), 2);
}

// The card doesn't hold its open state. A tap merely runs the callback, and the owner answers by
// binding again with the new flag, as the lambda here does; the second bind of the same item is
// what starts the animation.
TEST(ScanFeedCards, ASuccessCardsHeaderTogglesItsBodyAndItsChevronTurnsHalfARoundOver200Ms)
{
    ScannerCardsFixture f;
    auto* card = f.add(new ScanFeedCard(f.services, &f.window));
    const ScanFeedSuccess item = successAt(f.time->now());
    int taps = 0;
    bool open = false;
    const auto bind = [&] { card->bind(item, open, [&] { ++taps; }); };
    bind();
    EXPECT_FALSE(card->bodyBox()->isVisible()) << "a closed card shows its body";
    EXPECT_EQ(card->chevron()->turn(), 0);
    QTest::mouseClick(card->header(), Qt::LeftButton, {}, card->header()->rect().center());
    EXPECT_EQ(taps, 1) << "the header is not tappable";
    open = true;
    bind();
    // Halfway through the turn the test asks for a value strictly between the ends, which proves
    // movement without fixing the easing curve.
    f.advance(ScanFeedCard::kTurnMs / 2);
    EXPECT_GT(card->chevron()->turn(), 0.1);
    EXPECT_LT(card->chevron()->turn(), 0.9);
    // This second step covers the rest of the turn and the whole height animation, so both must
    // have reached exactly 1.
    f.advance(ScanFeedCard::kHeightMs);
    EXPECT_DOUBLE_EQ(card->chevron()->turn(), 1.0);
    ASSERT_TRUE(card->bodyBox()->isVisible());
    EXPECT_DOUBLE_EQ(card->bodyBox()->reveal(), 1.0);
    // The open body carries the scan time in the language's hour and minute.
    ASSERT_TRUE(card->body()->footer());
    // The item took its time from the fixture's clock before the test advanced it, so the text
    // stays at the starting hour however far the animations run.
    EXPECT_EQ(card->body()->footer()->findChild<QLabel*>(QStringLiteral("scanTime"))->text(), QStringLiteral("9:00 AM"));
    EXPECT_EQ(card->body()->footer()->buttonCount(), 1);
    open = false;
    bind();
    // After closing, the body must be hidden outright and not just shrunk, so that it takes no
    // part in layout or input.
    f.advance(ScanFeedCard::kHeightMs);
    EXPECT_EQ(card->chevron()->turn(), 0);
    EXPECT_FALSE(card->bodyBox()->isVisible());
}

// The age limit is strict: 1599 ms still counts as fresh and 1600 does not. Reduced motion stops
// the slide but not the highlight, so such a card counts one play without its entrance running,
// while the highlight fades as usual.
TEST(ScanFeedCards, AResultUnderOnePointSixSecondsOldEntersAndFadesItsHighlightOverOnePointSixSecondsWhateverTheMotion)
{
    struct Case {
        const char* what;
        qint64 ageMs;
        bool reduceMotion;
        bool fresh;
    };
    for (const Case& c : {Case{"new", 0, false, true}, Case{"just under", 1599, false, true}, Case{"old", 1600, false, false},
                          Case{"new, reduced motion", 0, true, true}}) {
        SCOPED_TRACE(c.what);
        ScannerCardsFixture f;
        // Set before the card is bound, because bind is where the entrance starts.
        f.env.setReduceMotion(c.reduceMotion);
        auto* card = f.add(new ScanFeedCard(f.services, &f.window));
        // The scan time is moved back instead of the clock forward, so a card can be old at its
        // very first bind.
        card->bind(successAt(f.time->now().addMSecs(-c.ageMs)), false, {});
        EXPECT_EQ(card->fresh(), c.fresh);
        EXPECT_EQ(card->entrance()->plays(), c.fresh ? 1 : 0);
        EXPECT_EQ(card->entrance()->running(), c.fresh && !c.reduceMotion) << "reduced motion still slides";
        EXPECT_DOUBLE_EQ(card->highlight(), c.fresh ? 1.0 : 0.0);
        f.advance(800);
        if (c.fresh) {
            // After 800 of 1600 ms half is left. The card that was already 1599 ms old expects the
            // same, so the fade runs its full length from the bind and isn't shortened by the
            // result's age.
            EXPECT_NEAR(card->highlight(), 0.5, 0.02) << "the highlight does not fade linearly over 1.6 s";
        }
        f.advance(800);
        EXPECT_EQ(card->highlight(), 0);
        EXPECT_EQ(card->graphicsEffect(), nullptr);
    }
}

// One card is reused for all cases, so a bind must also replace the colours left by the one
// before. A server colour that can't be read counts as none: teal is a name and not hex digits, so
// the request falls back to its type's tint.
TEST(ScanFeedCards, BadgesTakeTheServersColoursElseTheCardsTypeTintElseTheOutline)
{
    ScannerCardsFixture f;
    auto* card = f.add(new ScanFeedCard(f.services, &f.window));
    const ui::Theme& t = ui::themeOf(card);
    const bool dark = t.scheme.isDark();
    struct Case {
        const char* what;
        QString type;
        QJsonValue badgeColor;
        QColor badge;
    };
    // The expected colours go through the same tinting as the card's, in the theme's own look, so
    // the test holds for a dark or a light scheme.
    const QColor gold = tintedBadgeColors(QColor(0xB8, 0x86, 0x0B), dark).foreground;
    qint64 id = 0;
    for (const Case& c : {Case{"server colour", QStringLiteral("loyalty_pass"), QStringLiteral("#B8860B"), gold},
                          Case{"a pass's tint", QStringLiteral("loyalty_pass"), QJsonValue(),
                               tintedBadgeColors(t.appColors().success, dark).foreground},
                          Case{"a request's tint", QStringLiteral("request"), QStringLiteral("teal"),
                               tintedBadgeColors(t.scheme.primary, dark).foreground}}) {
        SCOPED_TRACE(c.what);
        QJsonObject badge{{"label", "Gold"}};
        // A null value stands for a badge without a colour, so the key is left out of the JSON
        // altogether.
        if (!c.badgeColor.isNull())
            badge.insert(QStringLiteral("color"), c.badgeColor);
        QJsonObject json = tavrin::testing::ScriptedResolve::pass();
        json.insert(QStringLiteral("type"), c.type);
        json.insert(QStringLiteral("header"), QJsonObject{{"title", "Mona"}, {"badge", badge}, {"status", QJsonObject{{"label", "Active"}}}});
        const QDateTime at = f.time->now();
        // The id goes up for every case, so the card sees a new item and not an update of the last
        // one.
        card->bind(ScanFeedSuccess{++id, {QStringLiteral("P"), scanning::ScannerSource::usb, at}, at, ScanEntryModel::fromMap(json).toEntity()},
                   false, {});
        ASSERT_TRUE(card->badge()->isVisible());
        EXPECT_EQ(card->badge()->text(), QStringLiteral("Gold"));
        EXPECT_EQ(card->badge()->foreground(), c.badge);
        // The status badge has no fallback: without a colour it takes the outline.
        EXPECT_EQ(card->status()->foreground(), t.scheme.outline);
    }
}
