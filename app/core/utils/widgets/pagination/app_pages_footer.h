#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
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
        // A table that pages by number: the page numbers to show (0 for a gap; none: the window
        // around the current page), no back button, a text in place of the range when the total
        // is 0, and chips at least `chipSide` square, the current one's fill at `currentFill`, the
        // others' numbers at `otherInk` of the text colour.
        QList<int> pages;
        bool showBack = true;
        QString emptyText;
        int chipSide = 25;
        double currentFill = 0.04;
        double otherInk = 0.5;
    };
    explicit AppPagesFooter(Params params, QWidget* parent = nullptr);
    void setParams(Params params);
    // A control between the range and the page chips, with a flexible gap on either side (a
    // page-size choice); the footer takes it, and a later one takes its place.
    void setMiddle(QWidget* middle);
    [[nodiscard]] const Params& params() const { return m_params; }

    // "Showing 1 to 15 of 42 results", or "1 – 15" without a total.
    [[nodiscard]] static QString rangeText(int startIndex, int shownCount, std::optional<int> total, bool english);

    [[nodiscard]] KitIconButton* backButton() const { return m_back; }
    [[nodiscard]] KitIconButton* nextButton() const { return m_next; }
    [[nodiscard]] QLabel* rangeLabel() const { return m_range; }
    // The page chips in order ("…" entries are labels, not chips).
    [[nodiscard]] QList<QAbstractButton*> pageChips() const;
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
    QWidget* m_middle = nullptr;
};

} // namespace tavrin::ui
