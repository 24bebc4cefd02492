/*
 * Tests how a paged list works out its next request, loads that page and compares with other paged
 * lists. The run() helper passes a ScriptedFetch to PagedFlow::loadPage and collects the emitted
 * values, so a test can check both what was requested and which states came out. A load that goes
 * ahead emits two values, a waiting state and then the outcome, while loading more on a value
 * without pages emits nothing and sends no request.
 */
#include "core/networking/paging/pagination_models.h"
#include "core/state/request/paged_async.h"
#include "support/fake_backend/run_task.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::net;
using namespace tavrin::testing;

namespace {

struct Item {
    int id = 0;
    static QString typeName() { return QStringLiteral("Item"); }
    [[nodiscard]] QString toString() const { return QStringLiteral("Item(%1)").arg(id); }
    bool operator==(const Item&) const = default;
};
// Covers the single field that == compares, so equal items hash alike.
size_t qHash(const Item& i, size_t seed = 0) { return qHashMulti(seed, i.id); }

// Ids run on from the first argument: items(3, 2) holds 3 and 4, so appending it to items(1, 2)
// gives items(1, 4), which the append test relies on. A count of 0 gives an empty list.
QList<Item> items(int from, int count)
{
    QList<Item> out;
    for (int i = 0; i < count; ++i)
        out.append(Item{from + i});
    return out;
}

// A new object comes from each call, so comparing two results tests the contents of the meta and
// not its address.
PageMetaPtr cursorMeta(std::optional<QString> next, bool more)
{
    auto m = std::make_shared<CursorPaginationModel>();
    m->perPage = 15;
    m->next = std::move(next);
    m->hasMorePages = more;
    return m;
}

// Passing nullopt as the URL marks the last page, whatever the current number is.
PageMetaPtr pageMeta(int current, std::optional<QString> nextUrl)
{
    auto m = std::make_shared<PaginationModel>();
    m->currentPageNumber = current;
    m->perPage = 15;
    m->nextPage = std::move(nextUrl);
    return m;
}

// Records the requests and answers with a scripted result.
struct ScriptedFetch {
    // Kept in call order; an empty vector proves that no fetch was made.
    std::vector<PageRequest> requests;
    Result<Paginated<Item>> answer = Paginated<Item>{};
    // The returned function holds a plain this pointer, so the ScriptedFetch must outlive it. It
    // reads answer when called, so a later change to answer still counts.
    PagedFetch<Item> fn()
    {
        // The request comes in by value because a coroutine frame keeps its own copy of such a
        // parameter, whereas a reference could dangle after a suspension.
        return [this](PageRequest r) -> QCoro::Task<Result<Paginated<Item>>> {
            requests.push_back(r);
            co_return answer;
        };
    }
};

// Takes fetch by reference so that the caller can inspect the recorded requests afterwards. The
// emit callback writes into a local vector, so the task has to finish before the return.
std::vector<PagedAsync<Item>> run(PagedAsync<Item> current, ScriptedFetch& fetch, PageMode mode)
{
    std::vector<PagedAsync<Item>> emitted;
    runTask(PagedFlow::loadPage<Item>(current, fetch.fn(), {}, mode, [&](PagedAsync<Item> v) { emitted.push_back(v); }, 15));
    return emitted;
}

} // namespace

TEST(PagedAsync, ResolveNextFollowsTheMeta)
{
    struct Case {
        const char* name;
        PagedAsync<Item> value;
        // Empty means that no request may go out.
        std::optional<PageRequest> expected;
    };
    // The meta says page 2, so the next request is page 3 and also carries the URL from the meta.
    PageRequest byUrl;
    byUrl.page = 3;
    byUrl.url = QStringLiteral("https://t1.tenant.test/x?page=3");
    PageRequest byCursor;
    byCursor.cursor = QStringLiteral("c2");
    // This meta holds a URL but no page number; the current page then counts as 0, and the next
    // one is 0 + 1 = 1.
    auto noCurrent = std::make_shared<UrlMeta>(QStringLiteral("https://t1.tenant.test/n"));
    PageRequest urlFromZero;
    urlFromZero.page = 1;
    urlFromZero.url = QStringLiteral("https://t1.tenant.test/n");
    const std::vector<Case> cases = {
        {"next page URL", PagedAsync<Item>::loaded(items(1, 2), pageMeta(2, byUrl.url)), byUrl},
        {"cursor", PagedAsync<Item>::loaded(items(1, 2), cursorMeta(QStringLiteral("c2"), true)), byCursor},
        {"URL meta counts from zero", PagedAsync<Item>::loaded({}, noCurrent), urlFromZero},
        {"no more pages", PagedAsync<Item>::loaded(items(1, 2), pageMeta(2, std::nullopt)), std::nullopt},
        {"already loading more", PagedAsync<Item>::loaded(items(1, 2), cursorMeta(QStringLiteral("c"), true), true),
         std::nullopt},
        {"idle", PagedAsync<Item>::idle(), std::nullopt},
        {"loading", PagedAsync<Item>::loading(), std::nullopt},
        {"error", PagedAsync<Item>::error(Failure::serverError()), std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the failing row, since one assertion serves the whole table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.resolveNext(PageMode::loadMore, 15), c.expected);
    }
    // A refresh needs no meta: an error has no next page to load more from, yet it still resolves
    // to the first page.
    EXPECT_EQ(PagedAsync<Item>::error(Failure::serverError()).resolveNext(PageMode::refresh, 15), PageRequest::first());
}

