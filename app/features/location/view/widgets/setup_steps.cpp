/*
 * Builds the pages of the device set-up wizard: tenant, setup type, branch, device name, the
 * review and the final success page. Each page gets its data and callbacks through its
 * constructor, draws the current choice from a value passed in, and reports taps through the
 * callbacks, so the choice itself is kept by the caller. The branch and device pages also have a
 * slot layout below their input; setSection and setValues empty it and build its content again,
 * which leaves the input above untouched while results change. Both slots stay empty until the
 * first of those calls.
 */
#include "features/location/view/widgets/setup_steps.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin::location {

namespace {

// Gives the colour as #AARRGGBB, a form style sheets accept; kSetupAccent becomes "#ff2a82d5". The
// alpha digits matter because the translucent tints below pass through here, and the default
// name() would drop them and turn the tints opaque.
QString css(const QColor& c) { return c.name(QColor::HexArgb); }

// The colour of secondary text. It falls back to the on-surface colour when the theme sets no
// variant, so the text stays visible.
QColor muted(const QWidget* w)
{
    const auto& s = ui::themeOf(w).scheme;
    return s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
}

// Intro, 32 of space, then the content.
QVBoxLayout* stepLayout(QWidget* step, const QString& chip, const QString& heading, const QString& explanation, int gap = 32)
{
    // Installs the layout on the step itself. Spacing is 0, so every gap between blocks is one the
    // caller adds explicitly.
    auto* l = new QVBoxLayout(step);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(setupStepIntro(chip, heading, explanation, step));
    l->addSpacing(gap);
    return l;
}

// A box at most `maxWidth` wide at the start edge.
QWidget* capped(QWidget* child, int maxWidth, QWidget* parent)
{
    child->setMaximumWidth(maxWidth);
    auto* box = new QWidget(parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    // The child usually arrives parented to the step. Moving it into the box makes the box its
    // owner and the frame for its geometry.
    child->setParent(box);
    // With stretch 1 against 0 the child takes the whole width until it reaches its maximum, and
    // only the remainder goes to the trailing stretch. In a 1000 wide step a child capped at 768
    // leaves 232 empty at the end edge.
    l->addWidget(child, 1);
    l->addStretch(0);
    return box;
}

// Empties a slot before it is filled again. It handles widgets put directly into the slot, not
// nested layouts, which is why callers wrap their content in one box widget and add that.
void clearLayout(QVBoxLayout* slot)
{
    // takeAt(0) returns null once the layout is empty, which ends the loop; an empty slot is left
    // as it is.
    while (QLayoutItem* item = slot->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so without hiding, the old content could still be
            // painted together with the new.
            w->hide();
            // Deletion is deferred because a rebuild can start from a callback of a widget inside
            // this very content, such as the "Clear search" link or a retry link. Deleting it at
            // once would destroy the sender while its handler is still running.
            w->deleteLater();
        }
        // takeAt hands the layout item over to the caller. Deleting it does not delete the widget
        // it refers to.
        delete item;
    }
}

} // namespace

// --- tenant

TenantPickStep::TenantPickStep(const QList<SetupTenant>& tenants, const QString& selectedId,
                               std::function<void(QString)> onSelect, bool compact, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tenantPickStep"));
    auto* l = stepLayout(this, ui::tx(this, "Step 1 From 4", "الخطوة 1 من 4"),
                         ui::tx(this, "Which tenant is this device for?", "لأي شركة هذا الجهاز؟"),
                         ui::tx(this,
                                   "You have access to the tenants listed below. Select the organisation this counter "
                                   "will belong to.",
                                   "لديك وصول إلى الشركات أدناه. اختر المنظمة التي ينتمي إليها هذا الجهاز."));
    QList<QWidget*> cards;
    for (const auto& t : tenants) {
        SetupChoiceCard::Content c;
        c.title = t.name;
        c.initials = t.initials();
        c.logoUrl = t.logoUrl;
        // The lambda copies the callback and the id, since `t` refers into the caller's list,
        // which may be gone when the card is tapped. The card has no setter for its selected
        // state, so showing another choice means building the step again. An id that matches no
        // tenant leaves every card unselected.
        auto* card = new SetupChoiceCard(c, t.id == selectedId, [onSelect, id = t.id] { onSelect(id); }, compact, this);
        m_cards.push_back(card);
        cards.push_back(card);
    }
    SetupChoiceGrid::Options o;
    o.maxTileWidth = compact ? 150 : 250;
    o.aspect = compact ? 1.0 : 1.5;
    l->addWidget(new SetupChoiceGrid(cards, o, this));
    // Takes the spare height, so the content stays at the top of a tall window.
    l->addStretch(1);
}

