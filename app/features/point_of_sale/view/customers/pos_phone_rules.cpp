/*
 * Cleans, checks and displays the text of customer form fields. Validators return no value for
 * valid input and otherwise a message in the till's language, and none of them changes what was
 * typed.
 */
#include "features/point_of_sale/view/customers/pos_phone_rules.h"

#include "core/utils/widgets/inputs/validators.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QRegularExpression>

namespace tavrin::pos::customers {

QString normalizePhoneInput(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("[\\s-]"));
    QString out = text;
    out.remove(blanks);
    // The ASCII-only \s can leave a no-break space behind; trimming takes such spaces off the
    // ends.
    return out.trimmed();
}

std::optional<QString> validatePhone(const QWidget* context, const QString& text)
{
    // Matching runs on the cleaned text, so "05 1234-5678" passes as 05 and eight digits. \d takes
    // Latin digits alone, so Arabic-Indic ones fail.
    static const QRegularExpression mobile(QStringLiteral("^(05\\d{8}|5\\d{8}|\\+9665\\d{8}|9665\\d{8})$"));
    if (text.trimmed().isEmpty())
        return ui::tx(context, "Required", "مطلوب");
    if (!mobile.match(normalizePhoneInput(text)).hasMatch())
        return ui::tx(context, "Please enter a valid phone number.", "الرجاء إدخال رقم هاتف صالح");
    return std::nullopt;
}

std::optional<QString> validateEmail(const QWidget* context, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return ui::Validators::email(context)(t);
}

std::optional<QString> validateText(const QWidget* context, const QString& text)
{
    if (text.trimmed().isEmpty())
        return ui::tx(context, "Required", "مطلوب");
    return std::nullopt;
}

QString formatPosPhoneForDisplay(const std::optional<QString>& phone)
{
    if (!phone || phone->trimmed().isEmpty())
        return QStringLiteral("-");
    // The key 512345678 is shown as 966512345678, without a plus.
    const QString key = normalizePhoneKey(*phone);
    if (key.size() == 9 && key.startsWith(QLatin1Char('5')))
        return QStringLiteral("966") + key;
    return phone->trimmed();
}

} // namespace tavrin::pos::customers
