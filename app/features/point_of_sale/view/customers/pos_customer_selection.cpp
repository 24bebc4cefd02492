#include "features/point_of_sale/view/customers/pos_customer_selection.h"

#include "core/l10n/bidi_text.h"
#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/point_of_sale/application/pos_customer_use_case.h"
#include "features/point_of_sale/view/customers/pos_customer_fields.h"
#include "features/point_of_sale/view/customers/pos_phone_rules.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::pos::customers {


namespace {

QString keyOf(const PosCustomerEntity& c) { return normalizePhoneKey(c.phoneNumber.value_or(QString())); }

class SuggestionRow : public QWidget {
public:
    SuggestionRow(const PosCustomerEntity& c, bool divider, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_onTap(std::move(onTap)), m_divider(divider)
    {
        setObjectName(QStringLiteral("suggestionRow"));
        setCursor(Qt::PointingHandCursor);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(12, 8, 12, 8);
        col->setSpacing(2);
        const QChar mark = ui::Ctx::isAr(parent) ? QChar(0x200F) : QChar(0x200E);
        auto* name = new QLabel(mark + c.fullName, this);
        name->setTextFormat(Qt::PlainText);
        name->setFont(till::font(parent, 14, 600));
        ui::setLabelColor(name, ui::Ctx::colorScheme(parent).onSurface);
        auto* phone = new QLabel(ltrRun(formatPosPhoneForDisplay(c.phoneNumber)), this);
        phone->setTextFormat(Qt::PlainText);
        phone->setFont(till::font(parent, 12.5, 400));
        ui::setLabelColor(phone, ui::Ctx::colorScheme(parent).onSurfaceVariant);
        col->addWidget(name);
        col->addWidget(phone);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_divider)
            return;
        QPainter p(this);
        p.setPen(QPen(ui::withOpacity(ui::Ctx::colorScheme(this).outline, 0.3), 1));
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    bool m_divider;
};

} // namespace

PosSelectCustomerContent::PosSelectCustomerContent(bool hasSelectedCustomer, std::vector<PosCustomerEntity> customers,
                                                   std::optional<QString> initialPhone, ContinueStep onContinue,
                                                   ClearStep onClearSelection, std::shared_ptr<PosCustomerUseCase> useCase,
                                                   TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_customers(std::move(customers)), m_onContinue(std::move(onContinue)),
      m_onClear(std::move(onClearSelection)), m_useCase(std::move(useCase)), m_debounce(timers.create())
{
    setObjectName(QStringLiteral("posSelectCustomerContent"));
    m_debounce->setSingleShot(true);
    connect(m_debounce.get(), &Timer::timeout, this, [this] { performRemoteSearch(m_pendingQuery); });
    const QWidget* c = parent ? parent : this;
    const auto& s = ui::Ctx::colorScheme(c);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 20);
    col->setSpacing(12);
    auto* heading = new QLabel(ui::tx(c, "Enter the customer phone number ", "ادخل رقم هاتف العميل "), this);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("selectHeading"));
    heading->setFont(till::font(c, 14, 600));
    ui::setLabelColor(heading, s.onSurface);
    heading->setWordWrap(true);
    col->addWidget(heading);

    QString start;
    if (initialPhone && !initialPhone->trimmed().isEmpty()) {
        start = initialPhone->trimmed();
        const QString key = normalizePhoneKey(start);
        for (const auto& cu : m_customers)
            if (keyOf(cu) == key) {
                m_picked = cu;
                break;
            }
    }
    PosFormField::Options fo;
    fo.label = ui::tx(c, "Phone number", "رقم الهاتف");
    fo.keyboard = ui::KeyboardKind::phone;
    fo.action = FieldAction::done;
    fo.icon = sheet::SheetIcon::phone;
    fo.validator = [this](const QString& t) { return validatePhone(this, t); };
    fo.onChanged = [this](const QString&) { onInputChanged(); };
    fo.text = start;
    m_phone = new PosFormField(std::move(fo), this);
    col->addWidget(m_phone);

