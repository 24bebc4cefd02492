#pragma once

#include "core/l10n/l10n_text.h"

#include <QTime>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavrin::ui {

class AppActionButton;

struct TimePickerTexts {
    static inline const L10nText title{QStringLiteral("Select Time"), QStringLiteral("اختر الوقت")};
    static inline const L10nText hour{QStringLiteral("Hour"), QStringLiteral("الساعة")};
    static inline const L10nText minute{QStringLiteral("Minute"), QStringLiteral("الدقيقة")};
    static inline const L10nText cancel{QStringLiteral("Cancel"), QStringLiteral("إلغاء")};
    static inline const L10nText confirm{QStringLiteral("Confirm"), QStringLiteral("تأكيد")};
};

// An hour (0 to 23) and a minute in a card: each stepped by its arrows, the wheel or the Up and
// Down keys, wrapping at its ends; the two read left to right in either language. Confirm hands
// back the time with second 0, Cancel nothing.
class AppTimePickerDialog : public QWidget {
    Q_OBJECT
public:
    explicit AppTimePickerDialog(QTime initial, QWidget* parent = nullptr);

    [[nodiscard]] QTime time() const { return QTime(m_hour, m_minute); }
    void setTime(QTime t);
    void stepHour(int by);
    void stepMinute(int by);
    void confirm();
    void cancel();
    [[nodiscard]] QString hourText() const;
    [[nodiscard]] QString minuteText() const;
    [[nodiscard]] AppActionButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] AppActionButton* cancelButton() const { return m_cancel; }

    static constexpr int kCardWidth = 320;

Q_SIGNALS:
    // Once: the time after Confirm, nothing after Cancel.
    void finished(std::optional<QTime> time);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refresh();
    void finish(std::optional<QTime> t);

    int m_hour = 0;
    int m_minute = 0;
    // The column the keys step: 0 the hour, 1 the minute.
    int m_focusColumn = 0;
    bool m_finished = false;
    QLabel* m_hourLabel = nullptr;
    QLabel* m_minuteLabel = nullptr;
    AppActionButton* m_cancel = nullptr;
    AppActionButton* m_confirm = nullptr;
};

} // namespace tavrin::ui
