#pragma once

#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

class QTabWidget;

namespace tavrin::design_system {

// The search demonstration's event log: newest first, at most six entries.
class ShowcaseEventLog {
public:
    void log(const QString& entry);
    [[nodiscard]] const QStringList& entries() const { return m_entries; }
private:
    QStringList m_entries;
};

// "Selected: " followed by the labels in insertion order, or "—".
[[nodiscard]] QString selectedStatusesLine(const QStringList& insertionOrdered);
enum class DemoStockFilter { all, inStock, low, out };
[[nodiscard]] QString stockFilterName(DemoStockFilter f);
[[nodiscard]] QString dropdownDemoLine(DemoStockFilter stock, const std::optional<QString>& type);

// The in-app reference of layout primitives, tokens and shared components: one tab per subject.
class LayoutShowcasePage : public QWidget {
    Q_OBJECT
public:
    struct Section {
        QString title;
        QString description;
        std::function<QWidget*(QWidget* context)> build;
    };
    explicit LayoutShowcasePage(QWidget* parent = nullptr, bool cachedIsTablet = false);
    [[nodiscard]] static QList<Section> sections(bool cachedIsTablet);
    [[nodiscard]] QTabWidget* tabs() const { return m_tabs; }
    [[nodiscard]] QStringList tabTitles() const;
    [[nodiscard]] int toolbarHeight() const;
    void showTab(int index);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QTabWidget* m_tabs = nullptr;
    QWidget* m_bar = nullptr;
    bool m_tablet;
};

} // namespace tavrin::design_system
