#pragma once

#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/sheet/pos_screens_environment.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
class TextController;
class WideAppBar;
} // namespace tavrin::ui

namespace tavrin::pos::till {
class TillSearchField;
}

namespace tavrin::pos::customers {

class PosCustomerDetailsForm;

// One stored customer: name and phone on the first line, the e-mail (or "--") under them.
class CustomerCard : public QWidget {
    Q_OBJECT
public:
    explicit CustomerCard(const PosCustomerEntity& customer, QWidget* parent = nullptr);
    [[nodiscard]] QStringList texts() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Returns an error text, or none when the customer was created.
using AddCustomerSubmit = std::function<QCoro::Task<std::optional<QString>>(QString phone, QString firstName,
                                                                            QString lastName, QString email)>;

class PosAddCustomerContent : public QWidget {
    Q_OBJECT
public:
    PosAddCustomerContent(AddCustomerSubmit onSubmit, TimerFactory* timers, QWidget* parent = nullptr);
    ~PosAddCustomerContent() override;
    [[nodiscard]] PosCustomerDetailsForm* form() const { return m_form; }
    [[nodiscard]] ui::AppActionButton* addButton() const { return m_add; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }

private:
    QCoro::Task<void> handleBtn();
    AddCustomerSubmit m_onSubmit;
    TimerFactory* m_timers;
    PosCustomerDetailsForm* m_form;
    QLabel* m_error;
    ui::AppActionButton* m_add;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_busy = false;
};

ui::ModalRoute* PosAddCustomerModal(QWidget* context, AddCustomerSubmit onSubmit, TimerFactory* timers = nullptr);

// The till's list of known customers, searched by phone number, with the add-customer modal.
class CustomersPage : public ui::EndDrawerHost {
    Q_OBJECT
public:
    static constexpr int kCompactBelow = 920;
    static constexpr int kCreateWaitMs = 4000;
    CustomersPage(std::shared_ptr<PosScreensEnvironment> env, std::optional<QString> initialQuery, QWidget* parent = nullptr);
    ~CustomersPage() override;

    [[nodiscard]] till::TillSearchField* searchField() const { return m_search; }
    [[nodiscard]] QAbstractButton* addButton() const { return m_addButton; }
    [[nodiscard]] QList<CustomerCard*> cards() const;
    [[nodiscard]] bool isBootstrapping() const { return m_bootstrapping; }
    [[nodiscard]] bool isCompact() const;
    // What the list area shows: "spinner", "loading", "empty" or "list".
    [[nodiscard]] QString listMode() const { return m_listMode; }
    [[nodiscard]] bool showsTrailingSpinner() const { return m_trailingSpinner; }
    // The page's add step: a duplicate by phone key is refused; otherwise the creation's outcome.
    QCoro::Task<std::optional<QString>> onSubmit(QString phone, QString firstName, QString lastName, QString email);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void onSearchChanged(const QString& text);
    void rebuildList();
    void rebuildSearchRow();
    void openAddModal();

    std::shared_ptr<PosScreensEnvironment> m_env;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ui::TextController* m_searchCtrl;
    till::TillSearchField* m_search = nullptr;
    QAbstractButton* m_addButton = nullptr;
    QWidget* m_searchRow = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_listArea = nullptr;
    ui::WideAppBar* m_bar = nullptr;
    QPointer<QWidget> m_drawer;
    db::WatchHandle m_phaseWatch;
    bool m_bootstrapping = false;
    bool m_lastCompact = false;
    QString m_listMode;
    bool m_trailingSpinner = false;
};

} // namespace tavrin::pos::customers