TEST(PagedFlow, LoadMoreOnAValueWithoutPagesEmitsNothing)
{
    for (const auto& v : {PagedAsync<Item>::idle(), PagedAsync<Item>::loading(), PagedAsync<Item>::error(Failure::serverError())}) {
        // A new recorder for each state keeps one round's requests out of the next round's check.
        ScriptedFetch fetch;
        EXPECT_TRUE(run(v, fetch, PageMode::loadMore).empty());
        EXPECT_TRUE(fetch.requests.empty());
    }
}

TEST(PagedFlow, RefreshReplacesTheList)
{
    ScriptedFetch fetch;
    // Ids 100 to 114 do not overlap the old 1 to 40, so any item left over from the old list would
    // break the comparison.
    fetch.answer = Paginated<Item>{items(100, 15), pageMeta(1, QStringLiteral("https://t1.tenant.test/x?page=2"))};
    const auto emitted = run(PagedAsync<Item>::loaded(items(1, 40), pageMeta(3, std::nullopt)), fetch, PageMode::refresh);
    ASSERT_EQ(emitted.size(), 2u);
    // A refresh passes through the plain loading state, unlike loading more, which keeps its items
    // and only sets a flag.
    EXPECT_TRUE(emitted[0].isLoading());
    EXPECT_EQ(emitted[1].itemsOrEmpty(), items(100, 15));
    // The meta is replaced along with the items: the old one had no next page, the new one has.
    EXPECT_TRUE(emitted[1].canLoadMore());
    ASSERT_EQ(fetch.requests.size(), 1u);
    EXPECT_EQ(fetch.requests[0], PageRequest::first());
}

TEST(PagedFlow, LoadMoreAppendsInOrder)
{
    ScriptedFetch fetch;
    fetch.answer = Paginated<Item>{items(3, 2), cursorMeta(std::nullopt, false)};
    const auto start = PagedAsync<Item>::loaded(items(1, 2), cursorMeta(QStringLiteral("c2"), true));
    const auto emitted = run(start, fetch, PageMode::loadMore);
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_TRUE(emitted[0].isLoadingMore());
    // Items already loaded stay available while the next page is on its way.
    EXPECT_EQ(emitted[0].itemsOrEmpty(), items(1, 2));
    // The old 1 and 2 come first, then the fetched 3 and 4.
    EXPECT_EQ(emitted[1].itemsOrEmpty(), items(1, 4));
    EXPECT_FALSE(emitted[1].isLoadingMore());
    // This follows from the answer's meta, which has no cursor; the starting meta still promised
    // more.
    EXPECT_TRUE(emitted[1].hasReachedMax());
    EXPECT_FALSE(emitted[1].canLoadMore());
    EXPECT_EQ(fetch.requests[0].cursor, QStringLiteral("c2"));
}

TEST(PagedFlow, FailedLoadMoreDropsTheItems)
{
    ScriptedFetch fetch;
    fetch.answer = fail(Failure::serverError());
    const auto emitted = run(PagedAsync<Item>::loaded(items(1, 2), cursorMeta(QStringLiteral("c"), true)), fetch,
                             PageMode::loadMore);
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_TRUE(emitted[1].isError());
    // The error replaces the whole loaded value, so the two earlier items survive only in the
    // value passed in.
    EXPECT_TRUE(emitted[1].itemsOrEmpty().isEmpty());
}

TEST(PagedFlow, SliceKeepsItsSearchAndPagesOf15)
{
    ScriptedFetch fetch;
    fetch.answer = Paginated<Item>{items(1, 1), pageMeta(1, std::nullopt)};
    std::vector<PagedSlice<Item>> emitted;
    PagedSlice<Item> slice{PagedAsync<Item>::idle(), QStringLiteral("riyadh"), {}, std::nullopt};
    runTask(PagedFlow::loadSlice<Item>(slice, fetch.fn(), PageMode::refresh, [&](PagedSlice<Item> s) { emitted.push_back(s); }));
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[1].search, QStringLiteral("riyadh"));
    // The search text is given only in the slice, and has to reach the request as well as the
    // emitted value.
    EXPECT_EQ(fetch.requests[0].search, QStringLiteral("riyadh"));
    // The call passes no page size, so 15 is what loadSlice supplies itself.
    EXPECT_EQ(fetch.requests[0].perPage, 15);
}

