/*
 * Shows the till's customers as a searchable list and adds new ones through a modal. Search text
 * is reduced to a phone key and sent to the customers bloc, and each state the bloc reports comes
 * back through rebuildList(). The modal's form passes its values to CustomersPage::onSubmit(),
 * which sends the creation to the same bloc, waits for a state that settles it and returns an
 * error text or nothing. That result decides whether the modal stays open or closes. Code that may
 * run after a wait checks a shared alive flag before it touches its widget.
 */
#include "features/point_of_sale/view/customers/customers_page.h"

#include "core/utils/widgets/common/paint_helpers.h"
#include "core/l10n/bidi_text.h"
#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/point_of_sale/view/customers/pos_customer_fields.h"
#include "features/point_of_sale/view/customers/pos_phone_rules.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/till/till_search_field.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::pos::customers {


namespace {

// Plain text is forced because customer data goes through here: a name containing something like
// <b> must appear as typed and not be read as markup.
QLabel* label(QWidget* parent, const QString& t, double px, int weight, const QColor& color)
{
    auto* l = new QLabel(t, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(parent, px, weight));
    ui::setLabelColor(l, color);
    return l;
}

class GlyphBox : public QWidget {
public:
    GlyphBox(int size, QColor color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(size, size); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        sheet::paintSheetIcon(p, sheet::SheetIcon::person, QRectF(rect()), m_color);
    }

private:
    QColor m_color;
};

// The add button of the compact layout. It paints an icon and no text, so the accessible name is
// what a screen reader has to go by. The 8 px inset leaves 22 px of the 38 px square for the icon.
class SquareAdd : public QAbstractButton {
public:
    explicit SquareAdd(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(38, 38);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Add customer"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = ui::Ctx::colorScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(s.primary);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        sheet::paintSheetIcon(p, sheet::SheetIcon::personAdd, QRectF(rect()).adjusted(8, 8, -8, -8), s.onPrimary);
    }
};

} // namespace

// The card copies the customer's values into its labels once and does not follow later changes;
// rebuildList() makes new cards instead. Theme and language are looked up through the parent where
// there is one.
CustomerCard::CustomerCard(const PosCustomerEntity& c, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customerCard"));
    const auto& s = ui::Ctx::colorScheme(parent ? parent : this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(6);
    auto* top = new QHBoxLayout;
    // A name in the other script keeps to the start side of the card.
    const QChar mark = ui::Ctx::isAr(parent ? parent : this) ? QChar(0x200F) : QChar(0x200E);
    // The first strongly directional character decides which way the text runs, so the mark has to
    // come before the name. With Arabic active, a Latin name still starts at the right edge.
    auto* name = label(this, mark + c.fullName, 15, 700, s.onSurface);
    name->setObjectName(QStringLiteral("customerName"));
    top->addWidget(name, 1);
    auto* phone = label(this, ltrRun(formatPosPhoneForDisplay(c.phoneNumber)), 14, 600, s.primary);
    phone->setObjectName(QStringLiteral("customerPhone"));
    phone->setLayoutDirection(Qt::LeftToRight);
    top->addWidget(phone);
    col->addLayout(top);
    // A missing address and an empty one look the same on the card: both become two dashes.
    auto* mail = label(this, c.email && !c.email->isEmpty() ? *c.email : QStringLiteral("--"), 13, 400, s.onSurfaceVariant);
    mail->setObjectName(QStringLiteral("customerEmail"));
    // An address reads left to right in either language, at the end of the card.
    mail->setTextFormat(Qt::PlainText);
    // U+202A opens a left-to-right embedding and U+202C closes it. The pair must stay together,
    // and texts() has to strip whatever invisible characters are added here.
    mail->setText(QChar(0x202A) + mail->text() + QChar(0x202C));
    mail->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    col->addWidget(mail);
}

// Returns what a reader sees, without the invisible direction characters added for display. The
// removal works on copies, so the labels keep theirs. The order is that of creation: name, phone,
// email.
QStringList CustomerCard::texts() const
{
    QStringList out;
    for (auto* l : findChildren<QLabel*>())
        out << l->text()
                   .remove(QChar(0x202A))
                   .remove(QChar(0x202C))
                   .remove(QChar(0x200E))
                   .remove(QChar(0x200F))
                   .remove(QChar(0x2066))
                   .remove(QChar(0x2069));
    return out;
}

void CustomerCard::paintEvent(QPaintEvent*)
{
    const auto& s = ui::Ctx::colorScheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::withOpacity(s.outline, 0.35), 1));
    p.setBrush(s.isDark() ? s.surfaceContainerLowest : QColor(Qt::white));
    // A 1 px pen is centred on its path, so the half pixel inset keeps the whole border inside the
    // widget and on full pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

