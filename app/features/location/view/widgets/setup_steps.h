/*
 * Declares the bodies a setup wizard shows one at a time, from picking a tenant to the final
 * success page. Choices and requests leave through callbacks given at construction, so no step
 * holds the binding container itself. The location and device steps accept new data in place
 * through setSection and setValues. The tenant and user type steps have no such setter, so a
 * changed selection is shown by building a new instance.
 */
#pragma once

#include "features/location/view/setup_flow.h"
#include "features/location/view/widgets/setup_pieces.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace tavrin::ui {
class TextController;
class AppSearchBar;
} // namespace tavrin::ui

namespace tavrin::location {

class SetupChoiceGrid;

class TenantPickStep : public QWidget {
    Q_OBJECT
public:
    TenantPickStep(const QList<SetupTenant>& tenants, const QString& selectedId, std::function<void(QString)> onSelect,
                   bool compact, QWidget* parent = nullptr);
    [[nodiscard]] QList<SetupChoiceCard*> cards() const { return m_cards; }

private:
    QList<SetupChoiceCard*> m_cards;
};

class UserTypePickStep : public QWidget {
    Q_OBJECT
public:
    // An empty current means that no choice has been made yet, which differs from false, the
    // shared device. The wizard passes its stored selection straight in and turns the bool from
    // onChange into a UserTypeSelected event, where true means personal.
    UserTypePickStep(std::optional<bool> current, std::function<void(bool)> onChange, bool compact, QWidget* parent = nullptr);
    [[nodiscard]] SetupChoiceCard* personalCard() const { return m_personal; }
    [[nodiscard]] SetupChoiceCard* sharedCard() const { return m_shared; }

private:
    SetupChoiceCard* m_personal;
    SetupChoiceCard* m_shared;
};

// The location list under a search bar; the host hands it each new list.
class LocationPickStep : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(QString)> select;
        std::function<void()> retry;
        std::function<void()> loadMore; // none: further pages come from scrolling only
    };
    LocationPickStep(const QString& tenantName, ui::TextController* search, Actions actions, bool compact,
                     QWidget* parent = nullptr);
    // Ids cross this interface as text: the wizard sends location 42 as "42", and pickLocation
    // resolves the text it gets from select against the loaded list.
    void setSection(const SetupSection<SetupLocation>& section, const QString& selectedId);
    [[nodiscard]] QLineEdit* searchEditor() const;
    [[nodiscard]] QList<SetupChoiceCard*> cards() const { return m_cards; }
    [[nodiscard]] QWidget* results() const { return m_results; }
    [[nodiscard]] SetupChoiceGrid* grid() const { return m_grid; }

private:
    // Borrowed from the host. The wizard hands the same controller to each new step, so the search
    // text carries over when the step is rebuilt.
    ui::TextController* m_search;
    Actions m_actions;
    bool m_compact;
    ui::AppSearchBar* m_bar = nullptr;
    QVBoxLayout* m_resultsSlot = nullptr;
    QWidget* m_results = nullptr;
    SetupChoiceGrid* m_grid = nullptr;
    QList<SetupChoiceCard*> m_cards;
};

// The name field over the devices already registered at the location.
class DeviceRegisterStep : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> nameChanged;
        std::function<void()> retry;
        std::function<void()> loadMore; // none: further pages come from scrolling only
    };
    // sameLocation and snapshot are fixed for the life of the step, since setValues carries
    // neither; a change in them needs a new step.
    DeviceRegisterStep(const QString& locationName, ui::TextController* name, Actions actions, bool sameLocation,
                       session::SnapshotPtr snapshot, QWidget* parent = nullptr);
    // The registered devices and the host's name error.
    void setValues(const SetupSection<SetupDevice>& section, std::optional<QString> nameError);
    [[nodiscard]] DeviceNameField* field() const { return m_field; }
    [[nodiscard]] QWidget* registered() const { return m_registered; }
    // Names of the chips drawn as a clash with the typed name.
    [[nodiscard]] QStringList clashingChips() const;

private:
    void refresh();
    ui::TextController* m_name;
    Actions m_actions;
    bool m_sameLocation;
    session::SnapshotPtr m_snapshot;
    DeviceNameField* m_field = nullptr;
    QVBoxLayout* m_registeredSlot = nullptr;
    QWidget* m_registered = nullptr;
    SetupSection<SetupDevice> m_section;
    std::optional<QString> m_nameError;
};

class ConfirmStep : public QWidget {
    Q_OBJECT
public:
    // Takes finished display texts and no callback, because submitting is done by the wizard's
    // Next. modeText and personal must agree; the wizard derives both from one flag.
    ConfirmStep(const QString& tenantName, const QString& locationName, const QString& deviceLabel, const QString& modeText,
                bool personal, QWidget* parent = nullptr);
    [[nodiscard]] QStringList values() const;
};

class SetupSuccessView : public QWidget {
    Q_OBJECT
public:
    struct Values {
        QString tenantName, initials, locationName, deviceName, modeText;
        bool personal = false;
        QString title, message, actionLabel;
    };
    SetupSuccessView(Values values, std::function<void()> onAction, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppActionButton* actionButton() const { return m_action; }

private:
    ui::AppActionButton* m_action;
};

} // namespace tavrin::location