// --- setup type

UserTypePickStep::UserTypePickStep(std::optional<bool> current, std::function<void(bool)> onChange, bool compact,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("userTypePickStep"));
    auto* l = stepLayout(this, ui::tx(this, "Step 2 From 4", "الخطوة 2 من 4"),
                         ui::tx(this, "Choose Setup Type", "اختر نوع الإعداد"),
                         ui::tx(this, "Select whether this device will be assigned to an employee or a location.",
                                   "حدّد ما إذا كان هذا الجهاز سيُخصّص لموظف أو لموقع."));
    SetupChoiceCard::Content personal;
    personal.glyph = SetupGlyph::person;
    personal.title = ui::tx(this, "Personal login", "تسجيل دخول شخصي");
    personal.subtitle = ui::tx(this, "Each person signs in with their own account on this device.",
                                  "يقوم كل شخص بتسجيل الدخول بحسابه الخاص على هذا الجهاز.");
    // On compact windows the two cards are stacked one per row, so each uses the row form with the
    // glyph beside the texts; on wide windows they are tiles in a grid.
    personal.horizontal = compact;
    SetupChoiceCard::Content shared;
    shared.glyph = SetupGlyph::twoPersons;
    shared.title = ui::tx(this, "Shared store device", "جهاز متجر مشترك");
    shared.subtitle = ui::tx(this, "Device acts as the identity — anyone at the counter operates it.",
                                " يستخدمه أي شخص في الموقع");
    shared.horizontal = compact;
    // An empty optional is equal to neither true nor false, so before a choice is made both cards
    // are unselected. Testing `!current` for the shared card would wrongly select it in that
    // state.
    m_personal = new SetupChoiceCard(personal, current == true, [onChange] { onChange(true); }, compact, this);
    m_personal->setObjectName(QStringLiteral("personalLogin"));
    m_shared = new SetupChoiceCard(shared, current == false, [onChange] { onChange(false); }, compact, this);
    m_shared->setObjectName(QStringLiteral("sharedStoreDevice"));
    if (compact) {
        l->addWidget(m_personal);
        l->addSpacing(16);
        l->addWidget(m_shared);
    } else {
        SetupChoiceGrid::Options o;
        o.aspect = 1.9;
        // Two tiles of 342 and the grid's gap of 16 make 700, the cap given to the grid below.
        // Change the tile width and the cap together, or the pair no longer fills the capped width
        // exactly.
        o.maxTileWidth = 342;
        auto* grid = new SetupChoiceGrid({m_personal, m_shared}, o, this);
        l->addWidget(capped(grid, 700, this));
    }
    l->addStretch(1);
}

// --- location

