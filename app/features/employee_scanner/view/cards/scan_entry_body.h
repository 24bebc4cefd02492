#pragma once

#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/employee_scanner/domain/entities/scan_entry.h"
#include "features/employee_scanner/view/cards/scan_card_services.h"

#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrin::employee_scanner {

class ScanBadgeView;
class ScanIconTile;
class ScanText;

// A rounded panel of the card body in a fill of its own.
class ScanPanel : public QWidget {
    Q_OBJECT
public:
    ScanPanel(QColor fill, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_fill;
};

// One metric block: its title, the value with its caption, and its badge at the end of the line.
class ScanMetricStrip final : public ScanPanel {
    Q_OBJECT
public:
    ScanMetricStrip(const ScanMetricBlock& block, bool arabic, QWidget* parent = nullptr);
};

// One intent row of a fields block: the intent's icon box, the label over the value, and when it
// has an address the way out (the maps pill, else the open-link icon); a tap opens the address.
class ScanIntentRowView final : public QWidget {
    Q_OBJECT
public:
    ScanIntentRowView(const ScanIntentRow& row, std::shared_ptr<const ScanCardServices> services, bool arabic,
                      QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<QUrl>& address() const { return m_address; }
    [[nodiscard]] ScanIconTile* iconBox() const { return m_icon; }
    [[nodiscard]] QWidget* mapsPill() const { return m_maps; }
    [[nodiscard]] QWidget* linkIcon() const { return m_link; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::shared_ptr<const ScanCardServices> m_services;
    std::optional<QUrl> m_address;
    ScanIconTile* m_icon = nullptr;
    QWidget* m_maps = nullptr;
    QWidget* m_link = nullptr;
};

// One fields block: its title, its rows with thin dividers between them, and its intent rows.
// A block with neither rows nor intents is not made (see ScanEntryBody).
class ScanFieldsSection final : public ScanPanel {
    Q_OBJECT
public:
    ScanFieldsSection(const ScanFieldsBlock& block, std::shared_ptr<const ScanCardServices> services, bool arabic,
                      QWidget* parent = nullptr);
};

// One action of the card. An open-record action asks the backend for a signed address, shows it
// in the app and, once that page closes, has the card resolved again; a failed ask falls back to
// the action's own address, else says why. Any other action opens its own address.
class ScanActionButton final : public ui::AppActionButton {
    Q_OBJECT
public:
    ScanActionButton(ScanAction action, qint64 itemId, std::shared_ptr<const ScanCardServices> services, bool arabic,
                     QWidget* parent = nullptr);
    [[nodiscard]] const ScanAction& action() const { return m_action; }

private:
    void open();
    ScanAction m_action;
    qint64 m_itemId;
    std::shared_ptr<const ScanCardServices> m_services;
    QString m_title;
};

// The footer band of a card: its renderable actions side by side in equal shares, 10 apart, in a
// band 6 % of the window's height; the scan time, when given, at its start.
class ScanCardFooter final : public QWidget {
    Q_OBJECT
public:
    ScanCardFooter(const QList<ScanAction>& actions, std::optional<QString> timeLabel, qint64 itemId,
                   std::shared_ptr<const ScanCardServices> services, bool arabic, QWidget* parent = nullptr);
    [[nodiscard]] int buttonCount() const { return m_buttons; }

private:
    int m_buttons = 0;
};

// A resolved card's body: a view of each block in order, then the footer when the entry has
// actions or a scan time is given (the feed's cards always give one; the sheet none). Bound
// again, it shows another entry on the same widget.
class ScanEntryBody final : public QWidget {
    Q_OBJECT
public:
    ScanEntryBody(std::shared_ptr<const ScanCardServices> services, QWidget* parent = nullptr);
    void bind(const ScanEntry& entry, std::optional<QString> timeLabel, qint64 itemId);
    [[nodiscard]] ScanCardFooter* footer() const { return m_footer; }
    [[nodiscard]] int builds() const { return m_builds; }

private:
    std::shared_ptr<const ScanCardServices> m_services;
    QVBoxLayout* m_column;
    ScanCardFooter* m_footer = nullptr;
    std::optional<ScanEntry> m_entry;
    std::optional<QString> m_time;
    qint64 m_itemId = -1;
    bool m_arabic = false;
    int m_builds = 0;
};

} // namespace tavrin::employee_scanner