PosAddCustomerContent::PosAddCustomerContent(AddCustomerSubmit onSubmit, TimerFactory* timers, QWidget* parent)
    : QWidget(parent), m_onSubmit(std::move(onSubmit)), m_timers(timers)
{
    setObjectName(QStringLiteral("posAddCustomerContent"));
    const QWidget* c = parent ? parent : this;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 20);
    col->setSpacing(14);
    m_form = new PosCustomerDetailsForm(QString(), this);
    col->addWidget(m_form);
    m_error = label(this, QString(), 13, 600, ui::Ctx::colorScheme(c).error);
    m_error->setObjectName(QStringLiteral("submitError"));
    m_error->setWordWrap(true);
    m_error->hide();
    col->addWidget(m_error);
    m_add = makeContinueButton(ui::tx(c, "Add", "إضافة"), this);
    m_add->setObjectName(QStringLiteral("addButton"));
    // The returned task is dropped on purpose-free terms: a QCoro task starts at once and runs on
    // without its handle, so handleBtn() itself has to cope with the widget going away.
    m_add->setOnPressed([this] { handleBtn(); });
    col->addWidget(m_add);
}

// handleBtn() may still be waiting for the submit callback. It holds its own copy of this flag and
// stops when it finds it false.
PosAddCustomerContent::~PosAddCustomerContent() { *m_alive = false; }

// Visibility counts here, not just the stored text: isVisible() is also false while a parent is
// hidden, so the result is empty until the modal is on screen.
QString PosAddCustomerContent::errorText() const { return m_error->isVisible() ? m_error->text() : QString(); }

// Submits the form once. Validation comes before the busy state is set, so a rejected form leaves
// the button usable, and m_busy turns away a second press while the first is still waiting.
QCoro::Task<void> PosAddCustomerContent::handleBtn()
{
    if (m_busy || !m_form->validate())
        co_return;
    m_busy = true;
    m_add->setBusy(true);
    m_error->hide();
    auto alive = m_alive;
    // The callback can be a coroutine lambda, which reads its captures from the callable itself.
    // This copy lives in the coroutine frame and keeps them valid even if the widget and
    // m_onSubmit are destroyed during the wait.
    auto step = m_onSubmit;
    std::optional<QString> error;
    if (step) {
        auto pending = step(normalizePhoneInput(m_form->phone()->text()), m_form->firstName()->text().trimmed(),
                            m_form->lastName()->text().trimmed(), m_form->email()->text().trimmed());
        error = co_await std::move(pending);
    }
    // The widget may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!*alive)
        co_return;
    m_busy = false;
    m_add->setBusy(false);
    if (error) {
        m_error->setText(*error);
        m_error->show();
        // The error label was hidden and took no space. Showing it makes the content taller, so
        // the modal has to be laid out again.
        if (ui::ModalRoute* route = ui::ModalNavigator::routeOf(this))
            route->relayout();
        co_return;
    }
    // The window and the text are both looked up through this widget, so that happens while it is
    // still part of the modal.
    QWidget* window = this->window();
    const QString done = ui::tx(this, "Customer created successfully", "تم إنشاء العميل بنجاح");
    ui::closeModalOf(this);
    ui::showCustomSnackBarOverlay(window, done, false, m_timers);
}

ui::ModalRoute* PosAddCustomerModal(QWidget* context, AddCustomerSubmit onSubmit, TimerFactory* timers)
{
    sheet::PosModalSheetOptions o;
    o.stickyHeader = sheet::PosStickyHeaderConfig{
        false, ui::tx(context, "Add customer", "إضافة عميل"),
        ui::tx(context, "Fill all required Customer Information below.", "املأ جميع معلومات العميل المطلوبة أدناه"), std::nullopt,
        sheet::SheetIcon::personAdd};
    // The builder captures the callback and the timers by value, so it does not depend on this
    // function's arguments still existing when the sheet calls it.
    o.childBuilder = [=](QWidget* page) -> QWidget* { return new PosAddCustomerContent(onSubmit, timers, page); };
    return sheet::showPosDialogModalSheet(context, std::move(o));
}

