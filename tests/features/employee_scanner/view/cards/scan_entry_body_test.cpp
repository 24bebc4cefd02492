// A resolved card's body on its own: which blocks take space, the intent rows' icons and ways
// out, what a tap on a row or an action opens, and the messages when nothing could be opened.
#include "../scanner_view_fixture.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/employee_scanner/view/cards/scan_card_parts.h"
#include "features/employee_scanner/view/cards/scan_entry_body.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::employee_scanner;
using tavrin::testing::ScannerCardsFixture;

namespace {

// Entries go through the same model that parses a server card, so the tests below also depend on
// its JSON keys and on how it treats blocks of an unknown kind.
ScanEntry entryOf(const QJsonObject& json)
{
    return ScanEntryModel::fromMap(json).toEntity();
}

// Type, id and title are fixed, so a test's outcome depends on its blocks and actions alone.
QJsonObject withBlocks(QJsonArray blocks, QJsonArray actions = {})
{
    return QJsonObject{{"type", "loyalty_pass"}, {"id", 1}, {"header", QJsonObject{{"title", "Mona"}}}, {"blocks", blocks}, {"actions", actions}};
}

QJsonObject intentRow(const char* intent, const char* value, std::optional<const char*> uri = std::nullopt)
{
    QJsonObject row{{"intent", intent}, {"label", "Reach"}, {"value", value}};
    // The key is left out when there is no uri, not set to null, so the row then relies on its
    // intent for an address.
    if (uri)
        row.insert(QStringLiteral("uri"), QString::fromUtf8(*uri));
    return row;
}

// The floating messages over the fixture's window: title and icon of each.
QList<std::pair<QString, ui::AppIcon>> flashes(QWidget& window)
{
    // Without an overlay the list stays empty, so a caller that expects one flash fails on the
    // comparison instead of on a null pointer.
    QList<std::pair<QString, ui::AppIcon>> out;
    if (QWidget* overlay = ui::AppFlash::overlay(&window))
        for (auto* m : overlay->findChildren<ui::AppFlashMessage*>())
            out.append({m->title(), m->shownIcon()});
    return out;
}

// The snack bar showing over the window: its message, and whether its icon is `icon`.
std::pair<QString, bool> snack(QWidget& window, ui::AppIcon icon)
{
    // With no bar up the result is an empty message and false, which lets a caller compare it
    // directly with an empty expected text.
    QWidget* bar = ui::SnackBarMessenger::of(&window)->current();
    if (!bar)
        return {};
    QString message;
    bool iconMatches = false;
    const ui::ColorScheme& s = ui::themeOf(&window).scheme;
    // The icon can't be read back from a label, so its pixels are compared with a fresh rendering.
    // Size, colour, stroke argument and the label's own pixel ratio all have to match what the bar
    // draws, otherwise the flag stays false even for the right icon.
    for (QLabel* l : bar->findChildren<QLabel*>()) {
        if (l->objectName() == QLatin1String("snackMessage"))
            message = l->text();
        else if (!l->pixmap().isNull())
            iconMatches = l->pixmap().toImage() == ui::iconPixmap(icon, 20, s.onError, 2, l->devicePixelRatioF()).toImage();
    }
    return {message, iconMatches};
}

} // namespace

// The footer depends on whether there are actions or a time, not on whether a button results. The
// dead action shows the difference: its footer exists with a button count of 0. With no time and
// no actions there is no footer, and a time alone is enough to bring it.
TEST(ScanEntryBody, AFieldsBlockWithNothingTakesNoSpaceAndTheFooterStandsForActionsOrAScanTime)
{
    struct Case {
        const char* what;
        QJsonArray blocks;
        QJsonArray actions;
        std::optional<QString> time;
        int strips, sections;
        bool footer;
        int buttons;
    };
    const QJsonArray openPass{QJsonObject{{"kind", "open_record"}, {"label", "Open pass"}, {"target", "loyalty_pass"}, {"id", 5}}};
    const QJsonObject metric{{"kind", "metric"}, {"title", "Points"}, {"value", "1,240"}};
    const QJsonObject empty{{"kind", "fields"}, {"title", "Nothing"}};
    // A fields block without a single field still makes a section as long as it has an intent row.
    const QJsonObject onlyIntents{{"kind", "fields"}, {"intents", QJsonArray{intentRow("call", "+971500000101")}}};
    const QJsonObject unknown{{"kind", "hologram"}};
    for (const Case& c : {
             Case{"the sheet's empty entry", {}, {}, std::nullopt, 0, 0, false, 0},
             Case{"a feed card's empty entry", {}, {}, QStringLiteral("9:00 AM"), 0, 0, true, 0},
             Case{"an empty fields block", {empty, unknown}, {}, std::nullopt, 0, 0, false, 0},
             Case{"intents only", {metric, onlyIntents}, openPass, std::nullopt, 1, 1, true, 1},
             // An action without id and without address has nothing to open.
             Case{"a dead action", {}, QJsonArray{QJsonObject{{"kind", "open_record"}, {"label", "Open"}}}, std::nullopt, 0, 0, true, 0},
         }) {
        SCOPED_TRACE(c.what);
        ScannerCardsFixture f;
        auto* body = f.add(new ScanEntryBody(f.services, &f.window));
        // The last argument is the id of the feed item the body belongs to; nothing is tapped in
        // this test, so any number serves.
        body->bind(entryOf(withBlocks(c.blocks, c.actions)), c.time, 1);
        f.settle();
        EXPECT_EQ(body->findChildren<ScanMetricStrip*>().size(), c.strips);
        EXPECT_EQ(body->findChildren<ScanFieldsSection*>().size(), c.sections);
        // This has to stop the case on a mismatch, because the footer is dereferenced next.
        ASSERT_EQ(body->footer() != nullptr, c.footer);
        if (c.footer) {
            EXPECT_EQ(body->footer()->buttonCount(), c.buttons);
        }
    }
}

