/*
 * Asks the database what its opening had to report and, if there is something, puts a card at the
 * top of the root widget. The locator overload starts the coroutine detached, the coroutine waits
 * for the notice, and showDatabaseNotice builds the card. The card belongs to the root and goes
 * away when it is closed.
 */
#include "app/composition/database_notice.h"

#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/l10n/localization.h"
#include "core/logging/zone.h"
#include "core/utils/widgets/feedback/app_flash.h"

#include <QBoxLayout>

namespace tavrin::composition {

namespace {

L10nText titleOf(const db::OpenNotice& notice)
{
    // Only NewerFile has a title of its own; another kind is announced as a damaged file.
    if (notice.kind == db::OpenNotice::Kind::NewerFile)
        return {QStringLiteral("Tavrin needs updating"), QStringLiteral("يلزم تحديث Tavrin")};
    return {QStringLiteral("The data file was damaged"), QStringLiteral("ملف البيانات تالف")};
}

// The card in the active language; built again when the language changes, as the pages are.
class DatabaseNoticeCard final : public QWidget {
public:
    DatabaseNoticeCard(db::OpenNotice notice, QWidget* parent) : QWidget(parent), m_notice(std::move(notice))
    {
        setObjectName(QStringLiteral("databaseNotice"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 12, 16, 0);
        build();
        // With the card as context object, the connection ends when the card is deleted, so a
        // later language change cannot call build() on it.
        connect(&Localization::instance(), &Localization::activeLocaleChanged, this, [this] { build(); });
    }

private:
    void build()
    {
        // Null on the first build, where delete does nothing; later it takes the old message out
        // before the new one is added, so the column holds one.
        delete m_card;
        const auto status = m_notice.kind == db::OpenNotice::Kind::NewerFile ? ui::AppFlashStatus::error
                                                                             : ui::AppFlashStatus::warning;
        // Closing removes the whole card, not just the message. The deletion is deferred because
        // the call comes from the message, a child of the card.
        m_card = new ui::AppFlashMessage(status, l10n(titleOf(m_notice)), l10n(m_notice.text()),
                                         [this] { deleteLater(); }, std::nullopt, ui::AppFlashLayout::stacked, this);
        layout()->addWidget(m_card);
    }

    db::OpenNotice m_notice;
    ui::AppFlashMessage* m_card = nullptr;
};

} // namespace

void showDatabaseNotice(QWidget* root, const db::OpenNotice& notice)
{
    if (!root)
        return;
    auto* card = new DatabaseNoticeCard(notice, root);
    // Above the pages, so it stays in sight whatever page the router shows.
    if (auto* column = qobject_cast<QBoxLayout*>(root->layout()))
        column->insertWidget(0, card);
    // A child added to a parent that is already visible stays hidden until it is shown.
    card->show();
}

QCoro::Task<> announceDatabaseNotice(std::shared_ptr<db::AppDatabase> database, QPointer<QWidget> root)
{
    // The root may be deleted during this wait; the QPointer then reads null and nothing is shown.
    // The shared pointer parameter keeps the database alive meanwhile.
    const std::optional<db::OpenNotice> notice = co_await database->openNotice();
    if (notice && root)
        showDatabaseNotice(root, *notice);
}

void announceDatabaseNotice(ServiceLocator& sl, QWidget* root)
{
    if (!root || !sl.isRegistered<db::AppDatabase>())
        return;
    runDetached(announceDatabaseNotice(sl.get<db::AppDatabase>(), QPointer<QWidget>(root)));
}

} // namespace tavrin::composition
