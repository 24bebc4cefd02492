#pragma once

#include "features/delivery/domain/entities/delivery_entities.h"

#include <QWidget>

class QVBoxLayout;

namespace tavrin::delivery {

// The read-only account of an order or sub-order the driver can no longer act on: its facts,
// where it went, how it ended, for an on-site order the payment and each sub-order, and the
// items.
class FinishedOrderSummary : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString label;
        QString value;
        bool operator==(const Row&) const = default;
    };
    struct Section {
        QString title;
        QList<Row> rows;
    };

    explicit FinishedOrderSummary(const OrderOrSub& entity, QWidget* parent = nullptr);
    [[nodiscard]] const QList<Section>& sections() const { return m_sections; }
    // The section of that title, none when it is not shown.
    [[nodiscard]] const Section* section(const QString& title) const;

private:
    void addSection(const QString& title, QList<Row> rows, QWidget* extra = nullptr);
    QWidget* deliveryPoints(const Shipping& shipping, const std::optional<QString>& customerPhone, bool main);

    QVBoxLayout* m_column = nullptr;
    QList<Section> m_sections;
};

} // namespace tavrin::delivery
