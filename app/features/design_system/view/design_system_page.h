/*
 * Declares a page that builds its sections once, in its constructor; afterwards the chip row and
 * the spinner button change, each from state kept in the page.
 */
#pragma once

#include <QSet>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tavrin::design_system {

// The in-app catalogue of the kit, the colour roles and the type scale (fixed English texts).
class DesignSystemPage : public QWidget {
    Q_OBJECT
public:
    explicit DesignSystemPage(QWidget* parent = nullptr);
    ~DesignSystemPage() override;

    [[nodiscard]] bool spinnerOn() const { return m_spinnerOn; }
    [[nodiscard]] const QSet<QString>& selectedChips() const { return m_selectedChips; }
    [[nodiscard]] QPushButton* spinnerButton() const { return m_spinnerButton; }
    [[nodiscard]] QStringList sectionTitles() const { return m_sections; }
    void tapChip(const QString& label);

private:
    void rebuildChips();
    // Made without a parent and deleted in the destructor.
    QLineEdit* m_searchController;
    bool m_spinnerOn = false;
    // Holds labels, so a rebuilt chip finds its state by name.
    QSet<QString> m_selectedChips{QStringLiteral("Selected")};
    QPushButton* m_spinnerButton = nullptr;
    QWidget* m_chipRow = nullptr;
    QStringList m_sections;
};

} // namespace tavrin::design_system
