/*
 * Checks the loading drop-down's validation, menu states and error texts, and the labelled
 * drop-down's reporting. Loaders are coroutines, so tests that open a menu wait until its state
 * says items, empty or error before going on. The language comes from the parent widget's locale.
 */
#include "core/failures/rest_client_exception.h"
#include "core/utils/widgets/common/drop_down.h"
#include "support/test_dirs.h"
#include "core/utils/layout/theme.h"
#include "drop_down_fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::drop_down;

TEST(DropDownCustomTest, RequiredMessageInTheBuildLanguage)
{
    QWidget en;
    en.setLocale(QLocale(QLocale::English));
    QWidget ar;
    ar.setLocale(QLocale(QLocale::Arabic));
    auto loader = []() -> QCoro::Task<QVariantList> { co_return QVariantList{}; };
    DropDownCustom a(options(loader), &en);
    // The message follows the parent's locale but the title is inserted as given, so the Arabic
    // message below still contains "Department". With required off there is no message at all.
    EXPECT_EQ(a.validate(), QStringLiteral("Select Department"));
    DropDownCustom b(options(loader), &ar);
    EXPECT_EQ(b.validate(), QStringLiteral("اختر Department"));
    DropDownCustom c(options(loader, false), &en);
    EXPECT_EQ(c.validate(), std::nullopt);
}

TEST(DropDownCustomTest, LoaderRunsOnEveryOpenAndChoosingReports)
{
    QWidget win;
    win.resize(400, 400);
    int calls = 0;
    std::vector<QVariant> chosen;
    DropDownOptions o = options([&]() -> QCoro::Task<QVariantList> {
        ++calls;
        co_return QVariantList{QStringLiteral("Sales"), QStringLiteral("Support")};
    });
    o.onChanged = [&](std::optional<QVariant> v) { chosen.push_back(*v); };
    auto* d = new DropDownCustom(o, &win);
    win.show();
    d->open();
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return d->menuState() == QStringLiteral("items"); }));
    // The menu already has its items, yet opening it again must run the loader again, taking calls
    // to 2.
    d->open();
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return calls == 2; }));
    d->choose(QStringLiteral("Support"));
    EXPECT_EQ(chosen, (std::vector<QVariant>{QStringLiteral("Support")}));
    EXPECT_EQ(d->validate(), std::nullopt);
    // Clearing takes the field back to having no choice, so the required message returns.
    d->clearSelection();
    EXPECT_TRUE(d->validate().has_value());
}

TEST(DropDownCustomTest, ErrorAndEmptyViews)
{
    QWidget win;
    win.setLocale(QLocale(QLocale::Arabic));
    win.resize(400, 400);
    auto* failing = new DropDownCustom(options([]() -> QCoro::Task<QVariantList> {
        throw RestClientException::client(L10nText{QStringLiteral("Not allowed"), QStringLiteral("غير مسموح")}, QStringLiteral("x"));
        // Never reached, but it makes the lambda a coroutine: the exception is then stored in the
        // task and surfaces when it is awaited, not when the loader is called.
        co_return QVariantList{};
    }), &win);
    auto* empty = new DropDownCustom(options([]() -> QCoro::Task<QVariantList> { co_return QVariantList{}; }), &win);
    win.show();
    failing->open();
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return failing->menuState().startsWith(QStringLiteral("error")); }));
    EXPECT_EQ(failing->menuState(), QStringLiteral("error: غير مسموح"));
    empty->open();
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return empty->menuState() == QStringLiteral("empty"); }));
    // A null exception pointer gives the plain word "Error", and an ordinary exception gives its
    // what() text. Neither is translated, though the window's locale is Arabic.
    EXPECT_EQ(resolveLocalizedError(nullptr, &win), QStringLiteral("Error"));
    EXPECT_EQ(resolveLocalizedError(std::make_exception_ptr(std::runtime_error("boom")), &win), QStringLiteral("boom"));
}

TEST(AppLabeledDropdownTest, NullOptionMeansNoFilter)
{
    std::vector<QVariant> seen;
    AppLabeledDropdown d(QStringLiteral("Status"), QVariant(), {{QVariant(), QStringLiteral("All")}, {1, QStringLiteral("Open")}},
                         [&](QVariant v) { seen.push_back(v); });
    EXPECT_EQ(d.shownLabel(), QStringLiteral("All"));
    // Emitting activated stands in for a user's choice; setting the index from code would not send
    // it. Index 1 reports the value 1, and index 0 reports an invalid QVariant, meaning no filter.
    Q_EMIT d.box()->activated(1);
    Q_EMIT d.box()->activated(0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], QVariant(1));
    EXPECT_FALSE(seen[1].isValid());
}
