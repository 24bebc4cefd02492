/*
 * Drives a search field with simulated keys and its clear action, and checks the order of its
 * signals and its text direction. Direction comes from the text when there is some and from the
 * active language when there is none. The last test measures the placeholder cards after layout.
 */
#include "core/common/search_field.h"
#include "core/l10n/localization.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(SearchField, TextDirection)
{
    // One Arabic letter is enough for right-to-left, even after Latin text. The flag decides for
    // the empty string but is overruled by "Latte 2".
    EXPECT_EQ(searchTextDirection(QStringLiteral("abc ب 12"), false), Qt::RightToLeft);
    EXPECT_EQ(searchTextDirection("Latte 2", true), Qt::LeftToRight);
    EXPECT_EQ(searchTextDirection("", true), Qt::RightToLeft);
    EXPECT_EQ(searchTextDirection("", false), Qt::LeftToRight);
    // U+06FF is the last code point of the Arabic block and U+0700 the first one after it, so
    // these two lines pin the upper bound.
    EXPECT_EQ(searchTextDirection(QStringLiteral("\u06FF"), false), Qt::RightToLeft);
    EXPECT_EQ(searchTextDirection(QStringLiteral("\u0700"), false), Qt::LeftToRight);
}

namespace {
// The log lives on the heap and its address is kept as a number in a dynamic property, where logOf
// finds it again. It is freed when the field is destroyed, so a reference from logOf must not
// outlive the field.
QStringList record(SearchField& f)
{
    auto* log = new QStringList;
    QObject::connect(&f, &SearchField::changed, [log](const QString& t) { *log << "changed:" + t; });
    QObject::connect(&f, &SearchField::submitted, [log](const QString& t) { *log << "submitted:" + t; });
    QObject::connect(&f, &SearchField::cleared, [log] { *log << "cleared"; });
    QObject::connect(&f, &QObject::destroyed, [log] { delete log; });
    f.setProperty("log", QVariant::fromValue(reinterpret_cast<quintptr>(log)));
    return {};
}
QStringList& logOf(SearchField& f) { return *reinterpret_cast<QStringList*>(f.property("log").value<quintptr>()); }
} // namespace

TEST(SearchField, ClearButtonAndKeyboardCallbacksInOrder)
{
    SearchField f;
    record(f);
    f.show();
    f.lineEdit()->setFocus();
    QTest::keyClicks(f.lineEdit(), "ab");
    QTest::keyClick(f.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(logOf(f), (QStringList{"changed:a", "changed:ab", "submitted:ab"}));
    auto* clear = f.lineEdit()->findChild<QAction*>("searchClear");
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear->isVisible());

    logOf(f).clear();
    // Clearing by the button also submits the empty text before it reports cleared. Deleting the
    // last character by key, further down, gives the same signals without the submit.
    clear->trigger();
    EXPECT_EQ(f.lineEdit()->text(), "");
    EXPECT_EQ(logOf(f), (QStringList{"changed:", "submitted:", "cleared"}));
    EXPECT_FALSE(clear->isVisible());

    QTest::keyClicks(f.lineEdit(), "x");
    logOf(f).clear();
    QTest::keyClick(f.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(logOf(f), (QStringList{"changed:", "cleared"}));
}

TEST(SearchField, EmptyFieldFollowsTheLanguage)
{
    SearchField f;
    Localization::instance().setActiveLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(f.lineEdit()->layoutDirection(), Qt::RightToLeft);
    f.lineEdit()->setText("Latte");
    EXPECT_EQ(f.lineEdit()->layoutDirection(), Qt::LeftToRight);
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
    // With the text gone, the direction comes from the locale again, now English.
    f.lineEdit()->setText("");
    EXPECT_EQ(f.lineEdit()->layoutDirection(), Qt::LeftToRight);
}

TEST(LoadingCards, PlaceholdersWithExtentAndGaps)
{
    LoadingCards cards(80, [](int i) { return new QLabel(QString::number(i)); }, 4, Qt::Vertical, 12);
    cards.resize(300, 600);
    cards.show();
    // The cards get their final geometry when pending layout events are handled, so measuring has
    // to wait for this.
    QApplication::processEvents();
    const auto items = cards.findChildren<QWidget*>("loadingCard");
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->height(), 80);
    EXPECT_EQ(items[1]->y() - (items[0]->y() + items[0]->height()), 12);
}
