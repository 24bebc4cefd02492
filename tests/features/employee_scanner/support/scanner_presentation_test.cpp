/*
 * Checks the free functions that turn scanner data into what the screen shows: addresses, link
 * targets, colours, texts, button choices and the scan window's geometry. No widget is built here;
 * a test passes plain values in and compares the result, with tables of cases where one function
 * has several branches. The layout tests build on each other's numbers, since the placement of the
 * unavailable-camera message is derived from the rectangle that windowIn returns.
 */
#include "features/employee_scanner/support/scanner_presentation.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::employee_scanner;
using scanning::ScannerSource;

// A row's own uri wins over its intent, so a call row carrying a mailto: address opens the mail
// address. Without a uri the intent picks the scheme, and an intent of none then yields no address
// at all. A map value that is already an https link opens as it stands; other text becomes the q
// parameter on the maps host.
TEST(ScannerPresentation, IntentRowsOpenTheirOwnAddressOrOneBuiltForTheirIntent)
{
    struct Case {
        ScanIntent intent;
        QString value;
        std::optional<QString> uri;
        std::optional<QString> opens;
    };
    const QString maps = QStringLiteral("maps.example.test");
    for (const Case& c : {
             Case{ScanIntent::call, QStringLiteral("+971500000001"), {}, QStringLiteral("tel:+971500000001")},
             Case{ScanIntent::email, QStringLiteral("a@b.test"), {}, QStringLiteral("mailto:a@b.test")},
             Case{ScanIntent::viewMap, QStringLiteral("12 Palm St & 3rd"), {},
                  QStringLiteral("https://maps.example.test?q=12%20Palm%20St%20%26%203rd")},
             Case{ScanIntent::viewMap, QStringLiteral("https://geo.test/p/1"), {}, QStringLiteral("https://geo.test/p/1")},
             Case{ScanIntent::none, QStringLiteral("x"), QStringLiteral("tel:123"), QStringLiteral("tel:123")},
             Case{ScanIntent::call, QStringLiteral("1"), QStringLiteral("mailto:z@y.test"), QStringLiteral("mailto:z@y.test")},
             Case{ScanIntent::none, QStringLiteral("x"), {}, {}},
         }) {
        const ScanIntentRow row{{}, c.value, c.intent, c.uri};
        const auto url = intentAddress(row, maps);
        // Presence is asserted first because the comparison below dereferences both optionals.
        ASSERT_EQ(url.has_value(), c.opens.has_value()) << c.value.toStdString();
        if (url) {
            // The encoded form is compared so that the ampersand in the street must arrive as %26;
            // left bare it would end the q parameter early.
            EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(), c.opens->toStdString());
        }
    }
}

// The scheme is decided before the host: plain http is ignored even on a listed host, while https
// on an unlisted host goes to the system browser.
TEST(ScannerPresentation, LinksOpenInAppOnlyOnTheBackendsHosts)
{
    const QStringList hosts{QStringLiteral("tavrin.test")};
    EXPECT_EQ(linkTarget(QUrl(QStringLiteral("https://acme.tavrin.test/r/1?sig=a")), hosts), LinkTarget::inAppPage);
    // The host ends in the same letters as the listed one but has no dot before them, so a bare
    // suffix comparison would wrongly keep it in the app.
    EXPECT_EQ(linkTarget(QUrl(QStringLiteral("https://eviltavrin.test/x")), hosts), LinkTarget::systemBrowser);
    EXPECT_EQ(linkTarget(QUrl(QStringLiteral("https://maps.example.test?q=1")), hosts), LinkTarget::systemBrowser);
    // QUrl lowercases the scheme while parsing, so the upper-case spelling must land in the same
    // branch as tel.
    EXPECT_EQ(linkTarget(QUrl(QStringLiteral("TEL:123")), hosts), LinkTarget::launcher);
    EXPECT_EQ(linkTarget(QUrl(QStringLiteral("mailto:a@b.test")), hosts), LinkTarget::launcher);
    for (const char* ignored : {"http://acme.tavrin.test/x", "javascript:alert(1)", "file:///etc/passwd", "sms:1"})
        EXPECT_EQ(linkTarget(QUrl(QString::fromLatin1(ignored)), hosts), LinkTarget::ignored) << ignored;
}

