#include "features/point_of_sale/data/x_report_data_builder.h"

#include "core/utils/scalar_text.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tavrin::pos {

QString XReportDataBuilder::displayText(const std::optional<QString>& stored, const QString& languageCode)
{
    if (!stored || stored->isEmpty())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8());
    if (!doc.isObject())
        return *stored;
    const QJsonObject o = doc.object();
    if (o.contains(languageCode))
        return scalarText(o.value(languageCode));
    if (o.contains(QLatin1String("en")))
        return scalarText(o.value(QLatin1String("en")));
    return *stored;
}

XReportData XReportDataBuilder::assemble(const QString& lang, const XReportSources& src, const CloseSessionData& session,
                                         const XReportContext& context, const QDateTime& now)
{
    XReportData r;
    if (src.openSession && src.openSession->cashierInfo) {
        const QJsonDocument doc = QJsonDocument::fromJson(src.openSession->cashierInfo->toUtf8());
        if (doc.isObject()) {
            const QJsonObject o = doc.object();
            r.cashierName = scalarText(o.value(QLatin1String("name")));
            r.cashierId = o.contains(QLatin1String("employee_id")) ? scalarText(o.value(QLatin1String("employee_id")))
                                                                   : scalarText(o.value(QLatin1String("id")));
        }
    }
    r.sessionLabel = context.locationNameEn.value_or(QString()) + QLatin1Char('/') + context.deviceName.value_or(QString())
                     + QLatin1Char('/') + QString::number(session.sessionId);
    r.logoBytes = context.logoBytes;

    for (const auto& entry : src.items) {
        QString category;
        for (const QString& c : entry.categoryNames) {
            category = displayText(c, lang);
            if (!category.isEmpty())
                break;
        }
        if (category.isEmpty())
            category = QStringLiteral("Misc");
        const auto& line = entry.item;
        const double subtotal = line.subtotal.value_or(0);
        const double percent = subtotal > 0 ? line.discountAmount.value_or(0) / subtotal * 100 : 0;
        XReportLineItem item;
        item.code = entry.sku ? *entry.sku : line.standardCode.value_or(QString());
        item.name = displayText(entry.catalogName ? entry.catalogName : line.name, lang);
        item.qty = static_cast<int>(line.quantity);
        item.amount = line.rowTotalInclTax ? *line.rowTotalInclTax : line.rowTotal.value_or(0);
        if (percent > 0)
            item.discountLabel = QStringLiteral("Disc: %1%").arg(QString::number(percent, 'f', 1));
        auto it = std::find_if(r.sections.begin(), r.sections.end(), [&](const auto& s) { return s.name == category; });
        if (it == r.sections.end()) {
            r.sections.push_back(XReportCategorySection{category, 0, 0, {}});
            it = r.sections.end() - 1;
        }
        it->qty += item.qty;
        it->amount += item.amount;
        it->lineItems.push_back(std::move(item));
    }
    for (const auto& s : r.sections) {
        r.totalQuantity += s.qty;
        r.totalAmount += s.amount;
    }
    r.taxRatePercent = src.tax.taxableAmount > 0 ? src.tax.taxAmount / src.tax.taxableAmount * 100 : 15;
    r.taxAmount = src.tax.taxAmount;
    r.vatTotal = src.tax.taxAmount;
    for (const auto& p : src.payments) {
        r.payments.push_back({p.method, p.total});
        r.paymentsTotal += p.total;
    }
    r.discountCount = static_cast<int>(src.discounts.count);
    r.discountTotal = src.discounts.total;
    r.openedAt = src.openSession ? src.openSession->openedAt : now;
    r.printedAt = now;
    r.transactionCount = session.totalSalesCount;
    r.grossSales = session.grossSalesAmount;
    r.cashTotal = session.cashPaymentsTotal;
    r.cardTotal = session.cardPaymentsTotal;
    return r;
}

QCoro::Task<Result<XReportSources>> XReportDataBuilder::read(db::AppDatabase& database, qint64 id)
{
    std::function<XReportSources(db::Executor&)> query = [id, &database](db::Executor& ex) {
        XReportSources s;
        s.openSession = database.sessionDao().getActiveSession(ex);
        s.items = db::OrdersDao::getSessionItemsWithCategories(ex, id);
        s.tax = db::OrdersDao::getSessionTaxSummary(ex, id);
        s.payments = db::OrdersDao::getDetailedTenderBreakdown(ex, id);
        s.discounts = db::OrdersDao::getSessionDiscountSummary(ex, id);
        return s;
    };
    auto task = database.run<XReportSources>(std::move(query));
    db::DbResult<XReportSources> sources = co_await std::move(task);
    if (!sources)
        co_return fail(Failure::local(sources.error().message));
    co_return std::move(*sources);
}

QCoro::Task<Result<XReportData>> XReportDataBuilder::build(QString languageCode, db::AppDatabase& database,
                                                                 CloseSessionData session, XReportContext context,
                                                                 QDateTime now)
{
    auto task = read(database, session.sessionId);
    Result<XReportSources> sources = co_await std::move(task);
    if (!sources)
        co_return fail(sources.error());
    co_return assemble(languageCode, *sources, session, context, now);
}

} // namespace tavrin::pos
