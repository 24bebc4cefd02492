#include "core/helpers/update_check_outcome.h"

#include <QMessageBox>
#include <QPushButton>

namespace tavrin {

L10nText updateCheckTitle()
{
    return {QStringLiteral("Software Update"), QStringLiteral("تحديث البرنامج")};
}

L10nText updateCheckMessage(const UpdateCheckOutcome& o)
{
    switch (o.kind) {
    case UpdateCheckOutcome::Kind::updateAvailable:
        return {QStringLiteral("Tavrin %1 is available. You have version %2.").arg(o.version, o.runningVersion),
                QStringLiteral("الإصدار %1 من Tavrin متاح. لديك الإصدار %2.").arg(o.version, o.runningVersion)};
    case UpdateCheckOutcome::Kind::upToDate:
        return {QStringLiteral("You're up to date. Tavrin %1 is the newest version available.").arg(o.version),
                QStringLiteral("لديك أحدث إصدار. Tavrin %1 هو أحدث إصدار متاح.").arg(o.version)};
    case UpdateCheckOutcome::Kind::failed:
        break;
    }
    return {QStringLiteral("Could not check for updates. Please try again later."),
            QStringLiteral("تعذّر التحقق من وجود تحديثات. يرجى المحاولة لاحقاً.")};
}

QMessageBox* showUpdateCheckOutcome(const UpdateCheckOutcome& outcome, const QString& languageCode, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("updateCheckOutcome"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setLayoutDirection(languageCode.startsWith(QLatin1String("ar")) ? Qt::RightToLeft : Qt::LeftToRight);
    box->setIcon(outcome.kind == UpdateCheckOutcome::Kind::failed ? QMessageBox::Warning : QMessageBox::Information);
    box->setWindowTitle(updateCheckTitle().resolve(languageCode));
    box->setText(updateCheckMessage(outcome).resolve(languageCode));
    if (outcome.kind == UpdateCheckOutcome::Kind::failed && !outcome.error.isEmpty())
        box->setInformativeText(outcome.error); // the technical reason, for whoever supports the till
    box->setStandardButtons(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(L10nText{QStringLiteral("OK"), QStringLiteral("حسناً")}.resolve(languageCode));
    box->open();
    return box;
}

} // namespace tavrin
