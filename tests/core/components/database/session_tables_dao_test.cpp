/*
 * Exercises the tenant, location and user tables through their DAOs, on the database the
 * DatabaseTest fixture provides as db. The tests mostly seed rows from companions, await a DAO
 * call and read the result back, so an expectation covers the write and the mapping of stored
 * columns together. Tenant columns fall into two groups, session values and the access profile,
 * and each update is checked to leave the other group alone. The watch tests wait for the initial
 * emission before they write, because the later emission counts build on it.
 */
#include "database_test_support.h"

#include <QJsonDocument>

namespace tavrin::db::testing {
namespace {

using SessionTablesDaoTest = DatabaseTest;

// Fills only the values that insert() requires, so the optional columns keep their defaults until
// a test sets them. The name goes in as the English name and, with " ar" added, as the Arabic one:
// tenant("t1") gives "Co" and "Co ar".
TenantCompanion tenant(const QString& id, const QString& name = QStringLiteral("Co"))
{
    return TenantCompanion::insert(id, id + QStringLiteral(".example"), name + QStringLiteral(" ar"), name, QStringLiteral("co.example"),
                                   QStringLiteral("#111"), QStringLiteral("#222"), QStringLiteral("#333"), QStringLiteral("#444"),
                                   QStringLiteral("logo.png"));
}

TEST_F(SessionTablesDaoTest, ATenantWithOnlyRequiredValuesTakesTheDefaults)
{
    ASSERT_TRUE(await(db->tenantDao().replaceAll({tenant(QStringLiteral("t1"))})));
    const auto list = *await(db->tenantDao().list());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].permissionJson, QStringLiteral("[]"));
    EXPECT_EQ(list[0].departmentsJson, QStringLiteral("[]"));
    EXPECT_EQ(list[0].solutionsJson, QStringLiteral("[]"));
    EXPECT_FALSE(list[0].isUserDevice);
    EXPECT_FALSE(list[0].locationJson.has_value());
    // The difference is taken without its sign and may reach 5 seconds, because the stamp and this
    // check read the clock at different moments.
    EXPECT_LE(std::abs(list[0].updatedAt.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(SessionTablesDaoTest, ReplaceAllKeepsTheLastCompanionOfAnIdAndRollsBackOnAnInvalidOne)
{
    // A repeated id within one call is not an error: the later companion wins and one row remains.
    ASSERT_TRUE(await(db->tenantDao().replaceAll({tenant(QStringLiteral("t1"), QStringLiteral("First")),
                                                  tenant(QStringLiteral("t1"), QStringLiteral("Second"))})));
    auto list = *await(db->tenantDao().list());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].companyNameEn, QStringLiteral("Second"));

    TenantCompanion broken = tenant(QStringLiteral("t3"));
    // An absent value means the column was not supplied at all, which is what the check for
    // required values reports.
    broken.logoSquarePath = Value<QString>::absent();
    // The valid t2 stands before the broken companion, so a call that stopped halfway would leave
    // t2 behind or t1 gone.
    auto r = await(db->tenantDao().replaceAll({tenant(QStringLiteral("t2")), broken}));
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.indexOf(QStringLiteral("• logoSquarePath: This value was required")), -1);
    list = *await(db->tenantDao().list());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].tenantId, QStringLiteral("t1"));

    // An empty list is a real replacement, not a no-op: it leaves the table empty.
    ASSERT_TRUE(await(db->tenantDao().replaceAll({})));
    EXPECT_TRUE(await(db->tenantDao().list())->empty());
}

