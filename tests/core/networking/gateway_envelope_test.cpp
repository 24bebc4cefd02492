/*
 * Checks the exact compact JSON that gatewayEnvelope makes from a method, a query and optional
 * data. One loop compares the serialized text, so a missing, extra or renamed key fails a case.
 */
#include "core/networking/gateway_envelope.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrin::net {
namespace {

QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

TEST(GatewayEnvelope, CarriesTheMethodTheQueryAndOnlyTheDataAWriteSends)
{
    QJsonObject sale;
    sale.insert(QStringLiteral("reference_number"), QStringLiteral("R-1"));
    struct Case {
        GatewayMethod method;
        QString query;
        // nullopt must leave the "data" key out, while an empty object must still give "data":{}.
        // A plain QJsonObject could not tell those two cases apart.
        std::optional<QJsonObject> data;
        QString expected; // keys in QJsonObject's sorted order
    };
    const Case cases[] = {
        {GatewayMethod::get, QStringLiteral("/sessionSummary"), std::nullopt, R"({"method":"get","query":"/sessionSummary"})"},
        {GatewayMethod::post, QStringLiteral("/orders"), sale,
         R"({"data":{"reference_number":"R-1"},"method":"post","query":"/orders"})"},
        // A write with nothing in it still sends its "data" key.
        {GatewayMethod::post, QStringLiteral("/closeSession"), QJsonObject(), R"({"data":{},"method":"post","query":"/closeSession"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compact(gatewayEnvelope(c.method, c.query, c.data)), c.expected);
}

} // namespace
} // namespace tavrin::net
