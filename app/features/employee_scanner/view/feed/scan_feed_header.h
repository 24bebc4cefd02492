#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tavrin::ui {
class AppTextLink;
}

namespace tavrin::employee_scanner {

// The feed's header line: "Scanned codes", and with a count above 0 the count in parentheses in
// a smaller style and the "Clear list" link at the end.
class ScanFeedHeader final : public QWidget {
    Q_OBJECT
public:
    ScanFeedHeader(std::function<void()> onClear, QWidget* parent = nullptr);
    void setCount(int count);
    // Without its title, where the host names the feed already (the continuous sheet's bar).
    void setTitleShown(bool shown);
    // The line as read: the title, two spaces and the count in parentheses when there is one.
    [[nodiscard]] QString text() const;
    [[nodiscard]] QLabel* title() const { return m_title; }
    [[nodiscard]] QLabel* count() const { return m_count; }
    [[nodiscard]] ui::AppTextLink* clearLink() const { return m_clear; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    ui::AppTextLink* m_clear = nullptr;
    int m_n = 0;
    bool m_titleShown = true;
};

} // namespace tavrin::employee_scanner