LocationPickStep::LocationPickStep(const QString& tenantName, ui::TextController* search, Actions actions, bool compact,
                                   QWidget* parent)
    : QWidget(parent), m_search(search), m_actions(std::move(actions)), m_compact(compact)
{
    setObjectName(QStringLiteral("locationPickStep"));
    // The explanation has the tenant name in the middle of the sentence, so each language is
    // assembled from its own pieces instead of going through ui::tx.
    const bool ar = setupArabic(this);
    auto* l = stepLayout(this, ui::tx(this, "Step 3 From 4", "الخطوة 3 من 4"),
                         ui::tx(this, "Which branch will this device serve?", "ما الفرع الذي سيخدمه هذا الجهاز؟"),
                         ar ? QStringLiteral("اختر موقعًا تحت ") + tenantName + QStringLiteral(". تظهر فقط المواقع التي لديك وصول إليها.")
                            : QStringLiteral("Select a location under ") + tenantName
                                  + QStringLiteral(". Only locations you have access to are shown."));
    ui::AppSearchBar::Options o;
    o.hintText = ui::tx(this, "Search branches…", "ابحث عن الفروع…");
    o.semanticLabel = o.hintText;
    // Typing goes into the controller, which holds the search text for the step. The controller is
    // captured as a raw pointer, so it must outlive the bar.
    o.onChanged = [search](const QString& text) { search->setText(text); };
    o.onCleared = [search] { search->clear(); };
    m_bar = new ui::AppSearchBar(o, nullptr, this);
    // Shows a term that was already in the controller, so a step built again does not lose the
    // earlier search.
    m_bar->editor()->setText(search->text());
    l->addWidget(capped(m_bar, 768, this));
    l->addSpacing(16);
    // The results get a layout of their own so that setSection can replace them without touching
    // the search bar, which keeps its focus and cursor while results arrive.
    m_resultsSlot = new QVBoxLayout();
    m_resultsSlot->setContentsMargins(0, 0, 0, 0);
    l->addLayout(m_resultsSlot);
    l->addStretch(1);
    // A cleared field outside the bar (the empty state's link) shows in the bar too.
    connect(search, &ui::TextController::changed, this, [this](const QString& text) {
        // Stops the echo: text typed in the bar comes back through the controller already equal to
        // the editor's text, so nothing is written. Without the test, setText would move the
        // cursor to the end on each key press in the middle of a word.
        if (m_bar->editor()->text() != text)
            m_bar->editor()->setText(text);
    });
}

QLineEdit* LocationPickStep::searchEditor() const { return m_bar->editor(); }

