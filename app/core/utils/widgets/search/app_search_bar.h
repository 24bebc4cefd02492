#pragma once

#include "core/time/clock.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace tavrin::ui {

class KitIconButton;

// Reports a search text to its owner at once or after a debounce; an emptied field is reported
// at once, followed by "cleared" when the last reported text was not empty.
class SearchReporter : public QObject {
    Q_OBJECT
public:
    SearchReporter(TimerFactory& timers, QObject* parent = nullptr);

    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    std::function<void()> onCleared;
    int debounceMs = 0;

    void setLastReported(const QString& text) { m_last = text; }
    [[nodiscard]] const QString& lastReported() const { return m_last; }
    [[nodiscard]] bool pending() const { return m_timer->isActive(); }

    void edit(const QString& text);
    void submit(const QString& text);
    void clearPressed();
    void cancel() { m_timer->stop(); }

private:
    void report(const QString& text, bool isEmpty, bool wasEmpty);

    std::unique_ptr<Timer> m_timer;
    QString m_last;
    QString m_pendingText;
    bool m_pendingWasEmpty = false;
};

// The kit's standard search field: magnifier, text, clear button, trailing controls, keycap hint.
class AppSearchBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString semanticLabel;
        QString hintText;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmitted;
        std::function<void()> onCleared;
        std::function<void()> onTap;
        int debounceMs = 0;
        bool autofocus = false;
        QWidget* leading = nullptr;
        QList<QWidget*> trailing;
        int height = 48;
        std::optional<QString> shortcutHint;
        bool enabled = true;
        bool showClearButton = true;
        std::optional<QColor> fillColor, textColor, iconColor, hintColor, focusedBorderColor, borderColor;
        int borderRadius = 8;
        TimerFactory* timers = nullptr; // none: Qt timers
    };
    // `editor` is the caller's text holder (kept by the caller); none: the bar makes its own.
    explicit AppSearchBar(Options options, QLineEdit* editor = nullptr, QWidget* parent = nullptr);
    ~AppSearchBar() override;

    [[nodiscard]] QLineEdit* editor() const { return m_edit; }
    // A field that is not enabled takes no typing and shows no clear button.
    void setFieldEnabled(bool enabled);
    [[nodiscard]] SearchReporter& reporter() { return *m_reporter; }
    [[nodiscard]] KitIconButton* clearButton() const { return m_clear; }
    [[nodiscard]] QLabel* keycap() const { return m_keycap; }
    [[nodiscard]] bool isHovered() const { return m_hover; }
    // The fill the bar shows now (focused, idle or hovered).
    [[nodiscard]] QColor currentFill() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void restyle();
    void updateClear();

    Options m_opt;
    QPointer<QLineEdit> m_edit;
    const QObject* m_editObject = nullptr; // the same field, compared, never followed
    bool m_ownsEditor = false;
    std::unique_ptr<TimerFactory> m_ownTimers;
    SearchReporter* m_reporter = nullptr;
    KitIconButton* m_clear = nullptr;
    QLabel* m_keycap = nullptr;
    QWidget* m_leadingIcon = nullptr;
    bool m_hover = false;
    bool m_programmatic = false;
    QMetaObject::Connection m_envChanged;
};

// The outcome of checking a typed search text: only English letters, digits and blanks are
// allowed, judged on the last character alone.
struct SearchValidation {
    QString text;
    bool invalid = false;
};
[[nodiscard]] SearchValidation validateEnglishSearch(const QString& text);

// The older outlined search field that accepts only English letters, digits and white space.
class SearchComponent : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString hintText;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmitted;
        std::function<void()> onCleared;
        std::function<void()> onTap;
        bool initialHasInput = false;
    };
    SearchComponent(Options options, QLineEdit* editor, QWidget* parent = nullptr);
    [[nodiscard]] bool hasInput() const { return m_hasInput; }
    [[nodiscard]] bool invalidShown() const;
    [[nodiscard]] QLineEdit* editor() const { return m_edit; }
    void pressClear();

private:
    QString validate(const QString& text);

    Options m_opt;
    QLineEdit* m_edit;
    QLabel* m_message = nullptr;
    KitIconButton* m_cross = nullptr;
    bool m_hasInput = false;
    bool m_invalid = false;
};

} // namespace tavrin::ui
