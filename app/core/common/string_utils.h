#pragma once

#include <QColor>
#include <QString>

namespace tavrin {

namespace session {
struct AppSessionSnapshot;
}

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

// The same with the company names of the session's active tenant (empty names without a session
// or tenant); the caller hands the snapshot it reads from the session scope.
[[nodiscard]] QString whatsUpMsgSentToCustomer(bool onSiteDelivery, const session::AppSessionSnapshot* snapshot);

} // namespace tavrin
