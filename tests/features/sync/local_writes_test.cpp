// Local-first writes of sales and customers.
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;

TEST(LocalWrites, CustomerOnly)
{
    SyncFixture f;
    const qint64 customer = writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    EXPECT_EQ(customer, -1);
    EXPECT_EQ(f.count("customers"), 1);
}
