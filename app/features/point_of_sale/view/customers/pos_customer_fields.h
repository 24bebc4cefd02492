#pragma once

#include "core/utils/widgets/inputs/validators.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace tavrin::ui {
class InputField;
class TextController;
class AppSpinner;
class AppActionButton;
} // namespace tavrin::ui

namespace tavrin::pos::customers {

enum class FieldAction { next, done };

// A caption (optional), the kit's field with an icon at its end, and the check's message below.
// Enter only applies the field's action: the next field takes the focus, or the focus leaves.
class PosFormField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString caption; // none: no caption row
        QString label;
        ui::KeyboardKind keyboard = ui::KeyboardKind::text;
        FieldAction action = FieldAction::next;
        sheet::SheetIcon icon = sheet::SheetIcon::phone;
        std::function<std::optional<QString>(const QString&)> validator;
        std::function<void(const QString&)> onChanged;
        QString text;
    };
    PosFormField(Options o, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* lineEdit() const;
    [[nodiscard]] QString text() const;
    void setText(const QString& t); // not an edit: onChanged does not run
    // Runs the check and shows its message; true when it passes.
    bool validate();
    [[nodiscard]] QString shownError() const;
    void setSpinning(bool on);
    [[nodiscard]] bool isSpinning() const { return m_spinning; }
    void setNext(PosFormField* next) { m_next = next; }

private:
    Options m_opts;
    ui::TextController* m_ctl;
    ui::InputField* m_field;
    QLabel* m_error;
    QWidget* m_icon;
    ui::AppSpinner* m_spinner;
    PosFormField* m_next = nullptr;
    bool m_spinning = false;
};

// The four fields of a new customer: phone, e-mail, first and last name.
class PosCustomerDetailsForm : public QWidget {
    Q_OBJECT
public:
    explicit PosCustomerDetailsForm(const QString& phone, QWidget* parent = nullptr);
    bool validate();
    [[nodiscard]] PosFormField* phone() const { return m_phone; }
    [[nodiscard]] PosFormField* email() const { return m_email; }
    [[nodiscard]] PosFormField* firstName() const { return m_first; }
    [[nodiscard]] PosFormField* lastName() const { return m_last; }

private:
    PosFormField *m_phone, *m_email, *m_first, *m_last;
};

// The labelled primary button of the customer modals, with a spinner while busy.
ui::AppActionButton* makeContinueButton(const QString& label, QWidget* parent);

} // namespace tavrin::pos::customers