CustomersPage::CustomersPage(std::shared_ptr<PosScreensEnvironment> env, std::optional<QString> initialQuery, QWidget* parent)
    : ui::EndDrawerHost(parent), m_env(std::move(env)), m_searchCtrl(new ui::TextController({}, this))
{
    setObjectName(QStringLiteral("customersPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::Ctx::pageBackground(this));
    setPalette(pal);

    // An initial query fills the field and searches at once, without the debounce that typing goes
    // through. If the text yields no phone key, the search is cleared instead of run with an empty
    // key. A query of spaces alone is ignored.
    if (initialQuery && !initialQuery->trimmed().isEmpty()) {
        m_searchCtrl->setText(initialQuery->trimmed());
        const QString key = normalizePhoneKey(initialQuery->trimmed());
        if (!key.isEmpty())
            m_env->customers->add(customers_event::Searched{key});
        else
            m_env->customers->add(customers_event::SearchCleared{});
    }

    ui::WideAppBar::Params bp;
    bp.onBack = [this] {
        if (m_env->back)
            m_env->back();
    };
    bp.showBack = true;
    bp.showSettings = true;
    bp.showLogo = true;
    bp.showNotifications = false;
    bp.showSearch = false;
    bp.logoVariant = ui::WideAppBarLogoVariant::tenant;
    m_bar = new ui::WideAppBar(bp, this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_bar);
    auto* body = new QWidget(this);
    auto* bc = new QVBoxLayout(body);
    bc->setContentsMargins(24, 16, 24, 16);
    bc->setSpacing(14);
    auto* title = label(body, ui::tx(this, "All Customers", "جميع العملاء"), 22, 800, ui::Ctx::colorScheme(this).onSurface);
    title->setObjectName(QStringLiteral("pageTitle"));
    bc->addWidget(title);
    m_searchRow = new QWidget(body);
    // The layout installs itself on the widget it is given. rebuildSearchRow() later casts it back
    // to QHBoxLayout, so the type here and the cast there must match.
    new QHBoxLayout(m_searchRow);
    m_searchRow->layout()->setContentsMargins(0, 0, 0, 0);
    bc->addWidget(m_searchRow);
    m_listArea = new QWidget(body);
    // rebuildList() casts this layout to QVBoxLayout and refills it, so it too must keep its type.
    new QVBoxLayout(m_listArea);
    m_listArea->layout()->setContentsMargins(0, 0, 0, 0);
    bc->addWidget(m_listArea, 1);
    m_column->addWidget(body, 1);

    // Must be set before rebuildSearchRow(), which reads it to choose between the compact and the
    // wide row.
    m_lastCompact = isCompact();
    rebuildSearchRow();
    if (m_lastCompact) {
        m_drawer = ui::WideAppBar::buildAppCompactSettingsDrawer(this);
        setEndDrawer(m_drawer);
    }

    connect(m_env->customers.get(), &BlocBase::stateChanged, this, &CustomersPage::rebuildList);
    if (m_env->watchBootstrapPhase) {
        auto alive = m_alive;
        m_phaseWatch = m_env->watchBootstrapPhase(this, [this, alive](const QString& phase) {
            if (!*alive)
                return;
            const bool now = phase == QLatin1String("in_progress");
            // Just entering or leaving "in_progress" matters. Changes between other phases stop
            // here and do not rebuild the list.
            if (now == m_bootstrapping)
                return;
            m_bootstrapping = now;
            rebuildList();
        });
    }
    // Fills the area for the state the bloc already has; the connection above reports later
    // changes alone.
    rebuildList();
}

CustomersPage::~CustomersPage()
{
    // The container's search query stays as it is.
    *m_alive = false;
    // The flag is already false by now, so a phase callback that still arrives returns before it
    // uses the page.
    m_phaseWatch.reset();
}

// Measures the window, not this widget, so the layout choice does not depend on how much of the
// window the page fills.
bool CustomersPage::isCompact() const { return ui::windowWidth(this) < kCompactBelow; }

void CustomersPage::resizeEvent(QResizeEvent* e)
{
    ui::EndDrawerHost::resizeEvent(e);
    const bool compact = isCompact();
    // A resize that stays on the same side of the limit ends here. Otherwise every step of
    // dragging the window edge would replace the search field, even while someone types in it.
    if (compact == m_lastCompact)
        return;
    m_lastCompact = compact;
    rebuildSearchRow();
    // The old drawer goes with the layout that carried it.
    if (m_drawer)
        m_drawer->deleteLater();
    m_drawer = compact ? ui::WideAppBar::buildAppCompactSettingsDrawer(this) : nullptr;
    setEndDrawer(m_drawer);
}

// Replaces the search field and the add button for the current layout. The typed text survives
// because it lives in m_searchCtrl, which belongs to the page and is handed to each new field.
void CustomersPage::rebuildSearchRow()
{
    auto* row = static_cast<QHBoxLayout*>(m_searchRow->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    till::TillSearchField::Params sp;
    sp.controller = m_searchCtrl;
    sp.hint = ui::tx(this, "search", "بحث");
    sp.height = 38;
    sp.onChanged = [this](const QString& t) { onSearchChanged(t); };
    // Submitting takes the same debounced path as typing, and clearing sends an empty text down
    // it.
    sp.onSubmitted = [this](const QString& t) { onSearchChanged(t); };
    sp.onClear = [this] { onSearchChanged(QString()); };
    m_search = new till::TillSearchField(sp, m_searchRow);
    if (m_lastCompact) {
        row->addWidget(m_search, 1);
        auto* add = new SquareAdd(m_searchRow);
        add->setObjectName(QStringLiteral("addCustomerSquare"));
        connect(add, &QAbstractButton::clicked, this, &CustomersPage::openAddModal);
        row->addWidget(add);
        m_addButton = add;
    } else {
        // In a window 1200 px wide the field gets 540 px; the stretch after it pushes the add
        // button to the far end.
        m_search->setFixedWidth(int(ui::windowWidth(this) * 0.45));
        row->addWidget(m_search);
        row->addStretch(1);
        auto* add = new ui::AppActionButton(ui::tx(this, "Add customer", "إضافة عميل"), m_searchRow);
        add->setObjectName(QStringLiteral("addCustomerButton"));
        add->setButtonStyle(ui::AppButtonStyles::primary());
        add->setOnPressed([this] { openAddModal(); });
        row->addWidget(add);
        m_addButton = add;
    }
}

// Trims the text and reduces it to the same kind of key that onSubmit() uses to compare phone
// numbers.
void CustomersPage::onSearchChanged(const QString& text)
{
    m_env->customers->searchDebounced(normalizePhoneKey(text.trimmed()));
}

// The search goes down through the scroll area, so it finds the cards in list mode and returns an
// empty list in the other modes.
QList<CustomerCard*> CustomersPage::cards() const { return m_listArea->findChildren<CustomerCard*>(); }

// Clears the area and builds one of four views, recorded in m_listMode. The order of the tests
// decides: with no customers, a running search gives the spinner, then a bootstrap with an empty
// field gives the loading text, and what is left gives the empty view. As soon as there are
// customers, the list is shown, even during a search or bootstrap.
void CustomersPage::rebuildList()
{
    auto* col = static_cast<QVBoxLayout*>(m_listArea->layout());
    while (QLayoutItem* item = col->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        delete item;
    }
    const auto& s = ui::Ctx::colorScheme(this);
    const PosCustomersState& state = m_env->customers->state();
    const bool searching = state.isSearching();
    m_trailingSpinner = false;
    if (state.customers.empty() && searching) {
        m_listMode = QStringLiteral("spinner");
        col->addStretch(1);
        col->addWidget(new ui::AppSpinner(28, 2.5, {}, m_listArea), 0, Qt::AlignHCenter);
        col->addStretch(1);
        return;
    }
    // Applies just while the field is empty. With text in it and no search running, the user gets
    // the "No customers found" view even during the bootstrap.
    if (state.customers.empty() && m_bootstrapping && m_searchCtrl->text().isEmpty()) {
        m_listMode = QStringLiteral("loading");
        col->addStretch(1);
        col->addWidget(new ui::AppSpinner(28, 2.5, {}, m_listArea), 0, Qt::AlignHCenter);
        auto* l = label(m_listArea, ui::tx(this, "Loading…", "جاري التحميل…"), 14, 500, s.onSurfaceVariant);
        l->setAlignment(Qt::AlignCenter);
        col->addWidget(l);
        col->addStretch(1);
        return;
    }
    if (state.customers.empty()) {
        m_listMode = QStringLiteral("empty");
        col->addStretch(1);
        // A share of the window height with a floor: a window 800 px high gives 120, one of 300 px
        // would give 45 and gets 60.
        const int h = std::max(60, int(ui::windowHeight(this) * 0.15));
        auto* anim = new ui::LottieView(QStringLiteral("assets/icons/single-user.json"), h, true, m_listArea);
        if (anim->isLoaded()) {
            anim->setColorOverrides(ui::ColorLottieDelegates::of(s.primary, s.secondary));
            col->addWidget(anim, 0, Qt::AlignHCenter);
        } else {
            // Without the animation in the bundle, a person glyph stands in for it.
            delete anim;
            col->addWidget(new GlyphBox(h, s.primary, m_listArea), 0, Qt::AlignHCenter);
        }
        auto* l = label(m_listArea, ui::tx(this, "No customers found", "لا يوجد عملاء"), 15, 600, s.onSurfaceVariant);
        l->setAlignment(Qt::AlignCenter);
        col->addWidget(l);
        col->addStretch(1);
        return;
    }
    m_listMode = QStringLiteral("list");
    auto* scroll = new QScrollArea(m_listArea);
    scroll->setObjectName(QStringLiteral("customersList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    auto* lc = new QVBoxLayout(list);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(8);
    for (const auto& c : state.customers)
        lc->addWidget(new CustomerCard(c, list));
    // Customers already in the state stay on screen during a search, and a small spinner below
    // them shows that the result may still change.
    if (searching) {
        lc->addWidget(new ui::AppSpinner(20, 2, {}, list), 0, Qt::AlignHCenter);
        m_trailingSpinner = true;
    }
    // Takes up the spare height, so that a few cards stay at the top at their own height instead
    // of spreading out.
    lc->addStretch(1);
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // setWidget turns it on
    // A window 1000 px high allows 700 px; one of 250 px would allow 175 and gets the minimum of
    // 200.
    scroll->setMaximumHeight(std::max(200, int(ui::windowHeight(this) * 0.7)));
    col->addWidget(scroll, 1);
}

void CustomersPage::openAddModal()
{
    auto alive = m_alive;
    PosAddCustomerModal(
        this,
        [this, alive](QString phone, QString first, QString last, QString email) -> QCoro::Task<std::optional<QString>> {
            // The callback holds a bare pointer to the page, so the flag has to be checked before
            // the member function is called.
            if (!*alive)
                co_return std::optional<QString>{};
            auto pending = onSubmit(std::move(phone), std::move(first), std::move(last), std::move(email));
            std::optional<QString> r = co_await std::move(pending);
            co_return r;
        },
        m_env->timers);
}

// Creates the customer and reports the outcome: a text to show in the modal, or an empty optional
// on success. Before sending anything it refuses a number whose key matches a customer already in
// the bloc's state, so the check reaches just the rows loaded at that moment.
QCoro::Task<std::optional<QString>> CustomersPage::onSubmit(QString phone, QString firstName, QString lastName, QString email)
{
    const QString key = normalizePhoneKey(phone);
    auto customers = m_env->customers;
    for (const auto& c : customers->state().customers)
        if (normalizePhoneKey(c.phoneNumber.value_or(QString())) == key)
            co_return ui::tx(this, "Customer already exists", "العميل موجود مسبقًا");
    const QString failed = ui::tx(this, "The customer could not be created. Try again.", "تعذر إنشاء العميل. حاول مرة أخرى.");
    // The creation's outcome, not the request, decides what the modal says: the states from the
    // request on are watched for its failure, its row in the list or its completion.
    auto armed = std::make_shared<bool>(false);
    // Set once a creating state has been seen. A loaded state counts as success just after that,
    // so creating followed by loaded is accepted, while a loaded state from a search ending in
    // between is not.
    auto sawCreating = std::make_shared<bool>(false);
    // The flags are captured as shared pointers because std::function copies its callable. With
    // plain bools, setting the flag below would not reach the copy that does the testing.
    std::function<bool(const PosCustomersState&)> accept = [armed, sawCreating, key](const PosCustomersState& s) {
        if (!*armed)
            return false;
        if (s.kind == PosCustomersState::Kind::creating) {
            *sawCreating = true;
            return false;
        }
        if (s.kind == PosCustomersState::Kind::error)
            return true;
        // The new number appearing in the list is proof enough, whether or not a creating state
        // was seen first.
        for (const auto& c : s.customers)
            if (normalizePhoneKey(c.phoneNumber.value_or(QString())) == key)
                return true;
        return *sawCreating && s.kind == PosCustomersState::Kind::loaded;
    };
    // The wait is set up before the event is added and armed right after, so that a state the bloc
    // emits promptly in answer to the event is not missed.
    auto pending = customers->firstWhere(accept, std::chrono::milliseconds(kCreateWaitMs), m_env->timerFactory());
    *armed = true;
    std::optional<QString> mail;
    // The optional is filled in every case: a blank email field is sent as an empty string, not as
    // a missing value.
    mail = email;
    customers->add(customers_event::CreateRequested{phone, firstName, lastName, mail});
    const std::optional<PosCustomersState> outcome = co_await std::move(pending);
    // No accepted state came within kCreateWaitMs, so the user gets the general failure text.
    if (!outcome)
        co_return failed;
    // The bloc's own message is preferred, but one without English text is replaced by the general
    // failure text, so the modal does not show a blank error.
    if (outcome->kind == PosCustomersState::Kind::error)
        co_return outcome->message.en.isEmpty() ? failed : ui::Ctx::tr(this, outcome->message);
    co_return std::optional<QString>{};
}

} // namespace tavrin::pos::customers
