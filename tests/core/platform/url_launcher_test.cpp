/*
 * Checks how a stored phone number is reduced to a dialable one, how the call and chat links are
 * built from it, and which links may be launched. A number that cannot be dialled gives no link at
 * all.
 */
#include "core/platform/url_launcher.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tavrin;

TEST(DialableNumber, OnePlusAndTheDigitsOrNothing)
{
    struct Case {
        const char* stored;
        std::optional<QString> dialled;
    };
    // Separators are dropped, the digits keep their order and a plus is put in front if there is
    // none: "05 12-34" becomes +051234, leading zero included. A second plus, or no digit at all,
    // gives nothing.
    const Case cases[] = {
        {"05 12-34", QStringLiteral("+051234")},
        {"+966 50 123", QStringLiteral("+96650123")},
        {"  +1(555)", QStringLiteral("+1555")},
        {"++966", std::nullopt},
        {"", std::nullopt},
        {"call me", std::nullopt},
        {"+", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(dialableNumber(QString::fromUtf8(c.stored)), c.dialled);
    }
}

TEST(CustomerLinks, TheCallAndTheMessageAreBuiltFromTheDigits)
{
    const auto tel = telephoneLink(QStringLiteral("05 12-34"));
    ASSERT_TRUE(tel);
    EXPECT_EQ(tel->toString(), QStringLiteral("tel:+051234"));
    EXPECT_FALSE(telephoneLink(QStringLiteral("++05")));

    // Holds &, ? and #, which mean something in a URL, and Arabic letters, so it comes back whole
    // only if it was escaped.
    const QString message = QStringLiteral("Hi & welcome? رمز #1");
    const auto chat = messagingLink(QStringLiteral("05 12-34"), message);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->scheme(), QStringLiteral("https"));
    EXPECT_EQ(chat->host(), QStringLiteral("api.whatsapp.com"));
    // The plus survives as a plus, and the message whole, whatever it holds.
    const QUrlQuery q(*chat);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), QStringLiteral("+051234"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), message);
    // An unescaped & would split the message and show up here as a third item.
    EXPECT_EQ(q.queryItems().size(), 2);
    // A bare plus in a query is commonly read as a space, so the sign has to travel as %2B.
    EXPECT_TRUE(chat->toString(QUrl::FullyEncoded).contains(QStringLiteral("phone=%2B051234")));
    EXPECT_FALSE(messagingLink(QStringLiteral("no digits"), message));
}

TEST(CustomerLinks, OnlyCallsAndHttpsAddressesAreLaunchable)
{
    EXPECT_TRUE(isLaunchableLink(QUrl(QStringLiteral("tel:+1555"))));
    EXPECT_TRUE(isLaunchableLink(QUrl(QStringLiteral("https://api.whatsapp.com/send?phone=%2B1"))));
    for (const char* refused : {"http://example.com", "file:///etc/passwd", "whatsapp://send?phone=1", "javascript:alert(1)", "tel:",
                                "https:///nohost"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(isLaunchableLink(QUrl(QString::fromLatin1(refused))));
    }
}