// Alpha is accepted in the leading pair and then dropped: 801e88e5 gives the same opaque colour as
// 1e88e5. Surrounding spaces, a #, a 0x and both prefixes together are stripped before the digits
// are counted.
TEST(ScannerPresentation, HexColoursReadSixDigitsWithOrWithoutAlpha)
{
    for (const char* same : {"#1e88e5", " 1E88E5 ", "0x1e88e5", "#ff1e88e5", "#0x1e88e5", "801e88e5"}) {
        const auto c = parseHex(QString::fromLatin1(same));
        ASSERT_TRUE(c) << same;
        EXPECT_EQ(*c, QColor(0x1e, 0x88, 0xe5)) << same;
        EXPECT_EQ(c->alpha(), 255) << same;
    }
    // Neither three-digit shorthand nor colour names count, although QColor itself would take
    // both, so a caller gets an empty result and can fall back.
    for (const char* none : {"#fff", "red", "", "#1e88e", "#gg88e5", "#1e88e5ff00"})
        EXPECT_FALSE(parseHex(QString::fromLatin1(none))) << none;
    EXPECT_FALSE(parseHex(std::nullopt));
}

// The look changes both parts of a badge: a dark one has a stronger background (0.24 against 0.14)
// and a lighter text (0.75 against 0.30). The source blue has a saturation of about 0.79, so the
// expected 0.55 shows that the text colour is adjusted in saturation as well as lightness.
TEST(ScannerPresentation, BadgeTintsFollowTheLook)
{
    const auto dark = scanBadgeColors(QStringLiteral("#1e88e5"), true);
    const auto light = scanBadgeColors(QStringLiteral("#1e88e5"), false);
    ASSERT_TRUE(dark && light);
    EXPECT_NEAR(dark->background.alphaF(), 0.24, 0.01);
    EXPECT_NEAR(light->background.alphaF(), 0.14, 0.01);
    EXPECT_NEAR(dark->foreground.toHsl().lightnessF(), 0.75, 0.01);
    EXPECT_NEAR(light->foreground.toHsl().lightnessF(), 0.30, 0.01);
    EXPECT_NEAR(light->foreground.toHsl().hslSaturationF(), 0.55, 0.01);
    EXPECT_EQ(light->foreground.alpha(), 255);
    EXPECT_FALSE(scanBadgeColors(QStringLiteral("gold"), true));
}

TEST(ScannerPresentation, TheScanWindowIsAClampedSquareAtTheFraction)
{
    // The side is 0.62 of the width, 248 for 400, and the fraction places the centre: 0.5 of 800
    // is 400, so the square runs from 276 to 524.
    EXPECT_EQ(ScannerLayout::windowIn({400, 800}, 0.5), QRectF(QPointF(76, 276), QPointF(324, 524)));
    // At 1000 wide the same share would be 620, but the upper clamp holds the side at 250.
    EXPECT_EQ(ScannerLayout::windowIn({1000, 1000}, 0.43).width(), 250);
    EXPECT_DOUBLE_EQ(ScannerLayout::windowIn({400, 800}, 0.43).center().y(), 344);
}

TEST(ScannerPresentation, OnlyNetworkAndUnknownFailuresOfferARetry)
{
    for (auto k : {ScanFailureKind::unrecognized, ScanFailureKind::notFound, ScanFailureKind::integrity,
                   ScanFailureKind::permission, ScanFailureKind::unsupportedVersion})
        EXPECT_FALSE(failureRetryable(k)) << toString(k).toStdString();
    EXPECT_TRUE(failureRetryable(ScanFailureKind::network));
    EXPECT_TRUE(failureRetryable(ScanFailureKind::unknown));
    // The integrity failure shares the unknown failure's description yet offers no retry, so the
    // text can't be used to tell whether a retry makes sense.
    EXPECT_EQ(failureDescription(ScanFailureKind::integrity).en, failureDescription(ScanFailureKind::unknown).en);
}

