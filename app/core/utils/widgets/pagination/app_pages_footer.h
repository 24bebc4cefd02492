#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace tavrin::ui {

class KitEnvironment;
class KitIconButton;

// The bar under a paged table: range text, page chips, back and next (or a spinner).
class AppPagesFooter : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int page = 1;
        int pageCount = 1;
        int startIndex = 0;
        int shownCount = 0;
        std::optional<int> total;
        bool hasMore = false;
        bool isLoadingMore = false;
        std::function<void()> onPrev; // empty: the back button is disabled
        std::function<void()> onNext;
        std::function<void(int)> onPage;
    };
    explicit AppPagesFooter(Params params, QWidget* parent = nullptr);
    void setParams(Params params);
    [[nodiscard]] const Params& params() const { return m_params; }

    // "Showing 1 to 15 of 42 results", or "1 – 15" without a total.
    [[nodiscard]] static QString rangeText(int startIndex, int shownCount, std::optional<int> total, bool english);

    [[nodiscard]] KitIconButton* backButton() const { return m_back; }
    [[nodiscard]] KitIconButton* nextButton() const { return m_next; }
    [[nodiscard]] QLabel* rangeLabel() const { return m_range; }
    [[nodiscard]] bool spinnerShown() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void rebuild();

    Params m_params;
    QHBoxLayout* m_row = nullptr;
    QLabel* m_range = nullptr;
    KitIconButton* m_back = nullptr;
    KitIconButton* m_next = nullptr;
    QWidget* m_chips = nullptr;
    QWidget* m_spinner = nullptr;
};

} // namespace tavrin::ui
