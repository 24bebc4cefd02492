#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "features/landing/view/state/landing_modules.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace tavrin::landing {

// " 👋", drawn by the colour emoji font the app depends on.
[[nodiscard]] QString wavingHand();

// A gradient from darker shades of the primary colour (the surface in the dark theme) down to
// it, the orbit pattern over it, and optional content on top.
class LandingGlassyBackground : public QWidget {
    Q_OBJECT
public:
    explicit LandingGlassyBackground(QWidget* content = nullptr, QWidget* parent = nullptr);
    [[nodiscard]] QColor baseColor() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QWidget* m_orbit;
    QPointer<QWidget> m_content;
};

// The product logo in a glass circle with a green dot; a tap opens the page's end drawer.
class CompactProfileAvatar : public QWidget {
    Q_OBJECT
public:
    explicit CompactProfileAvatar(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
};

// The title over an optional pin or person icon and the subtitle, in the header's light ink.
class CompactHeaderIdentity : public QWidget {
    Q_OBJECT
public:
    CompactHeaderIdentity(const QString& title, const QString& subtitle, bool isLocation, bool hideIcon, QWidget* parent = nullptr);
    [[nodiscard]] QString titleText() const { return m_title; }
    [[nodiscard]] QString subtitleText() const { return m_subtitle; }
    [[nodiscard]] bool showsIcon() const { return m_icon != nullptr; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QString m_title, m_subtitle;
    QLabel* m_titleLabel;
    QLabel* m_subtitleLabel = nullptr;
    QWidget* m_icon = nullptr;
};

// A glass circle with a glyph, an optional red dot at its top end corner and a tooltip.
class CompactGlassButton : public QWidget {
    Q_OBJECT
public:
    CompactGlassButton(ui::Glyph glyph, std::function<void()> onTap, const QString& tooltip, QWidget* parent = nullptr);
    void setBadge(bool shown);
    [[nodiscard]] bool hasBadge() const { return m_badge; }
    [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }
    void click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    ui::Glyph m_glyph;
    std::function<void()> m_onTap;
    bool m_badge = false;
};

// Switches the interface to the other language.
class CompactGlassLanguageButton : public CompactGlassButton {
    Q_OBJECT
public:
    explicit CompactGlassLanguageButton(QWidget* parent = nullptr);
};

// The notification bell: a red dot while anything is unread; it redraws only when the count moves.
class CompactNotificationBell : public CompactGlassButton {
    Q_OBJECT
public:
    explicit CompactNotificationBell(QWidget* parent = nullptr);
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }

private:
    void follow(int unread);
    int m_unread = -1;
    int m_rebuilds = 0;
};

// Today's date in the interface language with a calendar icon, redrawn at every local midnight.
class LiveDateLabel : public QWidget {
    Q_OBJECT
public:
    LiveDateLabel(const Clock& clock, TimerFactory& timers, bool arabic, QWidget* parent = nullptr);
    [[nodiscard]] QDate date() const { return m_date; }
    [[nodiscard]] QString text() const;

private:
    void scheduleMidnightRollover();
    const Clock& m_clock;
    TimerFactory& m_timers;
    bool m_arabic;
    std::unique_ptr<Timer> m_timer;
    QDate m_date;
    QLabel* m_label;
};

// The wide personal header's banner: "Welcome to <tenant> 👋" over the live date.
class PersonalHeroHeader : public QWidget {
    Q_OBJECT
public:
    PersonalHeroHeader(const QString& tenantName, const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    [[nodiscard]] LiveDateLabel* dateLabel() const { return m_date; }

private:
    LiveDateLabel* m_date;
};

// The pinned header of the personal landings: a background, an optional card that fades as the
// page scrolls, and the bar on top; it shrinks from its expanded to its collapsed height.
struct PersonalLandingHeader {
    double minExtent = 0, maxExtent = 0, backgroundMaxHeight = 0;
    double topBarHeight = 0, cardTop = 0, cardInset = 0;
    bool keepCardMounted = false;
    bool hasCard = false;
    QVariantList rebuildKey;

    [[nodiscard]] LandingCollapseMath math() const { return {minExtent, maxExtent}; }
    [[nodiscard]] bool shouldRebuild(const PersonalLandingHeader& old) const { return old.rebuildKey != rebuildKey; }

    static PersonalLandingHeader compact(const QString& subtitle, const QString& name, double topInset);
    static PersonalLandingHeader wide(const QString& tenantName, double topInset);
};

// Lays the header's layers out for a scroll offset.
class LandingCollapsingHeader : public QWidget {
    Q_OBJECT
public:
    LandingCollapsingHeader(PersonalLandingHeader header, QWidget* background, QWidget* topBar, QWidget* card,
                            QWidget* parent = nullptr);
    void setOffset(double offset);
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] int currentExtent() const;
    [[nodiscard]] double cardOpacity() const;
    [[nodiscard]] QWidget* card() const { return m_card; }
    [[nodiscard]] const PersonalLandingHeader& header() const { return m_header; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    PersonalLandingHeader m_header;
    QWidget* m_background;
    QWidget* m_topBar;
    QWidget* m_card;
    double m_offset = 0;
};

} // namespace tavrin::landing
