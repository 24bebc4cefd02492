#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace tavrin {

// Opens a link outside the app (the phone's dialer, a messaging app). Only "tel:" and "https:"
// links are ever opened; any other is refused.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Whether the link was handed to an app that took it.
    [[nodiscard]] virtual bool openUrl(const QUrl& url) = 0;
};

// Whether a launcher may open the link: "tel:" or "https:" with a host.
[[nodiscard]] bool isLaunchableLink(const QUrl& url);

// The number as it is dialled: "+" and its digits. None for a number without digits or one that
// starts with more than one "+".
[[nodiscard]] std::optional<QString> dialableNumber(const QString& stored);
// "tel:+<digits>" of a stored number; none when it does not dial.
[[nodiscard]] std::optional<QUrl> telephoneLink(const QString& stored);
// The messaging app's https chat with the number and the message, percent-encoded.
[[nodiscard]] std::optional<QUrl> messagingLink(const QString& stored, const QString& message);

} // namespace tavrin
