/*
 * Builds a scrolling catalogue page of interface widgets in its constructor. Each block there
 * makes a content widget and hands it to the local section function, which records the title and
 * wraps the content in a titled card. Several sizes are shares of the window's size, which is read
 * once, so they do not follow a later resize. After construction, the spinner button flips its own
 * flag, and a chip tap changes the selected set and rebuilds the whole chip row from it.
 */
#include "features/design_system/view/design_system_page.h"

#include "features/design_system/view/showcase_rows.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_labeled_value.h"
#include "core/utils/widgets/common/sar_icon.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::design_system {

using ui::Ctx;

namespace {

// Makes a label in the role's font, taken from the parent's theme, and in the given colour; both
// are set once, here.
QLabel* label(const QString& s, QWidget* parent, ui::TextRole role, QColor color)
{
    auto* l = new QLabel(s, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::themeOf(parent).font(role));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ui::css(color)));
    return l;
}

QWidget* wrapRow(QWidget* parent, const QList<QWidget*>& items) { return widgetRow(parent, items, 8); }

} // namespace

DesignSystemPage::DesignSystemPage(QWidget* parent) : QWidget(parent), m_searchController(new QLineEdit)
{
    const auto& s = Ctx::colorScheme(this);
    // A window width of 0 or less falls back to 1280, and such a height to 800, so the sizes
    // multiplied from them below stay above zero.
    const double screenW = ui::windowWidth(this) > 0 ? ui::windowWidth(this) : 1280;
    const double screenH = ui::windowHeight(this) > 0 ? ui::windowHeight(this) : 800;
    // The palette's Window colour is painted only with auto fill on. The palette is copied,
    // changed and set back, because palette() returns a const reference.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Ctx::pageBackground(this));
    setPalette(pal);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    ui::CompactAppBar::Params bp;
    bp.title = QStringLiteral("Design System");
    bp.centerTitle = true;
    bp.compactHeight = 100;
    col->addWidget(new ui::CompactAppBar(bp, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("dsBody"));
    // The id selector limits the background to this widget; a bare declaration would also apply to
    // the widgets inside it.
    body->setStyleSheet(QStringLiteral("#dsBody{background:%1;}").arg(ui::css(Ctx::pageBackground(this))));
    auto* bc = new QVBoxLayout(body);
    bc->setContentsMargins(16, 8, 16, 16);
    bc->setSpacing(int(screenH * 0.02));
    // Wraps content in a card and appends it to the page, so the order of calls is the order of
    // the cards and of m_sections. The content may come without a parent, as it is moved under the
    // card here. The function captures locals by reference and is used only during construction.
    auto section = [&](const QString& title, QWidget* content) {
        m_sections << title;
        auto* card = new QWidget(body);
        card->setObjectName(QStringLiteral("dsSection"));
        card->setStyleSheet(QStringLiteral("#dsSection{background:%1;border:1px solid %2;border-radius:12px;}")
                                .arg(ui::css(s.surface), ui::css(s.outlineVariant)));
        auto* cc = new QVBoxLayout(card);
        cc->setContentsMargins(0, 0, 0, 0);
        cc->setSpacing(0);
        auto* head = label(title, card, ui::TextRole::titleMedium, s.onSurface);
        head->setObjectName(QStringLiteral("dsSectionTitle"));
        head->setContentsMargins(16, 12, 16, 12);
        // The titles are Latin text, which a label would keep on the left; they start at the start side.
        head->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                           | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        cc->addWidget(head);
        auto* divider = new QWidget(card);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:%1;").arg(ui::css(s.outlineVariant)));
        cc->addWidget(divider);
        // The content gets its margins from an inner layout, so that the card's own can stay at 0
        // and the divider reach both edges.
        auto* inner = new QWidget(card);
        auto* il = new QVBoxLayout(inner);
        il->setContentsMargins(16, 12, 16, 16);
        content->setParent(inner);
        il->addWidget(content);
        cc->addWidget(inner);
        bc->addWidget(card);
    };

    // 1. Colours.
    {
        auto* w = new QWidget;
        auto* grid = new QGridLayout(w);
        grid->setSpacing(8);
        struct Swatch { const char* name; QColor fill, text; };
        // Each swatch pairs a fill with its text colour. A container or inverse role that is not a
        // valid QColor is replaced by a surface role, so the tile still has a colour to show.
        const QList<Swatch> swatches = {
            {"primary", s.primary, s.onPrimary}, {"secondary", s.secondary, s.onSecondary}, {"surface", s.surface, s.onSurface},
            {"surfaceContainer", s.surfaceContainer.isValid() ? s.surfaceContainer : s.surface, s.onSurface},
            {"error", s.error, s.onError}, {"outline", s.outline, s.surface}, {"outlineVariant", s.outlineVariant, s.onSurface},
            {"inverseSurface", s.inverseSurface.isValid() ? s.inverseSurface : s.onSurface,
             s.onInverseSurface.isValid() ? s.onInverseSurface : s.surface}};
        // The 64 are the side margins around the grid, 16 each from page and card on both sides; a
        // tile takes 26 % of the window width plus the 8 px gap. At 1280 that is 1216 / 340.8 =
        // 3.57, so 3 per row, and the eight tiles fill three rows. The lower bound of 1 keeps the
        // division and remainder below from dividing by zero in a very narrow window.
        const int perRow = std::max(1, int((screenW - 64) / (screenW * 0.26 + 8)));
        for (int i = 0; i < swatches.size(); ++i) {
            auto* tile = new QLabel(QString::fromLatin1(swatches[i].name), w);
            tile->setTextFormat(Qt::PlainText);
            tile->setObjectName(QStringLiteral("swatch-") + QString::fromLatin1(swatches[i].name));
            tile->setProperty("fill", swatches[i].fill);
            tile->setFixedSize(int(screenW * 0.26), int(screenH * 0.09));
            tile->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
            tile->setFont(ui::themeOf(this).font(ui::TextRole::labelSmall));
            tile->setStyleSheet(QStringLiteral("background:%1;color:%2;border:1px solid %3;border-radius:12px;padding:8px;")
                                    .arg(ui::css(swatches[i].fill), ui::css(swatches[i].text), ui::css(s.outlineVariant)));
            grid->addWidget(tile, i / perRow, i % perRow);
        }
        section(QStringLiteral("Colors"), w);
    }
    // 2. Typography.
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        const QList<std::pair<const char*, ui::TextRole>> roles = {
            {"headlineSmall", ui::TextRole::headlineSmall}, {"titleLarge", ui::TextRole::titleLarge},
            {"titleMedium", ui::TextRole::titleMedium},     {"titleSmall", ui::TextRole::titleSmall},
            {"bodyLarge", ui::TextRole::bodyLarge},         {"bodyMedium", ui::TextRole::bodyMedium},
            {"labelLarge", ui::TextRole::labelLarge},       {"labelSmall", ui::TextRole::labelSmall}};
        for (const auto& [name, role] : roles)
            l->addWidget(label(QString::fromLatin1(name) + QStringLiteral(" — The quick brown fox"), w, role, s.onSurface));
        section(QStringLiteral("Typography"), w);
    }
    // 3. Buttons.
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        // Any kind other than filled or outlined gets the text style. Only the filled style has
        // rules for the disabled state, with onSurface at 12 % as the fill and at 38 % as the
        // text. At the minimum height of 40, the radius of 20 makes the ends fully round.
        auto button = [&](const QString& t, const QString& kind) {
            auto* b = new QPushButton(t);
            ui::markKitButton(b);
            b->setMinimumHeight(40);
            if (kind == QLatin1String("filled"))
                b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:20px;padding:0 18px;}"
                                                "QPushButton:disabled{background:%3;color:%4;}")
                                     .arg(ui::css(s.primary), ui::css(s.onPrimary), ui::css(ui::withOpacity(s.onSurface, 0.12)),
                                          ui::css(ui::withOpacity(s.onSurface, 0.38))));
            else if (kind == QLatin1String("outlined"))
                b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:20px;padding:0 18px;}")
                                     .arg(ui::css(s.primary), ui::css(s.outline)));
            else
                b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:none;padding:0 12px;}").arg(ui::css(s.primary)));
            return b;
        };
        auto* disabled = button(QStringLiteral("Disabled"), QStringLiteral("filled"));
        disabled->setEnabled(false);
        m_spinnerButton = button(QStringLiteral("Tap → spinner"), QStringLiteral("filled"));
        m_spinnerButton->setObjectName(QStringLiteral("spinnerButton"));
        auto* spinner = new ui::KitSpinner(18, 2, m_spinnerButton);
        spinner->setColor(s.onPrimary);
        spinner->hide();
        // One click starts the spinner and the next ends it; no work runs behind it. The text is
        // emptied to make room for the spinner.
        connect(m_spinnerButton, &QPushButton::clicked, this, [this, spinner] {
            m_spinnerOn = !m_spinnerOn;
            m_spinnerButton->setText(m_spinnerOn ? QString() : QStringLiteral("Tap → spinner"));
            // The spinner is in no layout, so it is placed by hand from the button's size at the
            // click: 120 by 40 puts it at (51, 11).
            spinner->move((m_spinnerButton->width() - 18) / 2, (m_spinnerButton->height() - 18) / 2);
            spinner->setVisible(m_spinnerOn);
        });
        l->addWidget(wrapRow(w, {button("Filled", "filled"), button("Outlined", "outlined"), button("Text", "text"), disabled, m_spinnerButton}));
        auto* confirm = new ui::AppSlideAction(QStringLiteral("Slide to confirm"), [this] {
            ui::Ctx::showSnackBarMessage(this, ui::AppIcon::checkCircle, QStringLiteral("Slide confirmed"));
        });
        auto* inverted = new ui::AppSlideAction(QStringLiteral("Slide (inverted)"), [] {}, s.onSurface, s.surface);
        auto* loadingSlide = new ui::AppSlideAction(QStringLiteral("Slide (loading)"), [] {});
        loadingSlide->setBusy(true);
        for (QWidget* slide : {static_cast<QWidget*>(confirm), static_cast<QWidget*>(inverted), static_cast<QWidget*>(loadingSlide)}) {
            slide->setParent(w);
            l->addWidget(slide);
        }
        section(QStringLiteral("Buttons"), w);
    }
    // 4. Action buttons.
    {
        auto* w = new QWidget;
        auto* primary = new ui::AppActionButton(QStringLiteral("Primary"));
        primary->setAppIcon(ui::AppIcon::plus);
        primary->setButtonStyle(ui::AppButtonStyles::primary());
        primary->setOnPressed([] {});
        auto* secondary = new ui::AppActionButton(QStringLiteral("Secondary"));
        secondary->setAppIcon(ui::AppIcon::filterReset);
        secondary->setButtonStyle(ui::AppButtonStyles::secondary());
        secondary->setOnPressed([] {});
        auto* loading = new ui::AppActionButton(QStringLiteral("Loading"));
        loading->setButtonStyle(ui::AppButtonStyles::primary());
        loading->setBusy(true);
        loading->setOnPressed([] {});
        auto* iconOnly = new ui::AppActionButton(QString());
        iconOnly->setAppIcon(ui::AppIcon::headset);
        iconOnly->setIconOnly(true);
        iconOnly->setOnPressed([] {});
        auto* l = new QVBoxLayout(w);
        l->addWidget(wrapRow(w, {primary, secondary, loading, iconOnly}));
        section(QStringLiteral("Action buttons (AppActionButton)"), w);
    }
    // 5. Chips.
    {
        // The row and its layout are made once and stay. rebuildChips reads both, so they must
        // exist before its first call, and later calls swap only what is inside.
        m_chipRow = new QWidget;
        new QHBoxLayout(m_chipRow);
        m_chipRow->layout()->setContentsMargins(0, 0, 0, 0);
        rebuildChips();
        section(QStringLiteral("Chips (AppChip)"), m_chipRow);
    }
    // 6. Badges and status chips.
    {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        QList<QWidget*> badges;
        for (auto [t, tone] : {std::pair{"Primary", ui::KavBadgeTone::neutral}, {"Success", ui::KavBadgeTone::success},
                               {"Warning", ui::KavBadgeTone::warning}, {"Danger", ui::KavBadgeTone::danger},
                               {"Neutral", ui::KavBadgeTone::neutral}})
            badges << new ui::KavBadge(tone, QString::fromLatin1(t));
        l->addWidget(wrapRow(w, badges));
        ui::AppStatusChip::Options open;
        open.color = s.primary;
        ui::AppStatusChip::Options closed;
        closed.color = s.outline;
        l->addWidget(wrapRow(w, {new ui::AppStatusChip(QStringLiteral("Open"), open), new ui::AppStatusChip(QStringLiteral("Closed"), closed)}));
        section(QStringLiteral("Badges (KavBadge) & status chips (AppStatusChip)"), w);
    }
    {
        auto* w = new QWidget;
        auto* r = new QHBoxLayout(w);
        r->addWidget(new ui::AppLabeledValue(QStringLiteral("Employee ID"), QStringLiteral("EMP-1042")), 1);
        r->addWidget(new ui::AppLabeledValue(QStringLiteral("Role"), QStringLiteral("Cashier")), 1);
        r->addWidget(new ui::AppLabeledValue(QStringLiteral("Status"), std::nullopt, new ui::KavBadge(ui::KavBadgeTone::success, QStringLiteral("Active"))), 1);
        section(QStringLiteral("Labeled value (AppLabeledValue)"), w);
    }
    // 8. Search bar.
    {
        ui::AppSearchBar::Options o;
        o.semanticLabel = QStringLiteral("Demo search");
        o.hintText = QStringLiteral("Search…");
        // 7 % of the window height, but at least 40: a height of 800 gives 56, while 500 would
        // give 35 and so becomes 40.
        o.height = std::max(40, int(screenH * 0.07));
        section(QStringLiteral("Inputs (AppSearchBar)"), new ui::AppSearchBar(o, m_searchController));
    }
    {
        auto* w = new QWidget;
        auto* r = new QHBoxLayout(w);
        r->addWidget(new ui::SarPrice(QStringLiteral("1,250.00"), ui::themeOf(this).style(ui::TextRole::titleLarge)));
        r->addSpacing(16);
        r->addWidget(new ui::SarIcon(22));
        r->addStretch(1);
        section(QStringLiteral("Currency (SarPrice / RiyalIcon)"), w);
    }
    {
        auto* feedback = new ui::AppFeedbackState(QStringLiteral("Something went wrong — tap to retry"),
                                                  QStringLiteral("assets/icons/empty_box_lottie.json"), true, [] {}, screenH * 0.08);
        feedback->setFixedHeight(int(screenH * 0.22));
        section(QStringLiteral("Feedback (AppFeedbackState)"), feedback);
    }
    {
        auto* bar = new ui::AppBottomBar({{ui::AppIcon::home, QStringLiteral("Home"), [] {}, true},
                                          {ui::AppIcon::search, QStringLiteral("Stats"), [] {}, false},
                                          {ui::AppIcon::copy, QStringLiteral("Wallet"), [] {}, false},
                                          {ui::AppIcon::menu, QStringLiteral("More"), [] {}, false}},
                                         ui::AppBottomBarAction{ui::AppIcon::plus, [] {}});
        section(QStringLiteral("Bottom nav (AppBottomBar)"), bar);
    }
    // Takes up the spare height when the window is taller than the cards, which would otherwise be
    // stretched to fill it.
    bc->addStretch(1);
    // Set only after the body has its layout, since a layout added later would leave the body
    // invisible in the scroll area. The scroll area owns the body from here.
    scroll->setWidget(body);
    col->addWidget(scroll, 1);
}