// Rebuilds the results from one section, showing exactly one state, tested in this order: loading,
// error, cards, empty. Loading therefore hides items the section may still carry, and an error
// hides them too. The section is only read during the call; what the cards need later is copied
// into their callbacks. A changed selection also needs a new call, as existing cards are not
// updated.
void LocationPickStep::setSection(const SetupSection<SetupLocation>& section, const QString& selectedId)
{
    clearLayout(m_resultsSlot);
    // The old cards belong to the box just scheduled for deletion, so the pointers to them are
    // dropped here. The grid pointer stays null in each state that shows no cards.
    m_cards.clear();
    m_grid = nullptr;
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("locationResults"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    if (section.isLoading) {
        l->addWidget(setupSectionLoading(120, box));
    } else if (section.errorMessage) {
        l->addWidget(setupSectionError(*section.errorMessage, m_actions.retry, ui::tx(this, "Retry", "إعادة المحاولة"), box));
    } else if (!section.items.isEmpty()) {
        QList<QWidget*> cards;
        for (const auto& loc : section.items) {
            SetupChoiceCard::Content c;
            c.glyph = SetupGlyph::mapPin;
            c.title = loc.name;
            c.subtitle = loc.subtitle;
            // Captures copies of the select action and the id rather than `this` or `loc`, so the
            // card depends on neither the step's members nor the section. The action is called
            // without a test and must be set.
            auto* card = new SetupChoiceCard(c, loc.id == selectedId, [select = m_actions.select, id = loc.id] { select(id); },
                                             m_compact, box);
            m_cards.push_back(card);
            cards.push_back(card);
        }
        SetupChoiceGrid::Options o;
        o.maxTileWidth = m_compact ? 190 : 350;
        o.aspect = m_compact ? 1.0 : 1.5;
        o.loadingMore = section.isLoadingMore;
        // More pages exist while fewer items are loaded than the total: 20 of 45 offers more, 45
        // of 45 does not.
        o.hasMore = section.items.size() < section.total;
        o.onLoadMore = m_actions.loadMore;
        m_grid = new SetupChoiceGrid(cards, o, box);
        l->addWidget(m_grid);
    } else {
        // The empty state: a search that found nothing, or a tenant without locations.
        const QString query = m_search->text().trimmed();
        // The trimmed query decides the whole empty state, so a search of blanks counts as no
        // search: it shows the pin, the "No locations available" text and no clear link.
        auto* empty = new QWidget(box);
        empty->setObjectName(QStringLiteral("locationsEmpty"));
        auto* el = new QVBoxLayout(empty);
        el->setContentsMargins(0, 32, 0, 32);
        el->setSpacing(10);
        const auto& s = ui::themeOf(this).scheme;
        auto* circle = new QWidget(empty);
        circle->setFixedSize(64, 64);
        // A radius of 32 is half of the 64 side, which turns the square into a circle.
        circle->setStyleSheet(QStringLiteral("background: %1; border-radius: 32px;").arg(css(ui::withOpacity(s.primaryContainer, 0.6))));
        auto* cl = new QHBoxLayout(circle);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(new SetupGlyphView(query.isEmpty() ? SetupGlyph::mapPin : SetupGlyph::magnifier, 28, s.primary, circle),
                      0, Qt::AlignCenter);
        el->addWidget(circle, 0, Qt::AlignHCenter);
        const QString title = query.isEmpty() ? ui::tx(this, "No locations available", "لا توجد مواقع متاحة")
                                              : ui::tx(this, "No matching locations", "لا توجد مواقع مطابقة");
        auto* t = setupLabel(title, ui::TextRole::titleMedium, empty, {}, 600);
        t->setObjectName(QStringLiteral("emptyTitle"));
        t->setAlignment(Qt::AlignHCenter);
        el->addWidget(t);
        const QString why = query.isEmpty()
                                ? ui::tx(this, "There are no locations to set up under this tenant yet.",
                                            "لا توجد مواقع لإعدادها ضمن هذه المنشأة بعد.")
                                : ui::tx(this, "No locations match", "لا توجد مواقع تطابق") + QStringLiteral(" \"") + query
                                      + QStringLiteral("\".");
        auto* note = setupLabel(why, ui::TextRole::bodyMedium, empty, muted(this));
        note->setAlignment(Qt::AlignHCenter);
        note->setMaximumWidth(360);
        // The note gets 100 of 102 parts of the width until it reaches its maximum of 360; beyond
        // that the two equal stretches share the rest and keep it centred.
        auto* noteRow = new QHBoxLayout();
        noteRow->addStretch(1);
        noteRow->addWidget(note, 100);
        noteRow->addStretch(1);
        el->addLayout(noteRow);
        if (!query.isEmpty()) {
            // Clearing goes through the controller, not the bar. The connection made in the
            // constructor then empties the bar as well.
            auto* clear = new ui::AppTextLink(ui::tx(this, "Clear search", "مسح البحث"), [search = m_search] { search->clear(); },
                                              kSetupAccent, ui::AppIcon::close, ui::AppTextLinkSize::small,
                                              ui::AppTextLinkWeight::thick, empty);
            clear->setObjectName(QStringLiteral("clearSearch"));
            el->addWidget(clear, 0, Qt::AlignHCenter);
        }
        l->addWidget(empty);
    }
    m_results = box;
    m_resultsSlot->addWidget(box);
}

// --- device

DeviceRegisterStep::DeviceRegisterStep(const QString& locationName, ui::TextController* name, Actions actions,
                                       bool sameLocation, session::SnapshotPtr snapshot, QWidget* parent)
    : QWidget(parent), m_name(name), m_actions(std::move(actions)), m_sameLocation(sameLocation),
      m_snapshot(std::move(snapshot))
{
    setObjectName(QStringLiteral("deviceRegisterStep"));
    const bool ar = setupArabic(this);
    auto* l = stepLayout(
        this, ui::tx(this, "Step 4 From 4", "الخطوة 4 من 4"), ui::tx(this, "Name this device", "تسمية هذا الجهاز"),
        ar ? QStringLiteral("اختر اسمًا فريدًا لهذا الجهاز في ") + locationName
                 + QStringLiteral(". الأجهزة المسجّلة في هذا الموقع مدرجة أدناه للمرجع — اختر اسمًا غير مستخدم.")
           : QStringLiteral("Pick a unique name for this terminal at ") + locationName
                 + QStringLiteral(". Devices already registered at this location are listed below for reference — "
                                  "choose a name that's not in use."));
    // On each edit the owner is told first and the step redraws afterwards, so anything the owner
    // changes through setValues during nameChanged is already in place for that redraw. The name
    // is read through the controller at every refresh, so the controller must outlive the step.
    m_field = new DeviceNameField(
        name,
        [this] {
            // This action is optional; calling an empty std::function would throw.
            if (m_actions.nameChanged)
                m_actions.nameChanged();
            refresh();
        },
        std::nullopt, this);
    l->addWidget(capped(m_field, 768, this));
    l->addSpacing(26);
    m_registeredSlot = new QVBoxLayout();
    m_registeredSlot->setContentsMargins(0, 0, 0, 0);
    l->addLayout(m_registeredSlot);
    l->addStretch(1);
}

// Stores the section and the error before refreshing, because refresh reads both from the members.
// Keeping them also lets each key press redraw the page without new data from the owner.
void DeviceRegisterStep::setValues(const SetupSection<SetupDevice>& section, std::optional<QString> nameError)
{
    m_section = section;
    m_nameError = std::move(nameError);
    refresh();
}

// Recomputes the error under the field and builds the device list again from the typed name and
// the stored values. It runs on each edit and on each setValues, and the field itself is kept, so
// typing is not interrupted.
void DeviceRegisterStep::refresh()
{
    const bool ar = setupArabic(this);
    const QString typed = m_name->text();
    // The duplicate check is given the devices as a vector, so the loaded items are copied. Only
    // loaded pages are in it; devices on later pages are not part of this list.
    std::vector<SetupDevice> devices(m_section.items.begin(), m_section.items.end());
    const bool duplicate = isDeviceNameDuplicate(typed, devices, m_snapshot.get(), m_sameLocation);
    // A duplicate found locally wins over the error passed to setValues. Once the name is no
    // longer a duplicate that stored error shows again, and with none stored the field's error is
    // cleared.
    m_field->setError(duplicate ? std::optional(duplicateNameMessage(ar)) : m_nameError);

    clearLayout(m_registeredSlot);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("registeredDevices"));
    box->setMaximumWidth(768);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    const auto& s = ui::themeOf(this).scheme;
    if (m_section.isLoading) {
        l->addWidget(setupSectionLoading(120, box));
    } else if (m_section.errorMessage) {
        l->addWidget(setupSectionError(*m_section.errorMessage, m_actions.retry, ui::tx(this, "Retry", "إعادة المحاولة"), box));
    } else if (m_section.items.isEmpty()) {
        auto* note = new QWidget(box);
        note->setObjectName(QStringLiteral("firstDeviceNote"));
        note->setAttribute(Qt::WA_StyledBackground);
        // The id selector limits the border and background to the note. A rule without it would
        // also apply to the glyph and label inside and draw a border around each.
        note->setStyleSheet(QStringLiteral("#firstDeviceNote { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                .arg(css(ui::withOpacity(s.primaryContainer, 0.35)), css(s.outlineVariant)));
        auto* nl = new QHBoxLayout(note);
        nl->setContentsMargins(14, 12, 14, 12);
        nl->setSpacing(10);
        // Aligned to the top so the glyph stays beside the first line when the text wraps.
        nl->addWidget(new SetupGlyphView(SetupGlyph::info, 18, s.primary, note), 0, Qt::AlignTop);
        nl->addWidget(setupLabel(ui::tx(this, "No devices are registered at this location yet — this will be the first.",
                                           "لا توجد أجهزة مسجّلة في هذا الموقع بعد — سيكون هذا أول جهاز."),
                                 ui::TextRole::bodyMedium, note),
                      1);
        l->addWidget(note);
    } else {
        auto* head = new QHBoxLayout();
        head->setSpacing(8);
        head->addWidget(setupLabel(ui::tx(this, "Already registered at this location: ", "مسجّل في هذا الموقع"),
                                   ui::TextRole::bodyMedium, box, muted(this), -1, false));
        // Shows the total, not the number of chips: with 20 of 45 devices loaded it reads 45.
        auto* count = setupLabel(QString::number(m_section.total), ui::TextRole::labelMedium, box, kSetupAccent, 700, false);
        count->setObjectName(QStringLiteral("deviceCount"));
        count->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 2px 10px;")
                                 .arg(css(kSetupAccent), css(ui::withOpacity(kSetupAccent, 0.12))));
        head->addWidget(count);
        head->addStretch(1);
        l->addLayout(head);
        auto* chips = new QWidget(box);
        chips->setObjectName(QStringLiteral("deviceChips"));
        auto* flow = new SetupFlowLayout(chips, 8, 8);
        // The typed name is trimmed and lowered once, then compared with each lowered device name,
        // so typing "  TILL 1 " marks the chip "Till 1".
        const QString typedKey = typed.trimmed().toLower();
        for (int i = 0; i < m_section.items.size(); ++i) {
            const auto& d = m_section.items[i];
            // The empty test keeps a blank field from matching a device with an empty name. This
            // mark is worked out separately from isDeviceNameDuplicate above, so a change to how
            // names are compared has to consider both places.
            const bool clash = !typedKey.isEmpty() && d.name.toLower() == typedKey;
            ui::AppStatusChip::Options o;
            o.color = clash ? s.error : s.primary;
            o.background = clash ? ui::withOpacity(s.error, 0.08) : ui::withOpacity(s.primary, 0.08);
            if (clash)
                o.borderColor = s.error;
            o.flexibleLabel = true;
            auto* chip = new ui::AppStatusChip(d.name, o, chips);
            // Keeps the result on the chip itself, where clashingChips reads it back; the property
            // name must be the same in both.
            chip->setProperty("clash", clash);
            flow->addWidget(chip);
        }
        l->addWidget(chips);
        // While a page is being fetched the spinner stands in place of the button, so the same
        // page cannot be requested twice from here. The button also needs a loadMore action and
        // fewer loaded items than the total.
        if (m_section.isLoadingMore)
            l->addWidget(setupSectionLoading(48, box));
        else if (m_section.items.size() < m_section.total && m_actions.loadMore)
            l->addWidget(setupLoadMoreButton(m_actions.loadMore, box));
    }
    m_registered = box;
    m_registeredSlot->addWidget(box);
}

// Collects the label texts of the chips marked as clashing, by searching the current list box for
// status chips and reading their "clash" property. It returns an empty list before the first
// refresh, and in the loading, error and empty states, where no such chips exist.
QStringList DeviceRegisterStep::clashingChips() const
{
    QStringList out;
    if (!m_registered)
        return out;
    for (auto* chip : m_registered->findChildren<ui::AppStatusChip*>())
        if (chip->property("clash").toBool())
            for (auto* label : chip->findChildren<QLabel*>())
                out << label->text();
    return out;
}

// --- summary

ConfirmStep::ConfirmStep(const QString& tenantName, const QString& locationName, const QString& deviceLabel,
                         const QString& modeText, bool personal, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("confirmStep"));
    // A closer gap under the heading than the other steps': the whole card fits a 1366 × 768 screen
    // under the window's menu bar without a scroll.
    auto* l = stepLayout(this, ui::tx(this, "Review", "مراجعة"), ui::tx(this, "Summary Confirmation", "تأكيد الملخص"),
                         ui::tx(this, "Please review and confirm the submitted data.", "يرجى مراجعة البيانات المُدخلة وتأكيدها."), 16);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("summaryCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    const auto& s = ui::themeOf(this).scheme;
    // Limited by id to the card, so its border is not repeated on the rows and labels inside it.
    card->setStyleSheet(QStringLiteral("#summaryCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(css(ui::withOpacity(s.primaryContainer, 0.25)), css(s.outlineVariant)));
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(18, 6, 18, 6);
    cl->setSpacing(0);
    cl->addWidget(new SetupSummaryRow(new SetupIconCircle(SetupGlyph::building), ui::tx(this, "Tenant", "الشركة"), tenantName,
                                      nullptr, card));
    cl->addWidget(new SetupSummaryRow(new SetupIconCircle(SetupGlyph::mapPin), ui::tx(this, "Location", "الموقع"),
                                      locationName, nullptr, card));
    cl->addWidget(new SetupSummaryRow(new SetupIconCircle(SetupGlyph::device), ui::tx(this, "Device", "الجهاز"), deviceLabel,
                                      nullptr, card));
    // The flag only picks the glyph, one person or a group; the wording comes from modeText, so
    // the caller must keep the two in agreement.
    cl->addWidget(new SetupSummaryRow(new SetupIconCircle(personal ? SetupGlyph::person : SetupGlyph::group),
                                      ui::tx(this, "Mode", "الوضع"), modeText, nullptr, card));
    l->addWidget(capped(card, 768, this));
    l->addStretch(1);
}

// Reads the values back from the summary rows. The search is recursive, so it finds the rows
// although the card sits inside the box made by capped. They come in the order they were created:
// tenant, location, device, mode.
QStringList ConfirmStep::values() const
{
    QStringList out;
    for (auto* row : findChildren<SetupSummaryRow*>())
        out << row->value();
    return out;
}

// --- success

SetupSuccessView::SetupSuccessView(Values v, std::function<void()> onAction, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("setupSuccessView"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* col = new QWidget(this);
    col->setMaximumWidth(640);
    // The column gets 100 of 102 parts of the width up to its maximum of 640, and the equal
    // stretches on both sides keep it centred in a wider window.
    outer->addStretch(1);
    outer->addWidget(col, 100);
    outer->addStretch(1);
    auto* l = new QVBoxLayout(col);
    l->setContentsMargins(0, 8, 0, 8);
    l->setSpacing(0);
    l->addWidget(new SetupSuccessMark(col), 0, Qt::AlignHCenter);
    l->addSpacing(20);
    // The empty colour selects the label's default, the on-surface colour, and 700 is the font
    // weight.
    auto* title = setupLabel(v.title, ui::TextRole::headlineSmall, col, {}, 700);
    title->setObjectName(QStringLiteral("successTitle"));
    title->setAlignment(Qt::AlignHCenter);
    l->addWidget(title);
    l->addSpacing(8);
    auto* message = setupLabel(v.message, ui::TextRole::bodyMedium, col, muted(this));
    message->setObjectName(QStringLiteral("successMessage"));
    message->setAlignment(Qt::AlignHCenter);
    l->addWidget(message);
    l->addSpacing(26);
    // Rows built inside the column, so their texts take the window's theme.
    l->addWidget(new SetupSummaryCard(
        {new SetupSummaryRow(new SetupMonogram(v.initials), ui::tx(this, "Tenant", "الشركة"), v.tenantName, nullptr, col),
         new SetupSummaryRow(new SetupIconCircle(SetupGlyph::mapPin), ui::tx(this, "Location", "الموقع"), v.locationName,
                             nullptr, col),
         new SetupSummaryRow(new SetupIconCircle(SetupGlyph::device), ui::tx(this, "Device", "الجهاز"), v.deviceName,
                             nullptr, col),
         new SetupSummaryRow(new SetupIconCircle(v.personal ? SetupGlyph::person : SetupGlyph::group),
                             ui::tx(this, "Mode", "الوضع"), v.modeText, nullptr, col)},
        col));
    l->addSpacing(26);
    m_action = new ui::AppActionButton(v.actionLabel, col);
    m_action->setObjectName(QStringLiteral("successAction"));
    m_action->setFilled(true);
    m_action->setColors(kSetupAccent, QColor(Qt::white));
    m_action->setMinimumHeight(48);
    m_action->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The callback is moved into the button and is empty here afterwards, so it must not be used
    // again in this constructor.
    m_action->setOnPressed(std::move(onAction));
    l->addWidget(m_action);
}

} // namespace tavrin::location
