#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavrin::ui {
class KitPillToggle;
class KitPillButton;
class AppActionButton;
}

namespace tavrin::dynamic_form {

// The panel in which a filter form is edited: a draft of values by request key that goes back
// to the caller on Apply. It neither validates nor sends, and it does not close itself.
class DynamicFilterSheet : public QWidget {
    Q_OBJECT
public:
    using FieldsForLeading = std::function<QList<DynamicFilterField>(const std::optional<QString>& leadingValue)>;
    using FieldBuilder = std::function<QWidget*(const DynamicFilterField& field, const QVariant& value,
                                                std::function<void(const QVariant&)> onChanged)>;
    struct Params {
        QString title;
        QList<DynamicFilterField> fields;
        FilterValues initialValues;
        std::function<void(const FilterValues&)> onApply;
        std::function<void()> onClose;
        bool compact = false;
        std::optional<DynamicFilterField> leadingField;
        FieldsForLeading fieldsForLeading;
        FieldBuilder fieldBuilder;
    };
    explicit DynamicFilterSheet(Params params, QWidget* parent = nullptr);

    [[nodiscard]] const FilterValues& draft() const { return m_draft; }
    [[nodiscard]] QList<DynamicFilterField> shownFields() const;
    [[nodiscard]] QStringList labelLines() const;
    [[nodiscard]] QWidget* inputFor(const QString& key) const { return m_inputs.value(key); }
    [[nodiscard]] ui::KitPillToggle* leadingSwitcher() const { return m_leading; }
    [[nodiscard]] ui::KitPillButton* applyButton() const { return m_apply; }
    [[nodiscard]] ui::AppActionButton* resetButton() const { return m_reset; }
    [[nodiscard]] QWidget* closeButton() const { return m_close; }

    void set(const QString& key, const QVariant& value);
    void setLeading(const QVariant& value);
    void reset();

    // The label of a field in the interface language, with the other language as fallback.
    [[nodiscard]] static QString fieldLabel(const QMap<QString, QString>& labels, bool arabic);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuildBody();
    QWidget* inputOf(const DynamicFilterField& f);

    Params m_p;
    FilterValues m_draft;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_bodyHost = nullptr;
    ui::KitPillToggle* m_leading = nullptr;
    ui::KitPillButton* m_apply = nullptr;
    ui::AppActionButton* m_reset = nullptr;
    QWidget* m_close = nullptr;
    QMap<QString, QWidget*> m_inputs;
    QStringList m_labels;
};

} // namespace tavrin::dynamic_form