// The icon box follows the intent, while the way out follows the kind of address: map rows get the
// pill, other rows that open something get the link icon. A plain row with a tel: uri therefore
// has a link icon but no box, and a plain row without one has neither and ignores the tap.
TEST(ScanEntryBody, IntentRowsShowTheirIconBoxAndWayOutAndOpenTheirAddress)
{
    struct Case {
        const char* what;
        QJsonObject row;
        std::optional<ui::AppIcon> icon;
        bool maps, link;
        QString opens; // empty: not tappable
    };
    for (const Case& c : {
             Case{"call", intentRow("call", "+971500000101"), ui::AppIcon::phone, false, true, QStringLiteral("tel:+971500000101")},
             Case{"email", intentRow("email", "mona@example.test"), ui::AppIcon::envelope, false, true, QStringLiteral("mailto:mona@example.test")},
             Case{"a street", intentRow("view_map", "12 Palm St"), ui::AppIcon::mapPin, true, false,
                  QStringLiteral("https://maps.example.test?q=12 Palm St")},
             Case{"a map link", intentRow("view_map", "https://maps.example.test/p/1"), ui::AppIcon::mapPin, true, false,
                  QStringLiteral("https://maps.example.test/p/1")},
             Case{"plain, dialling", intentRow("none", "Front desk", "tel:+97140000000"), std::nullopt, false, true,
                  QStringLiteral("tel:+97140000000")},
             Case{"plain", intentRow("none", "Front desk"), std::nullopt, false, false, QString()},
         }) {
        SCOPED_TRACE(c.what);
        ScannerCardsFixture f;
        auto* body = f.add(new ScanEntryBody(f.services, &f.window));
        // A second row with an empty value is added to every case. It must be left out, otherwise
        // the size check below sees two rows.
        body->bind(entryOf(withBlocks({QJsonObject{{"kind", "fields"}, {"intents", QJsonArray{c.row, intentRow("call", "")}}}})), {}, 1);
        f.settle();
        const auto rows = body->findChildren<ScanIntentRowView*>();
        ASSERT_EQ(rows.size(), 1) << "a row with an empty value is shown";
        ScanIntentRowView* row = rows[0];
        ASSERT_EQ(row->iconBox() != nullptr, c.icon.has_value());
        if (c.icon) {
            EXPECT_EQ(row->iconBox()->icon(), *c.icon);
        }
        EXPECT_EQ(row->mapsPill() != nullptr, c.maps);
        EXPECT_EQ(row->linkIcon() != nullptr, c.link);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        f.settle();
        // Both ways of opening are joined, so the test fixes which address is opened and that it
        // is opened once, not which route it takes.
        const QList<QUrl> opened = f.openedOutside + f.openedInApp;
        if (c.opens.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty());
        } else {
            ASSERT_EQ(opened.size(), 1);
            // The decoded form is compared, which is why the expected street has plain spaces.
            EXPECT_EQ(opened[0].toString(QUrl::FullyDecoded), c.opens);
        }
    }
}

