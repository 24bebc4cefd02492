/*
 * Pins down how the LoadFlow and ActionFlow state values compare, hash, pick a branch and print
 * themselves. Payloads compare by content, including nested lists, while a failure compares by the
 * object that holds it. Tests that need equal failures therefore copy a flow or hand the same
 * shared pointer to two of them.
 */
#include "core/state/action_flow.h"
#include "core/state/load_flow.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {
// Two calls build look-alike but separate failures, so flows made from them can differ by identity
// alone.
Failure someFailure()
{
    return Failure::fromException(RestClientException::wrongResponseType(QStringLiteral("bad body")));
}
// A value whose text form names only its kind.
struct Month {
    int number = 0;
    // Months 3 and 4 print the same text, so a hash taken from the text could not tell them apart;
    // the hash test depends on this.
    [[nodiscard]] QString toString() const { return QStringLiteral("Month"); }
    bool operator==(const Month&) const = default;
};
// Uses the one field that operator== compares, so equal months hash alike. Sitting in Month's own
// namespace lets argument-dependent lookup find it from a template.
size_t qHash(const Month& m, size_t seed = 0) { return qHashMulti(seed, m.number); }
} // namespace

TEST(LoadFlow, ALoadedValueHashesByItsOwnHashWhereItHasOne)
{
    EXPECT_EQ(qHash(LoadFlow<Month>::loaded({3})), qHash(LoadFlow<Month>::loaded({3})));
    EXPECT_NE(qHash(LoadFlow<Month>::loaded({3})), qHash(LoadFlow<Month>::loaded({4})));
    EXPECT_NE(qHash(LoadFlow<Month>::loaded({3})), qHash(LoadFlow<Month>::loading()));
}

TEST(LoadFlow, EqualityIsDeepForValuesAndByIdentityForFailures)
{
    using Flow = LoadFlow<QList<QString>>;
    EXPECT_EQ(Flow::loaded({"a", "b"}), Flow::loaded({"a", "b"}));
    EXPECT_NE(Flow::loaded({"a", "b"}), Flow::loaded({"b", "a"}));
    // An empty list is still a result and must not pass for the state before any load.
    EXPECT_NE(Flow::loaded({}), Flow::initial());
    EXPECT_EQ(Flow::initial(), Flow::initial());
    EXPECT_NE(Flow::initial(), Flow::loading());

    const Flow a = Flow::error(someFailure());
    const Flow b = Flow::error(someFailure());
    EXPECT_NE(a, b); // equal-looking, distinct failures
    // The copy refers to the same failure object as a, so it stays equal although b does not.
    const Flow copy = a;
    EXPECT_EQ(a, copy);
    auto shared = std::make_shared<const Failure>(someFailure());
    EXPECT_EQ(Flow::error(shared), Flow::error(shared));
    EXPECT_EQ(qHash(Flow::loaded({"a"})), qHash(Flow::loaded({"a"})));
}

TEST(LoadFlow, WhenPicksTheMatchingBranchAndTextFormsNameTheType)
{
    auto name = [](const LoadFlow<int>& f) {
        return f.when([] { return QStringLiteral("i"); }, [] { return QStringLiteral("l"); },
                      [](int v) { return QString::number(v); }, [](const Failure&) { return QStringLiteral("e"); });
    };
    EXPECT_EQ(name(LoadFlow<int>::initial()), QStringLiteral("i"));
    EXPECT_EQ(name(LoadFlow<int>::loading()), QStringLiteral("l"));
    EXPECT_EQ(name(LoadFlow<int>::loaded(5)), QStringLiteral("5"));
    EXPECT_EQ(name(LoadFlow<int>::error(someFailure())), QStringLiteral("e"));
    EXPECT_EQ(LoadFlow<int>::initial().toString(), QStringLiteral("LoadFlow<int>.initial()"));
    EXPECT_EQ(LoadFlow<QString>::loaded(QStringLiteral("x")).toString(), QStringLiteral("LoadFlow<String>.loaded(value: x)"));
    EXPECT_TRUE(LoadFlow<int>::error(someFailure()).toString().startsWith(QStringLiteral("LoadFlow<int>.error(failure: ")));
}

TEST(ActionFlow, MaybeWhenFallsBackWhenNoBranchIsGiven)
{
    const auto fallback = [] { return QStringLiteral("else"); };
    EXPECT_EQ(ActionFlow::idle().maybeWhen<QString>(fallback, [] { return QStringLiteral("loading"); }),
              QStringLiteral("else"));
    const ActionFlow ok = ActionFlow::success({{"en", "Started"}, {"ar", "بدأ"}});
    EXPECT_EQ(ok.maybeWhen<QString>(fallback), QStringLiteral("else"));
    // Handlers go by position after the fallback: loading, success, failure. The empty braces
    // leave the loading slot unset, so the lambda lands in the success slot.
    EXPECT_EQ(ok.maybeWhen<QString>(fallback, {}, [](const QVariantMap& m) { return m.value("en").toString(); }),
              QStringLiteral("Started"));
    EXPECT_EQ(ActionFlow::failure(someFailure())
                  .maybeWhen<QString>(fallback, {}, {}, [](const Failure&) { return QStringLiteral("failed"); }),
              QStringLiteral("failed"));
}

TEST(ActionFlow, MessageIsKeptAsGivenAndFailuresCompareByIdentity)
{
    QVariantMap message{{"en", "Done"}, {"nested", QVariantList{1, 2}}};
    const ActionFlow flow = ActionFlow::success(message);
    message.insert("en", "Changed"); // the caller's map is not the flow's
    EXPECT_EQ(flow.message()->value("en").toString(), QStringLiteral("Done"));
    EXPECT_EQ(flow, ActionFlow::success({{"en", "Done"}, {"nested", QVariantList{1, 2}}}));
    // Same numbers in another order: nested lists compare element by element.
    EXPECT_NE(flow, ActionFlow::success({{"en", "Done"}, {"nested", QVariantList{2, 1}}}));
    // QVariantMap keeps its keys sorted, so en comes before nested whatever the insertion order.
    EXPECT_EQ(flow.toString(), QStringLiteral("ActionFlow.success(message: {en: Done, nested: [1, 2]})"));

    EXPECT_NE(ActionFlow::failure(someFailure()), ActionFlow::failure(someFailure()));
    auto shared = std::make_shared<const Failure>(someFailure());
    EXPECT_EQ(ActionFlow::failure(shared), ActionFlow::failure(shared));
    EXPECT_EQ(ActionFlow::idle().toString(), QStringLiteral("ActionFlow.idle()"));
}
