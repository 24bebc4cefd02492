#pragma once

#include "core/utils/widgets/inputs/validators.h"

#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;

namespace tavrin::ui {

enum class DropDownMode { form, custom };

// The message of a failed load: a backend error in the language of the context, any other
// error's text, or "Error" with no error at all.
[[nodiscard]] QString resolveLocalizedError(const std::exception_ptr& error, const QWidget* context);

struct DropDownOptions {
    std::function<QCoro::Task<QVariantList>()> itemsLoader;
    std::function<QString(const QVariant&)> itemLabel;
    std::function<bool(const std::optional<QVariant>&, const std::optional<QVariant>&)> sameItem;
    std::function<void(std::optional<QVariant>)> onChanged;
    QString title;
    QString emptyString;
    bool required = false;
    DropDownMode mode = DropDownMode::form;
    QMargins margin;
    std::optional<double> maxHeight;
    std::optional<double> maxWidth;
    std::function<QWidget*(QWidget* parent, const std::optional<QVariant>& selected)> dropdownBuilder;
};

// A dropdown whose choices are loaded each time its menu opens.
class DropDownCustom : public QWidget {
    Q_OBJECT
public:
    explicit DropDownCustom(DropDownOptions o, QWidget* parent = nullptr);
    [[nodiscard]] QString labelText() const;
    [[nodiscard]] std::optional<QString> validate() const;
    [[nodiscard]] const std::optional<QVariant>& selected() const { return m_selected; }
    void clearSelection();
    // Opens the menu: loading view, then the rows, the empty view or the error view.
    QCoro::Task<> open();
    void choose(const QVariant& item);
    [[nodiscard]] QFrame* menu() const { return m_menu; }
    [[nodiscard]] QString menuState() const { return m_menuState; } // "loading", "items", "empty", "error: …"
    [[nodiscard]] int loads() const { return m_loads; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void showMenu(QWidget* content);
    DropDownOptions m_o;
    std::optional<QVariant> m_selected;
    QPointer<QFrame> m_menu;
    QString m_menuState;
    int m_loads = 0;
    QString m_selectText; // "Select" / "اختر", picked when built
};

struct AppDropdownOption {
    QVariant value; // may be null: "no filter"
    QString label;
};

// A label above an outlined selector over a fixed list.
class AppLabeledDropdown : public QWidget {
    Q_OBJECT
public:
    AppLabeledDropdown(const QString& label, QVariant value, QVector<AppDropdownOption> options,
                       std::function<void(QVariant)> onChanged, QWidget* parent = nullptr);
    [[nodiscard]] QComboBox* box() const { return m_box; }
    [[nodiscard]] QString shownLabel() const;

protected:
    bool event(QEvent* e) override;

private:
    void restyle();
    QComboBox* m_box;
    QVector<AppDropdownOption> m_options;
    std::function<void(QVariant)> m_onChanged;
};

} // namespace tavrin::ui
