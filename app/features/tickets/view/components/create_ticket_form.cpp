/*
 * Builds the form for a new ticket and turns its input into one CreateTicket event on the shared
 * bloc. Text edits and picks land in the text controllers and the m_selected members, and
 * syncButton follows them to enable the submit button. The category and type lists both come from
 * one loaded response, so their loaders wait for reloadFields to settle before reading it. The
 * bloc's answer returns through onState, which drives the spinner, the error line and the check
 * mark; after success a timer resets the bloc and clears the form.
 */
#include "features/tickets/view/components/create_ticket_form.h"

#include "core/constant/session_view.h"
#include "core/failures/rest_client_exception.h"
#include "core/logging/zone.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "features/tickets/view/components/ticket_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <qcoro/qcorosignal.h>

namespace tavrin::tickets {

namespace {

// An empty field's message is "input " and the field's label, in either language.
ui::Validator required(const QString& label)
{
    // The label is captured by copy because the validator is kept in the field's options after
    // this call returns.
    return [label](const std::optional<QString>& v) -> std::optional<QString> {
        // The same emptiness test as canSubmit, so a text the validator passes also counts there.
        if (!v || v->isEmpty())
            return QStringLiteral("input ") + label;
        return std::nullopt;
    };
}

// The drop-down carries its items as QVariant, so a type travels as a map. The keys "name" and
// "id" are read back by the type field's itemLabel and onChanged; a key renamed here must be
// renamed there too.
QVariant typeItem(const TicketTypeResponse& t)
{
    return QVariantMap{{QStringLiteral("name"), t.name}, {QStringLiteral("id"), t.id}};
}

} // namespace

// Widgets are built top to bottom, then the timer and the bloc are connected, and the loads start
// last, when the members their results touch exist. The callbacks handed to the widgets capture
// only `this`, since they run long after the constructor's locals are gone.
CreateTicketForm::CreateTicketForm(std::shared_ptr<TicketChatBloc> bloc, CreateTicketLoads loads, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_loads(std::move(loads)), m_titleText(new ui::TextController({}, this)),
      m_descriptionText(new ui::TextController({}, this))
{
    setObjectName(QStringLiteral("createTicketForm"));
    const auto* env = ui::kitEnv(this);
    const auto& scheme = env->theme().scheme;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    // A short sheet scrolls the fields; the button stays in view under them.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ticketFormFields"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    scroll->setWidget(body);
    // The sheet's surface shows through (setWidget makes the content fill itself).
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);

    v->addWidget(plainText(ui::tx(this, "Create Ticket", "إنشاء تذكرة"), ui::TextRole::titleMedium, scheme.primary, body));
    auto* intro = plainText(ui::tx(this, "Describe your issue to get started.", "يرجى تقديم وصف مفصل للمشكلة لإنشاء تذكرة"),
                        ui::TextRole::bodySmall, scheme.onSurfaceVariant, body);
    intro->setWordWrap(true);
    v->addWidget(intro);
    v->addSpacing(6);

    auto caption = [&](const QString& text, QWidget* host, QVBoxLayout* into) {
        into->addWidget(plainText(text, ui::TextRole::labelMedium, scheme.onSurface, host));
    };
    const QString titleLabel = ui::tx(this, " Title", " العنوان");
    const QString descriptionLabel = ui::tx(this, " Description", " الوصف");
    // Called only inside this constructor, so it may borrow locals by reference; the onChanged it
    // stores must not. The labels start with a space: " Title" gives the accessible name "Title"
    // and the hint " title".
    auto textOptions = [&](const QString& label, int lines) {
        ui::AppInputOptions o;
        o.accessibleName = label.trimmed();
        o.hint = label.toLower();
        o.validator = required(label);
        o.keyboard = lines > 1 ? ui::KeyboardKind::multiline : ui::KeyboardKind::text;
        o.action = lines > 1 ? ui::TextInputAction::newline : ui::TextInputAction::next;
        o.maxLines = lines;
        // With five lines the minimum equals the maximum, so the description keeps one height
        // whatever is typed. The title leaves the minimum at its default.
        if (lines > 1)
            o.minLines = lines;
        o.onChanged = [this](const QString&) { syncButton(); };
        // Its own padding: the density's would not leave the text its line in this column.
        o.decoration = ui::outlinedInputDecoration(this);
        return o;
    };
    caption(titleLabel, body, v);
    m_title = new ui::AppInput(m_titleText, textOptions(titleLabel, 1), body);
    m_title->setObjectName(QStringLiteral("ticketTitle"));
    v->addWidget(m_title);
    caption(descriptionLabel, body, v);
    m_description = new ui::AppInput(m_descriptionText, textOptions(descriptionLabel, 5), body);
    m_description->setObjectName(QStringLiteral("ticketDescription"));
    v->addWidget(m_description);

    const QString categoryLabel = ui::tx(this, " Category", " الفئة");
    caption(categoryLabel, body, v);
    ui::DropDownOptions cat;
    cat.title = categoryLabel.toLower();
    cat.required = true;
    cat.emptyString = QStringLiteral("No data found");
    cat.itemLabel = [](const QVariant& item) { return item.toString(); };
    cat.itemsLoader = [this] { return categoryItems(); };
    // The types offered depend on the category, so a new category drops the chosen type, both in
    // the field and in m_selectedType. Otherwise submit could send a type that belongs to another
    // category.
    cat.onChanged = [this](std::optional<QVariant> item) {
        if (item)
            m_selectedCategory = item->toString();
        else
            m_selectedCategory.reset();
        m_type->clearSelection();
        m_selectedType.reset();
        syncButton();
    };
    m_category = new ui::DropDownCustom(std::move(cat), body);
    m_category->setObjectName(QStringLiteral("ticketCategory"));
    v->addWidget(m_category);

    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    row->setSpacing(12);
    m_picks = row;
    auto* typeColumn = new QVBoxLayout;
    const QString typeLabel = ui::tx(this, " Type", " النوع");
    caption(typeLabel, body, typeColumn);
    ui::DropDownOptions type;
    type.title = typeLabel.toLower();
    type.required = true;
    // Shown when typeItems returns an empty list, which is what it does while no category is
    // chosen.
    type.emptyString = QStringLiteral("select category first");
    type.itemLabel = [](const QVariant& item) { return item.toMap().value(QStringLiteral("name")).toString(); };
    type.itemsLoader = [this] { return typeItems(); };
    type.onChanged = [this](std::optional<QVariant> item) {
        // Reset first, so a cleared selection leaves no type behind. A choice is rebuilt from the
        // item's map; only its name and id are filled in, and submit reads nothing else.
        m_selectedType.reset();
        if (item) {
            const QVariantMap m = item->toMap();
            m_selectedType = TicketTypeResponse{m.value(QStringLiteral("name")).toString(),
                                                m.value(QStringLiteral("id")).toLongLong(), std::nullopt};
        }
        syncButton();
    };
    m_type = new ui::DropDownCustom(std::move(type), body);
    m_type->setObjectName(QStringLiteral("ticketType"));
    typeColumn->addWidget(m_type);
    row->addLayout(typeColumn, 1);

    const auto& session = env->session();
    // A missing session counts as a shared device and shows the reporter. On a personal device
    // m_employee stays null, so each use of it elsewhere must test it first.
    if (!session || session->deviceMode != DeviceMode::personal) {
        auto* employeeColumn = new QVBoxLayout;
        caption(ui::tx(this, " Reporter", "منشئ التذكرة"), body, employeeColumn);
        // Not marked required, and its onChanged leaves the button alone: a ticket may be sent
        // with nobody chosen here.
        ui::DropDownOptions emp;
        emp.title = ui::tx(this, " Ticket Creator", " المستخدم المسؤول").toLower();
        emp.emptyString = ui::tx(this, "No active users yet", "لا يوجد مستخدمون نشطون بعد");
        emp.itemLabel = [](const QVariant& item) { return item.toMap().value(QStringLiteral("name")).toString(); };
        emp.itemsLoader = [this] { return employeeItems(); };
        emp.onChanged = [this](std::optional<QVariant> item) {
            m_selectedPerson.reset();
            if (item) {
                const QVariantMap m = item->toMap();
                m_selectedPerson = PersonPresent{m.value(QStringLiteral("userId")).toLongLong(),
                                                 m.value(QStringLiteral("name")).toString()};
            }
        };
        m_employee = new ui::DropDownCustom(std::move(emp), body);
        m_employee->setObjectName(QStringLiteral("ticketEmployee"));
        employeeColumn->addWidget(m_employee);
        row->addLayout(employeeColumn, 1);
    }
    v->addLayout(row);
    // Takes the height left over, so the fields stay together at the top of a tall sheet.
    v->addStretch(1);
    outer->addWidget(scroll, 9);

    m_error = plainText({}, ui::TextRole::bodySmall, scheme.error, this);
    m_error->setObjectName(QStringLiteral("submitError"));
    m_error->setWordWrap(true);
    // Takes its line only with a message in it: the fields keep that room in a short sheet.
    m_error->hide();
    outer->addWidget(m_error);
    auto* buttonArea = new QHBoxLayout;
    m_buttonLabel = ui::tx(this, "Submit", "إرسال");
    m_submit = new ui::AppActionButton(m_buttonLabel, this);
    m_submit->setObjectName(QStringLiteral("submitTicket"));
    m_submit->setFilled(true);
    m_submit->setOnPressed([this] { submit(); });
    buttonArea->addWidget(m_submit, 1);
    outer->addLayout(buttonArea, 1);

    // Gives the check mark kResetDelayMs on screen before the form empties. onState starts it when
    // a create has succeeded.
    m_resetTimer = env->timers().create();
    m_resetTimer->setSingleShot(true);
    connect(m_resetTimer.get(), &Timer::timeout, this, [this] {
        m_bloc->add(TicketChatEvent::Started{true, false});
        clearForm();
    });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &CreateTicketForm::onState);
    // Starting from the bloc's present kind keeps an earlier result from being taken for this
    // form's own. If the slice is already loaded when the form opens, the next stateChanged finds
    // the same kind and starts no reset.
    m_lastCreate = m_bloc->state().createTicket.kind();
    syncButton();