// One state is changed step by step, so the order of the lines matters. The last scan's source
// decides first; before any scan, a known scanner name beats the built-in label, and that beats
// the external one.
TEST(ScannerPresentation, TheDeviceLabelFollowsTheLastScan)
{
    EmployeeScannerState s;
    EXPECT_EQ(hardwareLabel(s).en, QStringLiteral("External scanner"));
    s.hasBuiltInScanner = true;
    EXPECT_EQ(hardwareLabel(s).en, QStringLiteral("Scanner"));
    s.scannerName = QStringLiteral("Zebra DS2208");
    EXPECT_EQ(hardwareLabel(s).en, QStringLiteral("Zebra DS2208"));
    s.lastScan = scanning::ScannerResult{QStringLiteral("x"), ScannerSource::builtIn, {}};
    EXPECT_EQ(hardwareLabel(s).en, QStringLiteral("Scanner"));
    s.lastScan->source = ScannerSource::keyboardEmulation;
    EXPECT_EQ(hardwareLabel(s).en, QStringLiteral("Zebra DS2208"));
    // The built-in flag is still set here, but the last scan came from a keyboard-type scanner, so
    // the nameless label is the external one.
    s.scannerName.reset();
    EXPECT_EQ(hardwareLabel(s).ar, QStringLiteral("ماسح خارجي"));
}

TEST(ScannerPresentation, ActionsNeedALabelAndSomethingToOpen)
{
    const L10nText label{QStringLiteral("Open"), {}};
    // The 3 is the record id, which is enough to open something without an address; with neither
    // id nor address the action is dropped.
    EXPECT_TRUE(isRenderable(ScanOpenRecordAction{label, ScanActionStyle::primary, {}, 3, {}}, false));
    EXPECT_FALSE(isRenderable(ScanOpenRecordAction{{}, ScanActionStyle::primary, {}, 3, {}}, false));
    EXPECT_FALSE(isRenderable(ScanOpenRecordAction{label, ScanActionStyle::primary, {}, {}, {}}, false));
    EXPECT_TRUE(isRenderable(ScanUnknownAction{label, ScanActionStyle::secondary, QStringLiteral("https://x.test")}, false));
    EXPECT_FALSE(isRenderable(ScanUnknownAction{label, ScanActionStyle::secondary, QString()}, false));
    // Arabic falls back to the English label.
    EXPECT_TRUE(isRenderable(ScanOpenRecordAction{label, ScanActionStyle::primary, {}, 3, {}}, true));
}

TEST(ScannerPresentation, OpenSettingsOnlyForADeniedPermissionAndTheScannerOnlyWhenKnown)
{
    using R = CameraRecovery;
    // The lists are compared in order, so the sequence of the buttons is part of what is checked.
    EXPECT_EQ(cameraRecoveries(true, true), (QList<R>{R::openSettings, R::retry, R::useScanner}));
    EXPECT_EQ(cameraRecoveries(true, false), (QList<R>{R::openSettings, R::retry}));
    EXPECT_EQ(cameraRecoveries(false, true), (QList<R>{R::retry, R::useScanner}));
    EXPECT_EQ(cameraRecoveries(false, false), (QList<R>{R::retry}));
}