// The fallback depends on the scheme. A tel: or mailto: address is put on the clipboard without
// its scheme and reported as copied, in the card's language; a web page can't be dialled or
// written to, so it gives an error flash and leaves the clipboard alone.
TEST(ScanEntryBody, WhatNothingCouldOpenIsSaidInAFlashANumberOrAddressCopied)
{
    struct Case {
        const char* what;
        const char* uri;
        const char* lang;
        QString title;
        ui::AppIcon icon;
        QString copied;
    };
    for (const Case& c : {
             Case{"a number", "tel:+971500000101", "en", QStringLiteral("Copied"), ui::AppIcon::copy, QStringLiteral("+971500000101")},
             Case{"an address", "mailto:mona@example.test", "ar", QStringLiteral("تم النسخ"), ui::AppIcon::copy,
                  QStringLiteral("mona@example.test")},
             Case{"a foreign page", "https://elsewhere.example/x", "en", QStringLiteral("Something went wrong — try again"),
                  ui::AppIcon::linkOff, QString()},
         }) {
        SCOPED_TRACE(c.what);
        ScannerCardsFixture f(QString::fromLatin1(c.lang));
        // Makes the attempt to open outside the app fail, so the tap reaches the fallback; it has
        // to be set before the click.
        f.outsideOpens = false;
        // The clipboard is shared by the whole process, so text from the previous case would
        // otherwise still be there when the foreign page expects it empty.
        QApplication::clipboard()->clear();
        auto* body = f.add(new ScanEntryBody(f.services, &f.window));
        body->bind(entryOf(withBlocks({QJsonObject{{"kind", "fields"}, {"intents", QJsonArray{intentRow("none", "Reach", c.uri)}}}})), {}, 1);
        f.settle();
        auto* row = body->findChild<ScanIntentRowView*>();
        ASSERT_TRUE(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        f.settle();
        // The whole list is compared, so a second flash for the same tap would fail as well.
        EXPECT_EQ(flashes(f.window), (QList<std::pair<QString, ui::AppIcon>>{{c.title, c.icon}}));
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
        EXPECT_EQ(ui::SnackBarMessenger::of(&f.window)->current(), nullptr) << "a snack bar instead of the flash";
    }
}

// A tap asks for a signed address first, even when the action has a page of its own. If that is
// refused, the action's web_url is the fallback, and without one the reason is said in a snack
// bar. The card is resolved again after the signed page, not after the fallback page.
TEST(ScanEntryBody, AnOpenRecordActionShowsItsSignedPageRefreshesItsCardAndSaysWhyWhenRefused)
{
    const auto action = [](std::optional<const char*> webUrl) {
        QJsonObject a{{"kind", "open_record"}, {"label", "Open pass"}, {"target", "loyalty_pass"}, {"id", 5}};
        if (webUrl)
            a.insert(QStringLiteral("web_url"), QString::fromUtf8(*webUrl));
        return QJsonArray{a};
    };
    struct Case {
        const char* what;
        std::optional<Failure> refusal;
        std::optional<const char*> webUrl;
        QString inApp;      // the page shown, empty for none
        int resolvedAgain;  // the card asked for again once its page closed
        QString snack;      // the message said, empty for none
    };
    const Failure gone = Failure::ofRemoteCall(RestClientException::customBackend({QStringLiteral("No"), {}}, 404, {}));
    // This failure carries 404 just like the one above, yet a different message is expected, so
    // the kind of failure must decide the text and not the number.
    const Failure offline = Failure::ofRemoteCall(RestClientException::connection({QStringLiteral("x"), {}}, 404, {}));
    for (const Case& c : {
             Case{"signed", std::nullopt, std::nullopt, QStringLiteral("https://t1.stores.test/records/loyalty_pass/5?signature=s"), 1, {}},
             Case{"refused, its own page", gone, "https://t1.stores.test/p/5", QStringLiteral("https://t1.stores.test/p/5"), 0, {}},
             Case{"refused", gone, std::nullopt, {}, 0, QStringLiteral("Record not found")},
             Case{"no answer", offline, std::nullopt, {}, 0, QStringLiteral("No connection — check your network and rescan")},
         }) {
        SCOPED_TRACE(c.what);
        ScannerCardsFixture f;
        f.actionUrl->refusal = c.refusal;
        // A real scan puts an item in the feed, because the refresh after the page closes finds
        // its card by item id; a made-up id would have nothing to resolve.
        f.scan(QStringLiteral("PASS-1"));
        // The first resolve is counted here so that the later total, 1 plus the expected
        // refreshes, gives 2 for the signed case and 1 for the others.
        ASSERT_EQ(f.resolve->calls, 1);
        const auto& item = std::get<ScanFeedSuccess>(f.bloc->state().feed.front());
        auto* body = f.add(new ScanEntryBody(f.services, &f.window));
        // The body shows the test's own action but carries the scanned item's id, which ties the
        // tap to that feed entry.
        body->bind(entryOf(withBlocks({}, action(c.webUrl))), {}, item.id);
        f.settle();
        auto* button = body->findChild<ScanActionButton*>();
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        f.settle();
        // One tap makes one request in all four cases, so a refusal isn't retried behind the
        // user's back.
        EXPECT_EQ(f.actionUrl->asked.size(), 1);
        EXPECT_EQ(f.openedInApp.isEmpty() ? QString() : f.openedInApp[0].toString(), c.inApp);
        EXPECT_EQ(f.resolve->calls, 1 + c.resolvedAgain);
        const auto [message, linkOff] = snack(f.window, ui::AppIcon::linkOff);
        EXPECT_EQ(message, c.snack);
        if (!c.snack.isEmpty()) {
            EXPECT_TRUE(linkOff) << "the refusal's snack bar has another icon";
        }
        // The button must leave its busy state after a refusal too, or the user couldn't tap it
        // again.
        EXPECT_FALSE(button->isBusy());
    }
}
