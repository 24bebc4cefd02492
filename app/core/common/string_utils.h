#pragma once

#include <QColor>
#include <QString>

namespace tavrin {

struct StringUtils {
    // At most two upper-case letters: the first letters of the first two words.
    [[nodiscard]] static QString getNameInitials(const QString& name);
};

// A pastel colour for a text (the background of initials): the same text gives the same colour.
[[nodiscard]] QColor getRandomLightColor(const QString& text, bool darkTheme);

// The bilingual message a driver sends to a customer by WhatsApp; the company names are the
// active tenant's, empty without one.
[[nodiscard]] QString whatsUpMsgSentToCustomer(bool onSiteDelivery, const QString& companyNameAr,
                                               const QString& companyNameEn);

// The same with the company names of the session's active tenant (from the locator's session
// container; empty names without one).
[[nodiscard]] QString whatsUpMsgSentToCustomer(bool onSiteDelivery);

} // namespace tavrin