TEST(ScannerPresentation, TheUnavailableCameraUsesTheWindowsBandOnlyWith132BelowTheWindow)
{
    // 400 wide: a 248 window; at 0.5 of 512 its bottom is at 380, leaving 132; at 0.5 of 510, 131.
    const auto roomy = ScannerLayout::unavailablePlacement({400, 512}, 0.5, true, 60, 40);
    EXPECT_TRUE(roomy.inWindowBand);
    EXPECT_EQ(roomy.message, QRect(20, 132 + (248 - 60) / 2, 360, 60)) << "not centred in the window's band";
    EXPECT_EQ(roomy.actions, QRect(20, 380 + 16, 360, 40));

    const auto tight = ScannerLayout::unavailablePlacement({400, 510}, 0.5, true, 60, 40);
    // Two pixels less height leave 131 below the window, so message, gap and actions are centred
    // as one column of 116: the message starts at 197 and the actions at 273.
    EXPECT_FALSE(tight.inWindowBand);
    const int top = (510 - (60 + 16 + 40)) / 2;
    EXPECT_EQ(tight.message, QRect(20, top, 360, 60));
    EXPECT_EQ(tight.actions, QRect(20, top + 76, 360, 40)) << "the column is not message, 16, actions";

    // The actions elsewhere: the message alone in the middle, whatever the room.
    const auto alone = ScannerLayout::unavailablePlacement({400, 900}, 0.5, false, 60, 40);
    EXPECT_EQ(alone.message, QRect(20, 420, 360, 60));
    EXPECT_TRUE(alone.actions.isNull());
    // A column taller than the area keeps 20 from the top.
    EXPECT_EQ(ScannerLayout::unavailablePlacement({400, 120}, 0.5, true, 80, 40).message.top(), 20);
}

// The last argument is the y where something covers the area, and it takes the place of the area's
// height when the column is centred.
TEST(ScannerPresentation, TheUnavailableCamerasActionsKeepClearOfWhatStandsOverTheArea)
{
    // Room below the window, but a dock from 420 down: the actions would reach it, so both stack above it.
    const auto clear = ScannerLayout::unavailablePlacement({400, 700}, 0.43, true, 60, 40, 420);
    // The window ends at 425 here, so the actions would run from 441 to 481, past the 420 limit.
    EXPECT_FALSE(clear.inWindowBand);
    // QRect's bottom is its last row, one less than top plus height, hence the added 1.
    EXPECT_LE(clear.actions.bottom() + 1, 420);
    EXPECT_EQ(clear.message.top(), (420 - 116) / 2);
    // Actions that end where the dock starts still stand under the window.
    const QRectF window = ScannerLayout::windowIn({400, 700}, 0.5);
    // The 56 is the gap of 16 plus the actions' 40, so they end exactly on the limit, which must
    // still count as clear.
    const int below = int(window.bottom()) + 56;
    EXPECT_TRUE(ScannerLayout::unavailablePlacement({400, 700}, 0.5, true, 60, 40, below).inWindowBand);
}

TEST(ScannerPresentation, ACardsTimeIsTheHourAndMinuteOnTheTwelveHourClockInItsLanguage)
{
    struct Case {
        QTime at;
        const char* en;
        const char* ar;
    };
    // Midnight and noon both read 12, the hour has no leading zero, and seconds are cut off, not
    // rounded: 15:07:42 stays 3:07.
    for (const Case& c : {Case{QTime(0, 5, 59), "12:05 AM", "12:05 ص"}, Case{QTime(9, 0), "9:00 AM", "9:00 ص"},
                          Case{QTime(12, 0), "12:00 PM", "12:00 م"}, Case{QTime(15, 7, 42), "3:07 PM", "3:07 م"},
                          Case{QTime(23, 59), "11:59 PM", "11:59 م"}}) {
        const QDateTime at(QDate(2026, 1, 15), c.at, Qt::UTC);
        EXPECT_EQ(scanTimeText(at, false), QString::fromUtf8(c.en));
        EXPECT_EQ(scanTimeText(at, true), QString::fromUtf8(c.ar));
    }
    // An invalid time gives an empty text, not a placeholder.
    EXPECT_TRUE(scanTimeText(QDateTime(), false).isEmpty());
}