    m_box = new QScrollArea(this);
    m_box->setObjectName(QStringLiteral("suggestionBox"));
    m_box->setWidgetResizable(true);
    m_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_box->setFrameShape(QFrame::NoFrame);
    m_box->viewport()->setAutoFillBackground(false);
    m_box->installEventFilter(this);
    m_rows = new QWidget(m_box);
    m_rows->setObjectName(QStringLiteral("suggestionRows"));
    m_rows->setAutoFillBackground(false);
    // The box paints its own card: the scroll area's parts stay clear over it in either look.
    m_box->setStyleSheet(QStringLiteral("#suggestionBox, #suggestionBox > QWidget#qt_scrollarea_viewport, #suggestionRows"
                                        "{background: transparent;}"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_box->setWidget(m_rows);
    m_box->hide();
    m_box->setContentsMargins(1, 1, 1, 1);
    col->addWidget(m_box);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    m_continue = makeContinueButton(ui::tx(c, "Continue", "المتابعة"), this);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setOnPressed([this] { handleContinue(); });
    row->addWidget(m_continue, 1);
    if (hasSelectedCustomer) {
        m_unselect = new ui::AppActionButton(ui::tx(c, "Unselect customer", "إلغاء تحديد العميل"), this);
        m_unselect->setObjectName(QStringLiteral("unselectButton"));
        m_unselect->setFilled(false);
        m_unselect->setColors(Qt::transparent, s.error);
        m_unselect->setOnPressed([this] { handleClearSelection(); });
        row->addWidget(m_unselect);
    }
    col->addLayout(row);
    connect(m_phone->lineEdit(), &QLineEdit::textChanged, this, [this] { syncContinue(); });
    syncContinue();
}

PosSelectCustomerContent::~PosSelectCustomerContent()
{
    // A search that has not started yet never starts; an answer on its way is dropped.
    *m_alive = false;
    m_debounce->stop();
}

bool PosSelectCustomerContent::eventFilter(QObject* o, QEvent* e)
{
    // The box's frame: a rounded card behind the rows.
    if (o == m_box && e->type() == QEvent::Paint) {
        QPainter p(m_box);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(ui::Ctx::colorScheme(this).outline, 0.4), 1));
        p.setBrush(till::cardFill(this));
        p.drawRoundedRect(QRectF(m_box->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

QList<QWidget*> PosSelectCustomerContent::suggestionRows() const
{
    QList<QWidget*> out;
    for (int i = 0; i < m_rowsLayout->count(); ++i)
        if (QWidget* w = m_rowsLayout->itemAt(i)->widget())
            out << w;
    return out;
}

void PosSelectCustomerContent::syncContinue() { m_continue->setEnabled(!m_busy && !m_phone->text().isEmpty()); }

void PosSelectCustomerContent::onInputChanged()
{
    m_picked.reset();
    debounceSearch();
}

void PosSelectCustomerContent::debounceSearch()
{
    m_debounce->stop();
    const QString query = m_phone->text().trimmed();
    if (query.isEmpty()) {
        ++m_generation;
        setSuggestions({});
        m_searching = false;
        m_phone->setSpinning(false);
        return;
    }
    setSuggestions(filteredLocalCustomers());
    m_searching = true;
    m_phone->setSpinning(true);
    m_pendingQuery = query;
    m_debounce->start(kDebounceMs);
}

std::vector<PosCustomerEntity> PosSelectCustomerContent::filteredLocalCustomers() const
{
    const QString k = normalizePhoneKey(m_phone->text());
    std::vector<PosCustomerEntity> out;
    if (k.isEmpty())
        return out;
    for (const auto& c : m_customers) {
        if (keyOf(c).contains(k))
            out.push_back(c);
        if (out.size() == 6)
            break;
    }
    return out;
}

QCoro::Task<void> PosSelectCustomerContent::performRemoteSearch(QString query)
{
    const int generation = ++m_generation;
    auto alive = m_alive;
    auto useCase = m_useCase;
    if (!useCase)
        co_return;
    auto pending = useCase->searchCustomersRemote(query);
    const auto answer = co_await std::move(pending);
    // Gone, or a newer search (or an emptied field, or a pick) took over meanwhile.
    if (!*alive || generation != m_generation)
        co_return;
    std::vector<PosCustomerEntity> list;
    if (answer) {
        list = *answer;
        for (const auto& local : filteredLocalCustomers())
            if (std::none_of(answer->begin(), answer->end(), [&](const PosCustomerEntity& r) { return r.id == local.id; }))
                list.push_back(local);
        if (list.size() > 10)
            list.resize(10);
    } else {
        list = filteredLocalCustomers();
    }
    setSuggestions(std::move(list));
    m_searching = false;
    m_phone->setSpinning(false);
}

void PosSelectCustomerContent::setSuggestions(std::vector<PosCustomerEntity> list)
{
    m_suggestions = std::move(list);
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Measured row by row: rows added to a shown list only show on the next turn.
    int rowsHeight = 2;
    for (size_t i = 0; i < m_suggestions.size(); ++i) {
        auto* row = new SuggestionRow(m_suggestions[i], i + 1 < m_suggestions.size(), [this, i] { selectSuggestion(int(i)); },
                                      m_rows);
        m_rowsLayout->addWidget(row);
        row->show();
        rowsHeight += row->sizeHint().height();
    }
    m_box->setVisible(!m_suggestions.empty());
    const int cap = int(till::heightRatio(this) * till::kDesignHeight * 0.3);
    m_box->setFixedHeight(std::min(rowsHeight + 2, std::max(cap, 60)));
    updateGeometry();
    if (ui::ModalRoute* route = ui::ModalNavigator::routeOf(this))
        route->relayout();
}

void PosSelectCustomerContent::selectSuggestion(int index)
{
    if (index < 0 || index >= int(m_suggestions.size()))
        return;
    const PosCustomerEntity c = m_suggestions[size_t(index)];
    m_picked = c;
    m_debounce->stop();
    ++m_generation;
    // Not typing: no search starts and the pick stays.
    m_phone->setText(c.phoneNumber.value_or(QString()));
    setSuggestions({});
    m_searching = false;
    m_phone->setSpinning(false);
    syncContinue();
}

QCoro::Task<void> PosSelectCustomerContent::handleContinue()
{
    if (m_busy || !m_phone->validate())
        co_return;
    m_busy = true;
    m_continue->setBusy(true);
    syncContinue();
    auto alive = m_alive;
    auto step = m_onContinue;
    if (step) {
        auto pending = step(normalizePhoneInput(m_phone->text()), m_picked);
        co_await std::move(pending);
    }
    if (!*alive)
        co_return;
    m_busy = false;
    m_continue->setBusy(false);
    syncContinue();
    ui::closeModalOf(this);
}

QCoro::Task<void> PosSelectCustomerContent::handleClearSelection()
{
    if (m_busy)
        co_return;
    auto alive = m_alive;
    auto step = m_onClear;
    if (step) {
        auto pending = step();
        co_await std::move(pending);
    }
    if (*alive)
        ui::closeModalOf(this);
}

PosCustomerNotFoundContent::PosCustomerNotFoundContent(const std::optional<QString>& phone, CreateStep onCreate, QWidget* parent)
    : QWidget(parent), m_onCreate(std::move(onCreate))
{
    setObjectName(QStringLiteral("posCustomerNotFoundContent"));
    const QWidget* c = parent ? parent : this;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 20);
    col->setSpacing(16);
    m_form = new PosCustomerDetailsForm(phone.value_or(QString()), this);
    col->addWidget(m_form);
    m_continue = makeContinueButton(ui::tx(c, "Continue", "المتابعة"), this);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setOnPressed([this] { handleContinue(); });
    col->addWidget(m_continue);
}

QCoro::Task<void> PosCustomerNotFoundContent::handleContinue()
{
    if (m_busy || !m_form->validate())
        co_return;
    m_busy = true;
    m_continue->setBusy(true);
    auto alive = m_alive;
    auto step = m_onCreate;
    if (step) {
        auto pending = step(m_form->firstName()->text().trimmed(), m_form->lastName()->text().trimmed(),
                            m_form->email()->text().trimmed(), normalizePhoneInput(m_form->phone()->text()));
        co_await std::move(pending);
    }
    if (!*alive)
        co_return;
    m_busy = false;
    m_continue->setBusy(false);
    ui::closeModalOf(this);
}

ui::ModalRoute* PosSelectCustomerModal(QWidget* context, bool hasSelectedCustomer, std::vector<PosCustomerEntity> customers,
                                      std::optional<QString> initialPhone, ClearStep onClearSelection, ContinueStep onContinue,
                                      std::shared_ptr<PosCustomerUseCase> useCase, TimerFactory& timers)
{
    sheet::PosModalSheetOptions o;
    o.stickyHeader = sheet::PosStickyHeaderConfig{false, ui::tx(context, "Select a customer", "اختر عميلاً"), {}, std::nullopt,
                                                  sheet::SheetIcon::personSearch};
    TimerFactory* t = &timers;
    o.childBuilder = [=](QWidget* page) -> QWidget* {
        return new PosSelectCustomerContent(hasSelectedCustomer, customers, initialPhone, onContinue, onClearSelection, useCase,
                                            *t, page);
    };
    return sheet::showPosDialogModalSheet(context, std::move(o));
}

ui::ModalRoute* PosCustomerNotFoundModal(QWidget* context, std::optional<QString> phone, CreateStep onCreate)
{
    sheet::PosModalSheetOptions o;
    o.stickyHeader = sheet::PosStickyHeaderConfig{false, ui::tx(context, "Customer not found", "لم يتم العثور على العميل"),
                                                  ui::tx(context, "fill the customer details", "أدخل بيانات العميل"),
                                                  std::nullopt, sheet::SheetIcon::personAdd};
    o.childBuilder = [=](QWidget* page) -> QWidget* { return new PosCustomerNotFoundContent(phone, onCreate, page); };
    return sheet::showPosDialogModalSheet(context, std::move(o));
}

namespace {

bool stillShown(const QPointer<QWidget>& w) { return w && w->isVisible(); }

std::optional<PosCustomerEntity> withKey(const std::vector<PosCustomerEntity>& list, const QString& key)
{
    for (const auto& c : list)
        if (keyOf(c) == key)
            return c;
    return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<PosCustomerEntity>> PosCustomerSelectionFlow::findCustomerByPhone(
    std::shared_ptr<PosScreensEnvironment> env, QString key)
{
    if (auto found = withKey(env->customers->state().customers, key))
        co_return found;
    std::function<bool(const PosCustomersState&)> accept = [key](const PosCustomersState& s) {
        return withKey(s.customers, key).has_value();
    };
    auto pending = env->customers->firstWhere(accept, std::chrono::milliseconds(kLookupWaitMs), env->timerFactory());
    const std::optional<PosCustomersState> state = co_await std::move(pending);
    if (!state)
        co_return std::nullopt;
    co_return withKey(state->customers, key);
}

QCoro::Task<void> PosCustomerSelectionFlow::onSelectCustomerTap(QWidget* context, std::shared_ptr<PosScreensEnvironment> env)
{
    if (!context || !env || !env->orders || !env->customers)
        co_return;
    QPointer<QWidget> screen(context);
    if (env->scanner)
        env->scanner->add(scanner_event::Dismissed{});
    auto pendingPhone = std::make_shared<std::optional<QString>>();

    const PosOrdersState& orders = env->orders->state();
    std::optional<PosCustomerEntity> current;
    if (orders.hasTabs())
        current = orders.activeTab().order.selectedCustomer;

    ContinueStep onContinue = [env, pendingPhone](QString phoneNumber,
                                                  std::optional<PosCustomerEntity> selected) -> QCoro::Task<void> {
        pendingPhone->reset();
        if (selected) {
            env->orders->add(orders_event::SelectCustomer{*selected});
            co_return;
        }
        const QString key = normalizePhoneKey(phoneNumber);
        if (key.isEmpty())
            co_return;
        auto lookup = findCustomerByPhone(env, key);
        const std::optional<PosCustomerEntity> found = co_await std::move(lookup);
        if (found)
            env->orders->add(orders_event::SelectCustomer{*found});
        else
            *pendingPhone = phoneNumber.trimmed();
    };
    ClearStep onClear = [env]() -> QCoro::Task<void> {
        env->orders->add(orders_event::ClearCustomer{});
        if (env->scanner)
            env->scanner->add(scanner_event::Opened{});
        co_return;
    };
    auto* route = PosSelectCustomerModal(context, current.has_value(), env->customers->state().customers,
                                         current ? current->phoneNumber : std::nullopt, onClear, onContinue,
                                         env->customerUseCase, env->timerFactory());
    auto closing = ui::untilClosed(route);
    co_await std::move(closing);
    if (!stillShown(screen) || !*pendingPhone)
        co_return;

    CreateStep onCreate = [env, screen](QString firstName, QString lastName, QString email,
                                        QString phoneNumber) -> QCoro::Task<void> {
        const QString key = normalizePhoneKey(phoneNumber);
        std::optional<QString> mail;
        if (!email.isEmpty())
            mail = email;
        // Armed only after the request: the states from the request on are the ones looked at.
        auto armed = std::make_shared<bool>(false);
        std::function<bool(const PosCustomersState&)> accept = [armed, key](const PosCustomersState& s) {
            return *armed && withKey(s.customers, key).has_value();
        };
        auto pending = env->customers->firstWhere(accept, std::chrono::milliseconds(kCreateWaitMs), env->timerFactory());
        *armed = true;
        env->customers->add(customers_event::CreateRequested{phoneNumber.trimmed(), firstName, lastName, mail});
        const std::optional<PosCustomersState> state = co_await std::move(pending);
        if (!state)
            co_return;
        const std::optional<PosCustomerEntity> created = withKey(state->customers, key);
        if (!created)
            co_return;
        env->orders->add(orders_event::SelectCustomer{*created});
        if (stillShown(screen))
            ui::showCustomSnackBarOverlay(screen, ui::tx(screen, "Customer created successfully", "تم إنشاء العميل بنجاح"), false,
                                          env->timers);
    };
    auto* notFound = PosCustomerNotFoundModal(context, *pendingPhone, onCreate);
    auto closingNotFound = ui::untilClosed(notFound);
    co_await std::move(closingNotFound);
}

} // namespace tavrin::pos::customers
