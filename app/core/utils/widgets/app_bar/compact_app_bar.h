/*
 * Declares the compact bar and the options it is built from. The options are moved in once by the
 * constructor and have no setters, so changing a title or callback takes a new bar. The accessors
 * expose child widgets that the bar owns, and several are null depending on those options.
 */
#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/settings/setting_modal.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace tavrin::ui {

class AppSearchBar;
class KitIconButton;

class CompactAppBar : public QWidget {
    Q_OBJECT
public:
    // Empty onSearch or onFilter leaves out the matching button, while an empty onBack makes the
    // back button pop the page. The widget pointers become children of the bar, so one widget
    // cannot serve two bars at once.
    struct Params {
        QString title;
        bool showBack = true;
        std::function<void()> onBack;
        std::optional<Glyph> backBtn;
        std::optional<QString> searchHint;
        std::function<void(const QString&)> onSearch;
        // A search already running (the bar built again over it, in another language or look):
        // the bar opens on it without reporting it again.
        QString searchText;
        std::function<void()> onFilter;
        QList<QWidget*> compactActions;
        QWidget* compactLeading = nullptr;
        QWidget* compactTitleWidget = nullptr;
        bool centerTitle = true;
        QWidget* compactBackground = nullptr;
        bool frosted = false;
        std::optional<int> compactHeight;
        TimerFactory* timers = nullptr;
    };
    explicit CompactAppBar(Params params, QWidget* parent = nullptr);
    // The rows start at 20 and are 65 high, so a compactHeight below 85 cuts them off.
    [[nodiscard]] int preferredHeight() const { return m_p.compactHeight.value_or(120); }
    [[nodiscard]] QSize sizeHint() const override { return {400, preferredHeight()}; }
    [[nodiscard]] bool isSearching() const { return m_searching; }
    [[nodiscard]] QWidget* searchButton() const { return m_searchButton; }
    [[nodiscard]] QWidget* filterButton() const { return m_filterButton; }
    // Null when showBack is false or compactLeading took its place.
    [[nodiscard]] KitIconButton* backButton() const { return m_back; }
    [[nodiscard]] AppSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] QWidget* closeSearchButton() const { return m_closeSearch; }
    [[nodiscard]] QWidget* currentRow() const;
    void openSearch();
    void closeSearch();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    Params m_p;
    bool m_searching = false;
    QWidget* m_normalRow = nullptr;
    // Set only when onSearch was given, together with m_search, m_closeSearch and m_editor.
    QWidget* m_searchRow = nullptr;
    KitIconButton* m_back = nullptr;
    QWidget* m_searchButton = nullptr;
    QWidget* m_filterButton = nullptr;
    AppSearchBar* m_search = nullptr;
    QWidget* m_closeSearch = nullptr;
    QLineEdit* m_editor = nullptr;
};

} // namespace tavrin::ui