TEST(PagedAsync, EqualityAndTextForm)
{
    // Distinct list and meta objects with equal contents are equal.
    EXPECT_EQ(PagedAsync<Item>::loaded(items(1, 2), cursorMeta(QStringLiteral("c"), true)),
              PagedAsync<Item>::loaded(items(1, 2), cursorMeta(QStringLiteral("c"), true)));
    EXPECT_NE(PagedAsync<Item>::loaded(items(1, 2), cursorMeta(QStringLiteral("c"), true)),
              PagedAsync<Item>::loaded(items(1, 2), cursorMeta(QStringLiteral("d"), true)));
    EXPECT_NE(PagedAsync<Item>::idle(), PagedAsync<Item>::loading());
    // Errors compare by the failure object.
    const auto e = PagedAsync<Item>::error(Failure::serverError());
    EXPECT_EQ(e, e);
    EXPECT_NE(e, PagedAsync<Item>::error(Failure::serverError()));

    EXPECT_EQ(PagedAsync<Item>::idle().toString(), QStringLiteral("PagedAsync<Item>.idle()"));
    // The expected text spells the meta type with a leading underscore, unlike the C++ name, and
    // prints an absent URL as null.
    EXPECT_EQ(PagedAsync<Item>::loaded(items(1, 1), std::make_shared<UrlMeta>(std::nullopt)).toString(),
              QStringLiteral("PagedAsync<Item>.loaded(items: [Item(1)], meta: _UrlMeta(url: null), isLoadingMore: false)"));
}

// Equal values hash alike, whatever objects hold their meta; each part of a value takes part.
TEST(PagedAsync, HashAgreesWithEquality)
{
    using P = PagedAsync<Item>;
    // Base value for most of the unequal rows, each of which changes one part of it, so a part
    // left out of == or of the hash shows up under its own name.
    const P listed = P::loaded(items(1, 2), pageMeta(1, QStringLiteral("https://t.test/x?page=2")));
    // Built once and reused, because a second serverError() call makes a different failure;
    // compared with itself it gives the equal row.
    const P failed = P::error(Failure::serverError());
    struct Case {
        const char* name;
        P a;
        P b;
        bool equal;
    } cases[] = {
        {"idle", P::idle(), P::idle(), true},
        {"loading", P::loading(), P::loading(), true},
        {"a list with its meta in another object", listed, P::loaded(items(1, 2), pageMeta(1, QStringLiteral("https://t.test/x?page=2"))), true},
        {"cursor meta in another object", P::loaded(items(1, 1), cursorMeta(QStringLiteral("c"), true)),
         P::loaded(items(1, 1), cursorMeta(QStringLiteral("c"), true)), true},
        {"the same failure", failed, failed, true},
        {"idle or loading", P::idle(), P::loading(), false},
        {"empty list or idle", P::loaded({}, nullptr), P::idle(), false},
        {"items", listed, P::loaded(items(2, 2), pageMeta(1, QStringLiteral("https://t.test/x?page=2"))), false},
        {"one item fewer", listed, P::loaded(items(1, 1), pageMeta(1, QStringLiteral("https://t.test/x?page=2"))), false},
        {"next page", listed, P::loaded(items(1, 2), pageMeta(1, std::nullopt)), false},
        {"current page", listed, P::loaded(items(1, 2), pageMeta(2, QStringLiteral("https://t.test/x?page=2"))), false},
        {"no meta", listed, P::loaded(items(1, 2), nullptr), false},
        {"cursor", P::loaded(items(1, 1), cursorMeta(QStringLiteral("c"), true)), P::loaded(items(1, 1), cursorMeta(QStringLiteral("d"), true)), false},
        {"loading more", listed, listed.withLoadingMore(true), false},
        {"another failure", failed, P::error(Failure::serverError()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong comparison ends the test here, as the hash check below would then rest on a
        // false expectation.
        ASSERT_EQ(c.a == c.b, c.equal);
        // Both sides use seed 7, since hashes are comparable only under one seed. Unequal values
        // may share a hash in general; these rows ask for different ones to prove that the changed
        // part is mixed in.
        if (c.equal)
            EXPECT_EQ(qHash(c.a, 7), qHash(c.b, 7));
        else
            EXPECT_NE(qHash(c.a, 7), qHash(c.b, 7));
    }
    EXPECT_NE(qHash(listed, 1), qHash(listed, 2)) << "the seed takes part";
}
