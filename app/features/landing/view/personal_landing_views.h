#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/cards/hero_card_carousel.h"
#include "features/landing/view/landing_header.h"
#include "features/landing/view/module_panels.h"

#include <QWidget>
#include <functional>

class QScrollArea;

namespace tavrin::landing {

// What other areas put into the personal landings: the driver's order statistics and the
// attention panel. Left empty, their places stay out of the page.
struct PersonalLandingParts {
    std::function<QWidget*(bool compact, QWidget* parent)> driverStats;
    std::function<QWidget*(bool compact, QWidget* parent)> attentionPanel;
};

// The child in a card on the surface colour, at least `minHeight` high.
class LandingPaneCard : public QWidget {
    Q_OBJECT
public:
    LandingPaneCard(QWidget* child, int minHeight, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A primary and a secondary pane, 8 to 6 with 20 between, stacked when either would get less than 400.
class LandingTwoPaneSection : public QWidget {
    Q_OBJECT
public:
    LandingTwoPaneSection(QWidget* primary, QWidget* secondary, QWidget* parent = nullptr);
    [[nodiscard]] bool sideBySide() const { return !m_secondary || twoPanesSideBySide(width()); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    [[nodiscard]] QSize sizeHint() const override { return {1000, heightForWidth(1000)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    [[nodiscard]] static int paneHeight(QWidget* pane, int w);
    QWidget* m_primary;
    QWidget* m_secondary;
};

// A card holding an inner card with the content.
class CompactHeroCard : public QWidget {
    Q_OBJECT
public:
    explicit CompactHeroCard(QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The signed-in user's card: contact lines, binding badge, employee id, role, location, department.
class CompactUserInfoCard : public QWidget {
    Q_OBJECT
public:
    CompactUserInfoCard(const UserInfoCardData& data, QWidget* parent = nullptr);
    [[nodiscard]] const UserInfoCardData& data() const { return m_data; }
    [[nodiscard]] QString badgeText() const { return m_badge; }

private:
    UserInfoCardData m_data;
    QString m_badge;
};

// A scroll page under a pinned collapsing header.
class CollapsingScrollPage : public QWidget {
    Q_OBJECT
public:
    CollapsingScrollPage(LandingCollapsingHeader* header, QWidget* content, bool fillViewport, QWidget* parent = nullptr);
    [[nodiscard]] LandingCollapsingHeader* header() const { return m_header; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LandingCollapsingHeader* m_header;
    QScrollArea* m_scroll;
    QWidget* m_trailing = nullptr;
    bool m_fill;
};

struct LandingTime {
    const Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
};

// The wide personal landing: the banner header over the modules and the attention pane.
class PersonalLandingView : public QWidget {
    Q_OBJECT
public:
    PersonalLandingView(const QString& tenantName, const QList<LandingModuleDef>& modules, bool isLoading, bool driver,
                        const PersonalLandingParts& parts, LandingTime time, QWidget* parent = nullptr);
    [[nodiscard]] CollapsingScrollPage* page() const { return m_page; }
    [[nodiscard]] LandingTwoPaneSection* panes() const { return m_panes; }

private:
    CollapsingScrollPage* m_page;
    LandingTwoPaneSection* m_panes;
};

// The compact personal landing: greeting bar and user card over the modules in rows.
class PersonalCompactView : public QWidget {
    Q_OBJECT
public:
    PersonalCompactView(const QList<LandingModuleDef>& modules, bool isLoading, const QString& userName, const QString& tenantName,
                        bool driver, const UserInfoCardData& card, const PersonalLandingParts& parts, QWidget* parent = nullptr);
    [[nodiscard]] CollapsingScrollPage* page() const { return m_page; }

private:
    CollapsingScrollPage* m_page;
};

} // namespace tavrin::landing