    runDetached(reloadFields());
    // The loader goes in as a parameter because a coroutine copies its parameters into its own
    // frame, while captures would die with the temporary lambda. The result is dropped;
    // employeeItems makes its own call when the list is opened.
    if (m_employee && m_loads.people) {
        // Started with the form, as its fields are; every opening of the list asks again.
        runDetached([](LoadPeoplePresent load) -> QCoro::Task<> { (void)co_await load(); }(m_loads.people));
    }
}

CreateTicketForm::~CreateTicketForm() = default;

void CreateTicketForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    arrangePicks();
}

bool CreateTicketForm::picksStacked() const { return m_picks->direction() == QBoxLayout::TopToBottom; }

// Chooses between one row and two from the label widths. Both columns have stretch 1, so the wider
// label sets the need of both. With labels of 60 and 90 px the need is 2 * (56 + 90) + 12 = 304. A
// form 340 px wide with a 14 px scroll bar has 340 - 32 - 14 = 294 and stacks them; at 360 px it
// has 314 and they share the row.
void CreateTicketForm::arrangePicks()
{
    if (!m_employee)
        return; // the type alone takes the row
    // A field keeps 16 px before its text and 40 px for its chevron.
    constexpr int kFieldChrome = 56;
    const QFontMetrics fm(ui::themeOf(this).font(ui::TextRole::labelMedium));
    const int need = 2 * (kFieldChrome + std::max(fm.horizontalAdvance(m_type->labelText()),
                                                  fm.horizontalAdvance(m_employee->labelText()))) + m_picks->spacing();
    const QMargins outer = layout()->contentsMargins();
    // Less the scroll bar a short sheet shows beside the fields.
    const int room = width() - outer.left() - outer.right() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool stack = room < need;
    m_picks->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QString CreateTicketForm::submitError() const { return m_error->text(); }

bool CreateTicketForm::canSubmit() const
{
    return !m_titleText->text().isEmpty() && !m_descriptionText->text().isEmpty() && m_selectedCategory &&
           m_selectedType;
}

// Has to run after each change to the texts, the category or the type, as nothing else updates the
// button's enabled state.
void CreateTicketForm::syncButton() { m_submit->setEnabled(canSubmit()); }

// Loads the categories and types and records either the response or the error, never both. Runs
// once from the constructor and again from categoryItems after a failure.
QCoro::Task<> CreateTicketForm::reloadFields()
{
    QPointer<CreateTicketForm> self = this;
    m_fieldsLoading = true;
    // A local copy keeps the callable alive in the coroutine's frame while the load is suspended,
    // even if the form and m_loads are destroyed meanwhile.
    auto load = m_loads.fields;
    std::optional<Result<TicketFieldsResponse>> result;
    if (load)
        result = co_await load();
    // The form may have been closed during the load; past this point members are written, so the
    // check must come first.
    if (!self)
        co_return;
    m_fieldsLoading = false;
    if (result && *result) {
        m_fields = **result;
        m_fieldsError.reset();
        m_loadError.clear();
    } else {
        // A failure also drops the earlier response. With no loader set there is no result to take
        // an error from, so a general "Error" stands in.
        m_fields.reset();
        m_fieldsError = result ? result->error().exception
                               : RestClientException(RestClientException::Kind::Client, {QStringLiteral("Error"), QStringLiteral("Error")});
        // This text is resolved in English whatever the app's language, unlike the submit error in
        // onState.
        m_loadError = m_fieldsError->message().resolve(QStringLiteral("en"));
    }
    // Emitted last, once the loading flag, the response and the error are in place, because the
    // waiting loaders read them as soon as they resume.
    Q_EMIT fieldsSettled();
}

// Three cases: a load under way is waited for, a failed one is started again, and a finished one
// is served from m_fields without another request.
QCoro::Task<QVariantList> CreateTicketForm::categoryItems()
{
    QPointer<CreateTicketForm> self = this;
    if (m_fieldsLoading)
        co_await qCoro(this, &CreateTicketForm::fieldsSettled);
    else if (!m_fields)
        co_await reloadFields(); // a failed load is asked again from the field
    if (!self)
        co_return {};
    // The error is thrown to the drop-down, so a failed load is not taken for an empty list.
    if (!m_fields)
        throw m_fieldsError.value_or(RestClientException());
    QVariantList out;
    for (const TicketCategoryResponse& c : m_fields->categories)
        out << c.category;
    co_return out;
}

// Waits for a load under way but starts none of its own: after a failure it throws the stored
// error, and opening the category field is what tries again.
QCoro::Task<QVariantList> CreateTicketForm::typeItems()
{
    QPointer<CreateTicketForm> self = this;
    if (m_fieldsLoading)
        co_await qCoro(this, &CreateTicketForm::fieldsSettled);
    if (!self)
        co_return {};
    if (m_fieldsError)
        throw *m_fieldsError;
    QVariantList out;
    if (!m_fields || !m_selectedCategory)
        co_return out;
    // The category is matched by its text and the search stops at the first match, so a second
    // entry with the same text would add no types.
    for (const TicketCategoryResponse& c : m_fields->categories)
        if (c.category == *m_selectedCategory) {
            for (const TicketTypeResponse& t : c.types)
                out << typeItem(t);
            break;
        }
    co_return out;
}

// Asks the people loader on each call and keeps no copy. The keys "userId" and "name" are the ones
// the reporter's onChanged reads back.
QCoro::Task<QVariantList> CreateTicketForm::employeeItems()
{
    QVariantList out;
    if (!m_loads.people)
        co_return out;
    const auto result = co_await m_loads.people();
    if (!result)
        throw result.error().exception;
    for (const PersonPresent& p : distinctPeople(*result))
        out << QVariantMap{{QStringLiteral("userId"), p.userId}, {QStringLiteral("name"), p.name}};
    co_return out;
}

void CreateTicketForm::submit()
{
    // validate() stands left of && so that it runs for each field even after one has failed. With
    // an empty title and no category, both fields are validated in one press, not just the first.
    bool ok = true;
    for (ui::AppInput* f : {m_title, m_description})
        ok = !f->validate().has_value() && ok;
    for (ui::DropDownCustom* d : {m_category, m_type})
        ok = !d->validate().has_value() && ok;
    // canSubmit is tested beside the validators because the lines below dereference
    // m_selectedCategory and m_selectedType, and those must hold values.
    if (!ok || !canSubmit())
        return;
    CreateTicketParams p;
    p.title = m_titleText->text();
    p.description = m_descriptionText->text();
    p.category = *m_selectedCategory;
    p.type = m_selectedType->name;
    p.ticketTypeId = m_selectedType->id;
    // Left unset when no reporter is chosen, which includes a personal device, where the field
    // does not exist.
    if (m_selectedPerson)
        p.createdForUserId = m_selectedPerson->userId;
    m_bloc->add(TicketChatEvent::CreateTicket{std::move(p)});
}

// Empties the input, the picks and the error line but keeps the loaded categories and types, so
// the next ticket needs no new request. The m_selected members are reset along with the
// drop-downs, and syncButton comes last, leaving the button disabled.
void CreateTicketForm::clearForm()
{
    m_error->clear();
    m_error->hide();
    m_title->setErrorText({});
    m_description->setErrorText({});
    m_titleText->clear();
    m_descriptionText->clear();
    m_selectedType.reset();
    m_selectedCategory.reset();
    m_selectedPerson.reset();
    m_category->clearSelection();
    m_type->clearSelection();
    if (m_employee)
        m_employee->clearSelection();
    syncButton();
}

void CreateTicketForm::onState()
{
    const TicketChatState& slice = m_bloc->state().createTicket;
    // stateChanged covers the bloc's whole state, so changes elsewhere in it arrive here too. Only
    // a new kind of the create slice goes on; without this test an unrelated change after a
    // success would restart the reset timer.
    if (slice.kind() == m_lastCreate)
        return;
    m_lastCreate = slice.kind();
    m_submit->setBusy(slice.isLoading());
    // Removes the check mark of an earlier success; the loaded branch below sets it again.
    m_submit->setAppIcon(std::nullopt);
    m_buttonLabel = slice.isLoading() ? QString() : ui::tx(this, "Submit", "إرسال");
    m_submit->setLabel(m_buttonLabel);
    // An error leaves the typed text and the picks as they are, so the user can press again. Its
    // message stays up during the retry until success hides it or a new error replaces it. A
    // failure without text keeps the line hidden.
    if (slice.isError()) {
        m_error->setText(slice.failure() ? slice.failure()->exception.message().resolve(ui::kitEnv(this)->languageCode())
                                         : QString());
        m_error->setVisible(!m_error->text().isEmpty());
    } else if (slice.isLoaded()) {
        m_error->clear();
        m_error->hide();
        m_buttonLabel.clear();
        m_submit->setLabel({});
        m_submit->setAppIcon(ui::AppIcon::check);
        m_resetTimer->start(kResetDelayMs);
    }
}

} // namespace tavrin::tickets
