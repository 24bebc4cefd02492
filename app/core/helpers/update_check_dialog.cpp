#include "core/helpers/update_check_dialog.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tavrin {

QMessageBox* showUpdateCheckOutcome(const UpdateCheckOutcome& outcome, const QString& languageCode, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("updateCheckOutcome"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setLayoutDirection(languageCode.startsWith(QLatin1String("ar")) ? Qt::RightToLeft : Qt::LeftToRight);
    box->setIcon(outcome.kind == UpdateCheckOutcome::Kind::failed ? QMessageBox::Warning : QMessageBox::Information);
    box->setWindowTitle(updateCheckTitle().resolve(languageCode));
    // The feed's words and the engine's reason are shown as written, never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(updateCheckMessage(outcome).resolve(languageCode));
    if (outcome.kind == UpdateCheckOutcome::Kind::failed && !outcome.error.isEmpty())
        box->setInformativeText(outcome.error); // the technical reason, for whoever supports the till
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    box->setStandardButtons(QMessageBox::Ok);
    // The kit's button look (ui::markKitButton; this library sits below the kit).
    box->button(QMessageBox::Ok)->setProperty("kit", QStringLiteral("button"));
    box->button(QMessageBox::Ok)->setText(L10nText{QStringLiteral("OK"), QStringLiteral("حسناً")}.resolve(languageCode));
    box->open();
    return box;
}

} // namespace tavrin
