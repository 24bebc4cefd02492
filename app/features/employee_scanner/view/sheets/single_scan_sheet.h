#pragma once

#include "features/employee_scanner/view/cards/scan_card_services.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
}

namespace tavrin::employee_scanner {

class ScanBadgeView;
class ScanEntryBody;
class ScanFeedErrorCard;
class ScanFeedLoadingCard;
class ScanText;

// A result in the single-scan sheet: its badges and time, its title and its body without the
// feed's time band.
class ScanSheetSuccess final : public QWidget {
    Q_OBJECT
public:
    explicit ScanSheetSuccess(std::shared_ptr<const ScanCardServices> services, QWidget* parent = nullptr);
    void bind(const ScanFeedSuccess& item);
    [[nodiscard]] ScanText* title() const { return m_title; }
    [[nodiscard]] ScanText* time() const { return m_time; }
    [[nodiscard]] ScanEntryBody* body() const { return m_body; }

private:
    ScanBadgeView* m_badge = nullptr;
    ScanBadgeView* m_status = nullptr;
    ScanText* m_time = nullptr;
    ScanText* m_title = nullptr;
    ScanEntryBody* m_body = nullptr;
};

// The single-scan sheet's body: the one feed item it was opened for, as the loading card while it
// resolves, then its result or its error card, and under a result or an error the button that
// closes the sheet. It closes itself once its item leaves the feed, whatever removed it.
class SingleScanModalBody final : public QWidget {
    Q_OBJECT
public:
    SingleScanModalBody(std::shared_ptr<EmployeeScannerBloc> bloc, std::shared_ptr<const ScanCardServices> services,
                        qint64 itemId, QWidget* parent = nullptr);
    [[nodiscard]] qint64 itemId() const { return m_id; }
    [[nodiscard]] ScanFeedLoadingCard* loadingCard() const { return m_loading; }
    [[nodiscard]] ScanSheetSuccess* success() const { return m_success; }
    [[nodiscard]] ScanFeedErrorCard* errorCard() const { return m_error; }
    [[nodiscard]] ui::AppActionButton* nextButton() const { return m_next; }
    // Times the body showed another content (the item's kind or its content changed).
    [[nodiscard]] int shows() const { return m_shows; }
    void close();

protected:
    bool event(QEvent* e) override;

private:
    void follow();
    // The page's container; the sheet never keeps it alive.
    std::weak_ptr<EmployeeScannerBloc> m_bloc;
    std::shared_ptr<const ScanCardServices> m_services;
    qint64 m_id;
    std::optional<ScanFeedItem> m_shown;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_content = nullptr;
    ScanFeedLoadingCard* m_loading = nullptr;
    ScanSheetSuccess* m_success = nullptr;
    ScanFeedErrorCard* m_error = nullptr;
    QWidget* m_divider = nullptr;
    ui::AppActionButton* m_next = nullptr;
    bool m_closing = false;
    int m_shows = 0;
};

// Opens the single-scan sheet for the newest feed item: a bottom sheet on a small window, a side
// sheet elsewhere, that a tap outside does not close. One at a time in the whole app: while one is
// open this opens nothing. Once it closes, a paused scanner resumes, then `closed` runs.
// Answers the sheet's body, or none when nothing opened.
SingleScanModalBody* showSingleScanModal(QWidget* context, std::shared_ptr<EmployeeScannerBloc> bloc,
                                         std::shared_ptr<const ScanCardServices> services,
                                         std::function<void()> closed = {});
// Whether a single-scan sheet is open.
[[nodiscard]] bool singleScanSheetOpen();

} // namespace tavrin::employee_scanner
