#pragma once

#include "core/l10n/l10n_text.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace tavrin {

namespace ui {
class OnscreenKeyboard;
}

// Whether the on-screen keyboard is shown; screens and fields turn it on, its Close button off.
class OnscreenKeyboardVisibility : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static OnscreenKeyboardVisibility& instance();
    [[nodiscard]] bool isVisible() const;
    void set(bool visible);

Q_SIGNALS:
    void changed(bool visible);

private:
    OnscreenKeyboardVisibility();
};

// The on-screen keyboard over every page: the bilingual layout in the theme's brightness, at
// most 840 wide, with a control bar to move it to the top or close it. While it shows, the page
// gets a bottom inset of the keyboard's estimated height so content stays above it.
class OnscreenKeyboardHost : public QWidget {
    Q_OBJECT
public:
    // `page` is the widget whose bottom inset follows the keyboard (the navigator's holder).
    OnscreenKeyboardHost(QWidget* root, QWidget* page);

    [[nodiscard]] ui::OnscreenKeyboard* keyboard() const { return m_keyboard; }
    [[nodiscard]] bool atTop() const { return m_atTop; }
    void setDark(bool dark);
    void moveToTop();
    void close();

    static const L10nText& moveToTopText();
    static const L10nText& closeText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void place();
    void retranslate();

    QPointer<QWidget> m_root;
    QPointer<QWidget> m_page;
    ui::OnscreenKeyboard* m_keyboard;
    QToolButton* m_top;
    QToolButton* m_close;
    bool m_atTop = false;
};

} // namespace tavrin
