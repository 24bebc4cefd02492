/*
 * Supplies the English and Arabic wording and builds the texts that take an argument. Each
 * language class passes its code and a filled Texts table to the base constructor, and from then
 * on the shared base methods read that table. The argument methods do no language test: they join
 * the table's prefix and suffix around the value, so word order and spacing are settled by the
 * strings themselves. A new text therefore needs a field in Texts and a value in both tables.
 */
#include "core/l10n/app_localizations.h"

namespace tavrin {

namespace {

// Builds a complete table by value; the constructor of AppLocalizationsEn moves it into the
// object.
AppLocalizations::Texts englishTexts()
{
    // Designated initializers must follow the order in which Texts declares its fields, or the
    // code does not compile. A field left out is still legal and becomes an empty string, so a
    // forgotten text shows up as a blank and not as an error. Spaces at the ends of the prefix and
    // suffix values are part of the wording, because nothing is added when the pieces are joined.
    return {
        .title = QStringLiteral(" Title"),
        .id = QStringLiteral("Id"),
        .add = QStringLiteral("Add"),
        .allow_difference = QStringLiteral("Allow difference"),
        .pos_pay = QStringLiteral("Pay"),
        .pos_cash = QStringLiteral("Cash"),
        .pos_credit_card = QStringLiteral("Credit Card"),
        .pos_total = QStringLiteral("Total"),
        .pos_remaining = QStringLiteral("Remaining"),
        .pos_change = QStringLiteral("Change"),
        .pos_order = QStringLiteral("Order"),
        .pos_validate = QStringLiteral("Validate"),
        .pos_payment_breakdown = QStringLiteral("Payment Breakdown"),
        .pos_payment_complete = QStringLiteral("Payment Complete"),
        .pos_coming_soon = QStringLiteral("Coming soon"),
        .pos_close_session = QStringLiteral("Close Session"),
        .pos_reload_data = QStringLiteral("Reload Data"),
        .cs_daily_sales = QStringLiteral("Daily Sales"),
        .cs_cash_count = QStringLiteral("Cash Count"),
        .cs_card_count = QStringLiteral("Card Count"),
        .cs_cash_in_out = QStringLiteral("Cash In / Out"),
        .cs_counted = QStringLiteral("Counted"),
        .cs_difference = QStringLiteral("Difference"),
        .cs_all_match = QStringLiteral("All amounts match — no difference"),
        .cs_all_synced = QStringLiteral("All orders synced"),
        .cs_closing_note = QStringLiteral("Closing note"),
        .cs_closing_note_hint = QStringLiteral("Add notes about today's session..."),
        .cs_diff_reason_hint = QStringLiteral("Reason for cash difference is required..."),
        .reload_overlay_title = QStringLiteral("Loading Data"),
        .reload_overlay_subtitle = QStringLiteral("Preparing the point of sale…"),
        .reload_overlay_subtitle_done = QStringLiteral("All data loaded successfully"),
        .reload_overlay_subtitle_failed = QStringLiteral("Loading was cancelled"),
        .reload_overlay_status_waiting = QStringLiteral("Waiting"),
        .reload_overlay_status_loading = QStringLiteral("Loading…"),
        .reload_overlay_status_done = QStringLiteral("Loaded"),
        .reload_overlay_status_all_ready = QStringLiteral("All data ready — you can open the point of sale"),
        .reload_overlay_status_cancelled = QStringLiteral("Loading cancelled — some data was not loaded"),
        .reload_overlay_retry = QStringLiteral("Retry"),
        .reload_overlay_cancel = QStringLiteral("Back"),
        .cs_has_difference_prefix = QStringLiteral("Difference of "),
        .cs_syncing_orders_prefix = QStringLiteral("Syncing "),
        .cs_syncing_orders_suffix = QStringLiteral(" orders..."),
        .reload_overlay_status_loading_dataset_prefix = QStringLiteral("Loading "),
        .reload_overlay_status_loading_dataset_suffix = QStringLiteral(" data…"),
    };
}

// Arabic counterpart of englishTexts(), used by AppLocalizationsAr. It should name the same
// fields, since there is no fallback to English for one that is missing.
AppLocalizations::Texts arabicTexts()
{
    // The split between prefix and suffix follows Arabic word order. For a dataset, the word for
    // "data" stands before the name and so belongs to the prefix, leaving only the ellipsis as
    // suffix; in English it comes after the name and sits in the suffix.
    return {
        .title = QStringLiteral(" العنوان"),
        .id = QStringLiteral("الرقم"),
        .add = QStringLiteral("إضافة"),
        .allow_difference = QStringLiteral("السماح بالفرق"),
        .pos_pay = QStringLiteral("ادفع"),
        .pos_cash = QStringLiteral("نقدي"),
        .pos_credit_card = QStringLiteral("بطاقة ائتمان"),
        .pos_total = QStringLiteral("الإجمالي"),
        .pos_remaining = QStringLiteral("المتبقي"),
        .pos_change = QStringLiteral("الباقي المسترد"),
        .pos_order = QStringLiteral("الطلب"),
        .pos_validate = QStringLiteral("تأكيد"),
        .pos_payment_breakdown = QStringLiteral("تفاصيل الدفع"),
        .pos_payment_complete = QStringLiteral("اكتمل الدفع"),
        .pos_coming_soon = QStringLiteral("قريبًا"),
        .pos_close_session = QStringLiteral("إغلاق الجلسة"),
        .pos_reload_data = QStringLiteral("إعادة تحميل البيانات"),
        .cs_daily_sales = QStringLiteral("المبيعات اليومية"),
        .cs_cash_count = QStringLiteral("العد النقدي"),
        .cs_card_count = QStringLiteral("عد البطاقات"),
        .cs_cash_in_out = QStringLiteral("إدخال / إخراج نقدي"),
        .cs_counted = QStringLiteral("المبلغ الفعلي"),
        .cs_difference = QStringLiteral("الفرق"),
        .cs_all_match = QStringLiteral("جميع المبالغ متطابقة — لا يوجد فرق"),
        .cs_all_synced = QStringLiteral("تمت مزامنة جميع الطلبات"),
        .cs_closing_note = QStringLiteral("ملاحظات الإغلاق"),
        .cs_closing_note_hint = QStringLiteral("أضف ملاحظات حول جلسة اليوم..."),
        .cs_diff_reason_hint = QStringLiteral("سبب فرق النقدية مطلوب..."),
        .reload_overlay_title = QStringLiteral("تحميل البيانات"),
        .reload_overlay_subtitle = QStringLiteral("جاري تجهيز نقطة البيع…"),
        .reload_overlay_subtitle_done = QStringLiteral("تم تحميل جميع البيانات بنجاح"),
        .reload_overlay_subtitle_failed = QStringLiteral("تم إلغاء التحميل"),
        .reload_overlay_status_waiting = QStringLiteral("في الانتظار"),
        .reload_overlay_status_loading = QStringLiteral("جاري التحميل…"),
        .reload_overlay_status_done = QStringLiteral("تم التحميل"),
        .reload_overlay_status_all_ready = QStringLiteral("جميع البيانات جاهزة — يمكنك فتح نقطة البيع"),
        .reload_overlay_status_cancelled = QStringLiteral("تم إلغاء التحميل — بعض البيانات لم يتم تحميلها"),
        .reload_overlay_retry = QStringLiteral("إعادة المحاولة"),
        .reload_overlay_cancel = QStringLiteral("رجوع"),
        .cs_has_difference_prefix = QStringLiteral("يوجد فرق "),
        .cs_syncing_orders_prefix = QStringLiteral("جارٍ مزامنة "),
        .cs_syncing_orders_suffix = QStringLiteral(" طلبات..."),
        .reload_overlay_status_loading_dataset_prefix = QStringLiteral("جاري تحميل بيانات "),
        .reload_overlay_status_loading_dataset_suffix = QStringLiteral("…"),
    };
}

} // namespace

// The amount is appended exactly as given, so the caller formats decimals and currency. In
// English, "5.00" gives "Difference of 5.00".
QString AppLocalizations::cs_has_difference(const QString& amount) const
{
    return m_t.cs_has_difference_prefix + amount;
}

// In English, a count of 3 gives "Syncing 3 orders...".
QString AppLocalizations::cs_syncing_orders(qint64 count) const
{
    // QString::number() ignores the locale: it writes plain digits without grouping, so 1200
    // becomes "1200" in Arabic as well.
    return m_t.cs_syncing_orders_prefix + QString::number(count) + m_t.cs_syncing_orders_suffix;
}

// The name is inserted untranslated, so the caller passes it in the language of this object. In
// English, "Products" gives "Loading Products data…"; an empty name would leave two spaces in a
// row.
QString AppLocalizations::reload_overlay_status_loading_dataset(const QString& datasetName) const
{
    return m_t.reload_overlay_status_loading_dataset_prefix + datasetName
        + m_t.reload_overlay_status_loading_dataset_suffix;
}

// Has no wording of its own in either language: the caller's formatted time comes back unchanged,
// and no table field is read.
QString AppLocalizations::reload_overlay_elapsed(const QString& elapsed) const
{
    return elapsed;
}

// The code given here is what localeName() reports. The table is built anew for each object, but
// QStringLiteral data is compiled in, so this costs little.
AppLocalizationsEn::AppLocalizationsEn() : AppLocalizations(QStringLiteral("en"), englishTexts()) {}

// Differs from the English class only in the code and the table it hands over.
AppLocalizationsAr::AppLocalizationsAr() : AppLocalizations(QStringLiteral("ar"), arabicTexts()) {}

} // namespace tavrin