TEST_F(SessionTablesDaoTest, UpdateMutableFieldsWritesTheSessionColumnsAndLeavesTheAccessProfile)
{
    auto seed = tenant(QStringLiteral("t1"));
    // These two columns belong to the access profile. They get values other than the defaults so
    // that an unwanted overwrite would show below.
    seed.solutionsJson = QStringLiteral("[{\"id\":3,\"name\":{}}]");
    seed.functionTypeJson = QStringLiteral("{\"key\":\"cashier\"}");
    ASSERT_TRUE(await(db->tenantDao().replaceAll({seed})));

    TenantMutableFields e;
    e.id = QStringLiteral("t1");
    e.domain = QStringLiteral("d");
    e.userId = 7;
    e.companyNameAr = QStringLiteral("ع");
    e.companyNameEn = QStringLiteral("New");
    e.companyDomain = QStringLiteral("cd");
    e.secondaryColor = e.primaryColor = e.gradientStartColor = e.gradientEndColor = QStringLiteral("#000");
    e.logoSquarePath = QStringLiteral("sq");
    e.permissions = {QStringLiteral("b"), QStringLiteral("a")};
    e.departments = {{4, QStringLiteral("Sales"), true}};
    EXPECT_EQ(*await(db->tenantDao().updateMutableFields(e)), 1);
    auto row = await(db->tenantDao().list())->front();
    EXPECT_EQ(row.companyNameEn, QStringLiteral("New"));
    // Unset employee id and role are left out of the JSON altogether, whereas the location JSON
    // further down writes its unset fields as null.
    EXPECT_EQ(row.userJson, QStringLiteral("{\"user_id\":7}"));
    EXPECT_FALSE(row.locationJson.has_value());
    // The permissions keep the order they were given in; sorting them would give a before b.
    EXPECT_EQ(row.permissionJson, QStringLiteral("[\"b\",\"a\"]"));
    EXPECT_EQ(row.departmentsJson, QStringLiteral("[{\"id\":4,\"name\":\"Sales\",\"is_leader\":true}]"));
    EXPECT_EQ(row.solutionsJson, seed.solutionsJson.value);
    EXPECT_EQ(row.functionTypeJson, seed.functionTypeJson.value);

    // The same struct is used again, so user_id 7 stays and the two new keys follow it.
    e.employeId = QStringLiteral("E1");
    e.role = QStringLiteral("Manager");
    LocationReference loc;
    loc.id = 9;
    loc.nameAr = QStringLiteral("م");
    loc.nameEn = QStringLiteral("Main");
    loc.isActive = true;
    loc.code = QStringLiteral("M1");
    loc.latitude = 24.5;
    e.location = loc;
    ASSERT_TRUE(await(db->tenantDao().updateMutableFields(e)));
    row = await(db->tenantDao().list())->front();
    EXPECT_EQ(row.userJson, QStringLiteral("{\"user_id\":7,\"employee_id_number\":\"E1\",\"role\":\"Manager\"}"));
    // The comparison is on text, so the order of the keys counts as well as their values.
    EXPECT_EQ(row.locationJson,
              QStringLiteral("{\"id\":9,\"nameAr\":\"م\",\"nameEn\":\"Main\",\"storeCode\":null,\"telephone\":null,\"cityId\":null,"
                             "\"latitude\":24.5,\"longitude\":null,\"districtId\":null,\"streetId\":null,\"isActive\":true,"
                             "\"type\":null,\"code\":\"M1\",\"addressText\":null}"));

    // An unknown id is no error and inserts nothing; the call succeeds with 0 changed rows.
    e.id = QStringLiteral("missing");
    EXPECT_EQ(*await(db->tenantDao().updateMutableFields(e)), 0);
}

TEST_F(SessionTablesDaoTest, UpdateAccessProfileWritesOnlyTheAccessColumns)
{
    auto seed = tenant(QStringLiteral("t1"));
    seed.userJson = QStringLiteral("{\"user_id\":1}");
    seed.functionTypeJson = QStringLiteral("{}");
    ASSERT_TRUE(await(db->tenantDao().replaceAll({seed})));
    QJsonArray solutions{QJsonObject{{"id", 2}, {"name", QJsonObject{{"en", "POS"}}}}};
    // Passing nullopt for the function type clears the seeded "{}" to null instead of leaving the
    // column as it was.
    EXPECT_EQ(*await(db->tenantDao().updateAccessProfile(QStringLiteral("t1"), {QStringLiteral("p")}, solutions, std::nullopt)), 1);
    const auto row = await(db->tenantDao().list())->front();
    EXPECT_EQ(row.permissionJson, QStringLiteral("[\"p\"]"));
    EXPECT_EQ(row.solutionsJson, QStringLiteral("[{\"id\":2,\"name\":{\"en\":\"POS\"}}]"));
    EXPECT_FALSE(row.functionTypeJson.has_value());
    EXPECT_EQ(row.userJson, seed.userJson.value);
    EXPECT_EQ(row.companyNameEn, QStringLiteral("Co"));

    // The function type is stored as given, its keys in their order.
    const QString functionType = QStringLiteral(R"({"key":"cashier","label":{"en":"Cashier"},"features":{"pos_enabled":true,"has_pin_code":false}})");
    // It is passed as text because a QJsonObject keeps its keys sorted, which would put "features"
    // ahead of "key".
    ASSERT_TRUE(await(db->tenantDao().updateAccessProfile(QStringLiteral("t1"), {}, {}, functionType)));
    EXPECT_EQ(await(db->tenantDao().list())->front().functionTypeJson, functionType);
}