// Runs before QWidget's destructor deletes the children, so the search bar can still exist while
// the line edit is deleted. If the line edit has a parent by then, Qt takes it off that parent's
// list, and it is not deleted twice.
DesignSystemPage::~DesignSystemPage()
{
    // The search text holder is the page's own; the bar hands it back when it goes first.
    delete m_searchController;
}

// Toggles one label; several can be selected at once. From the starting set of Selected, a tap on
// Default lights both, and a second tap on it leaves Selected alone. The label is not checked
// against the chips, so an unknown one is stored without showing in the row.
void DesignSystemPage::tapChip(const QString& label)
{
    if (m_selectedChips.contains(label))
        m_selectedChips.remove(label);
    else
        m_selectedChips.insert(label);
    rebuildChips();
}

// Empties the row and builds the chips anew from m_selectedChips, where the selection is kept. A
// chip's click leads here through tapChip, so the clicked chip is itself among those removed.
void DesignSystemPage::rebuildChips()
{
    const auto& s = Ctx::colorScheme(this);
    QLayout* l = m_chipRow->layout();
    // takeAt hands over the layout item but does not delete its widget, so both need deleting. The
    // trailing stretch also comes out here and has no widget.
    while (QLayoutItem* item = l->takeAt(0)) {
        if (item->widget()) {
            // Hidden at once, since the deletion waits for the event loop. It has to wait: the
            // clicked signal of one of these chips may still be running, and the name passed to
            // tapChip lives in that chip's connection.
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    for (const QString& name : {QStringLiteral("Default"), QStringLiteral("Selected"), QStringLiteral("Another")}) {
        const bool on = m_selectedChips.contains(name);
        auto* chip = new ui::KitPillButton(name, m_chipRow);
        chip->setObjectName(QStringLiteral("chip-") + name);
        // A selected chip has a primary border and text over a 12 % primary fill; the border width
        // is 1 in both states.
        ui::KitPillButton::Look look;
        look.fill = on ? ui::withOpacity(s.primary, 0.12) : QColor(Qt::transparent);
        look.border = on ? s.primary : s.outlineVariant;
        look.borderWidth = 1;
        look.text = on ? s.primary : s.onSurface;
        look.padX = 12;
        look.padY = 6;
        look.font = ui::themeOf(this).font(ui::TextRole::labelLarge);
        chip->setLook(look);
        connect(chip, &QAbstractButton::clicked, this, [this, name] { tapChip(name); });
        l->addWidget(chip);
    }
    // The cast relies on the constructor having made a QHBoxLayout, as QLayout itself has no
    // addStretch. The stretch keeps the chips together at the start of the row.
    static_cast<QHBoxLayout*>(l)->addStretch(1);
}

} // namespace tavrin::design_system