TEST_F(SessionTablesDaoTest, LocationUpsertKeepsOneRowWithTheLatestValues)
{
    auto first = LocationCompanion::insert(10, QStringLiteral("أ"), QStringLiteral("A"), true, QStringLiteral("A1"));
    ASSERT_TRUE(await(db->locationDao().upsert(first)));
    const auto stored = await(db->locationDao().get());
    ASSERT_TRUE(stored && stored->has_value());
    // Kept for comparison: the second upsert replaces the location's values but is expected to
    // leave updatedAt as the first one set it.
    const auto stamped = stored->value().updatedAt;
    auto second = LocationCompanion::insert(20, QStringLiteral("ب"), QStringLiteral("B"), false, QStringLiteral("B1"));
    ASSERT_TRUE(await(db->locationDao().upsert(second)));
    const auto again = await(db->locationDao().get());
    ASSERT_TRUE(again && again->has_value()) << (again ? "none" : again.error().message.toStdString());
    const auto row = again->value();
    // The row's own key stays 1, while locationId carries the id given to insert(), here 20 after
    // 10.
    EXPECT_EQ(row.id, 1);
    EXPECT_EQ(row.locationId, 20);
    EXPECT_EQ(row.nameEn, QStringLiteral("B"));
    EXPECT_EQ(row.updatedAt, stamped);
    EXPECT_EQ(count(QStringLiteral("location")), 1);

    // A plain insert of row 1 again collides with it.
    auto plain = await(db->run<qint64>([first](Executor& ex) {
        // The captured companion is const inside the lambda, so the id has to be set on a copy.
        auto c = first;
        c.id = qint64(1);
        return ex.insert(LocationTable::info(), c);
    }));
    EXPECT_FALSE(plain);
    // More than one row is an error for get.
    run<int>([](Executor& ex) {
        // Raw SQL is needed for a second row, since upsert keeps the table at one.
        return ex.execute(QStringLiteral("INSERT INTO location (id, location_id, name_ar, name_en, is_active, code) VALUES (2, 1, 'a', 'b', 1, 'c')"));
    });
    auto two = await(db->locationDao().get());
    ASSERT_FALSE(two);
    EXPECT_EQ(two.error().kind, DbError::Kind::TooManyRows);
    // clear removes every row and returns how many there were: row 1 and the raw row 2.
    EXPECT_EQ(*await(db->locationDao().clear()), 2);
}

TEST_F(SessionTablesDaoTest, UserWatchFollowsUpsertAndClear)
{
    Recorder<std::optional<UserData>> rec;
    QObject context;
    auto handle = db->userDao().watch(&context, rec.sink());
    // Without this wait the first emission might already contain the user written next, and the
    // counts below would shift.
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_FALSE(rec.last().has_value());
    ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(7, QStringLiteral("Cashier")))));
    ASSERT_TRUE(rec.waitFor(2));
    EXPECT_EQ(rec.last()->userId, 7);
    EXPECT_EQ(rec.last()->id, 1);
    ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(8, QStringLiteral("Other")))));
    ASSERT_TRUE(rec.waitFor(3));
    EXPECT_EQ(rec.last()->userId, 8);
    EXPECT_EQ(count(QStringLiteral("\"user\"")), 1);

    UserCompanion invalid;
    // Only userId is set. The other value that insert() asks for is missing, so the upsert must
    // fail.
    invalid.userId = qint64(9);
    EXPECT_FALSE(await(db->userDao().upsert(invalid)));
    EXPECT_EQ(await(db->userDao().get())->value().userId, 8); // the delete was rolled back with it
    EXPECT_EQ(*await(db->userDao().clear()), 1);
    ASSERT_TRUE(rec.waitFor(4));
    EXPECT_FALSE(rec.last().has_value());
}

TEST_F(SessionTablesDaoTest, TenantWatchEmitsOncePerCallerTransaction)
{
    Recorder<std::vector<TenantData>> rec;
    QObject context;
    auto handle = db->tenantDao().watch(&context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    // The session layer wraps several DAO calls in one transaction of its own.
    ASSERT_TRUE(await(db->transaction<void>([](Executor& ex) {
        // The static DAO functions take the caller's Executor and so join its transaction instead
        // of opening their own.
        UserDao::upsert(ex, UserCompanion::insert(7, QStringLiteral("Cashier")));
        TenantDao::replaceAll(ex, {tenant(QStringLiteral("a")), tenant(QStringLiteral("b"))});
        LocationDao::clear(ex);
    })));
    ASSERT_TRUE(rec.waitFor(2));
    // waitFor returns once two emissions are there; settling first gives a surplus one the chance
    // to arrive before the count is checked.
    rec.settle(*db);
    EXPECT_EQ(rec.values.size(), 2u);
    EXPECT_EQ(rec.last().size(), 2u);
}

} // namespace
} // namespace tavrin::db::testing
