#include "features/point_of_sale/view/customers/pos_customer_fields.h"

#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/point_of_sale/view/customers/pos_phone_rules.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::pos::customers {


namespace {

class FieldIcon : public QWidget {
public:
    FieldIcon(sheet::SheetIcon icon, QWidget* parent) : QWidget(parent), m_icon(icon) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        sheet::paintSheetIcon(p, m_icon, QRectF(rect()), ui::Ctx::colorScheme(this).outline);
    }

private:
    sheet::SheetIcon m_icon;
};

} // namespace

PosFormField::PosFormField(Options o, QWidget* parent) : QWidget(parent), m_opts(std::move(o))
{
    const auto& s = ui::Ctx::colorScheme(parent ? parent : this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    if (!m_opts.caption.isEmpty()) {
        auto* caption = new QLabel(m_opts.caption, this);
        caption->setTextFormat(Qt::PlainText);
        caption->setObjectName(QStringLiteral("fieldCaption"));
        caption->setFont(till::font(parent, 13, 600));
        ui::setLabelColor(caption, s.onSurface); // the sheet's panel does not carry the theme's palette
        col->addWidget(caption);
    }
    m_ctl = new ui::TextController(m_opts.text, this);
    auto* trailing = new QWidget(this);
    auto* tl = new QHBoxLayout(trailing);
    tl->setContentsMargins(0, 0, 0, 0);
    m_icon = new FieldIcon(m_opts.icon, trailing);
    m_spinner = new ui::AppSpinner(18, 2, {}, trailing);
    m_spinner->setFixedSize(18, 18);
    m_spinner->hide();
    tl->addWidget(m_icon);
    tl->addWidget(m_spinner);
    ui::InputField::Options fo;
    fo.label = m_opts.label;
    fo.keyboard = m_opts.keyboard;
    fo.onChanged = [this](const QString& t) {
        if (m_opts.onChanged)
            m_opts.onChanged(t);
    };
    fo.suffixIcon = trailing;
    m_field = new ui::InputField(m_ctl, fo, this);
    m_field->setMinimumHeight(46);
    col->addWidget(m_field);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setFont(till::font(parent, 12, 500));
    m_error->setWordWrap(true);
    ui::setLabelColor(m_error, s.error);
    m_error->hide();
    col->addWidget(m_error);
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_opts.action == FieldAction::next && m_next)
            m_next->lineEdit()->setFocus(Qt::TabFocusReason);
        else
            lineEdit()->clearFocus();
    });
}

QLineEdit* PosFormField::lineEdit() const { return m_field->lineEdit(); }
QString PosFormField::text() const { return m_ctl->text(); }
void PosFormField::setText(const QString& t) { m_ctl->setText(t); }

bool PosFormField::validate()
{
    const std::optional<QString> message = m_opts.validator ? m_opts.validator(text()) : std::nullopt;
    m_error->setText(message.value_or(QString()));
    m_error->setVisible(message.has_value());
    return !message;
}

QString PosFormField::shownError() const { return m_error->isVisible() ? m_error->text() : QString(); }

void PosFormField::setSpinning(bool on)
{
    m_spinning = on;
    m_spinner->setVisible(on);
    m_icon->setVisible(!on);
}

PosCustomerDetailsForm::PosCustomerDetailsForm(const QString& phone, QWidget* parent) : QWidget(parent)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    const QWidget* c = parent ? parent : this;
    auto block = [&](const char* en, const char* ar, ui::KeyboardKind kb, FieldAction action, sheet::SheetIcon icon,
                     std::function<std::optional<QString>(const QString&)> check, const QString& text) {
        PosFormField::Options o;
        o.caption = ui::tx(c, en, ar);
        o.label = o.caption;
        o.keyboard = kb;
        o.action = action;
        o.icon = icon;
        o.validator = std::move(check);
        o.text = text;
        auto* f = new PosFormField(std::move(o), this);
        col->addWidget(f);
        return f;
    };
    m_phone = block("Phone No.", "الهاتف", ui::KeyboardKind::phone, FieldAction::next, sheet::SheetIcon::phone,
                    [this](const QString& t) { return validatePhone(this, t); }, phone);
    m_email = block("Email", "الإيميل", ui::KeyboardKind::emailAddress, FieldAction::next, sheet::SheetIcon::envelope,
                    [this](const QString& t) { return validateEmail(this, t); }, {});
    m_first = block("Customer First Name", "الاسم الأول للعميل", ui::KeyboardKind::text, FieldAction::next,
                    sheet::SheetIcon::person, [this](const QString& t) { return validateText(this, t); }, {});
    m_last = block("Customer Last Name", "الاسم الاخير للعميل", ui::KeyboardKind::text, FieldAction::done,
                   sheet::SheetIcon::person, [this](const QString& t) { return validateText(this, t); }, {});
    m_phone->setNext(m_email);
    m_email->setNext(m_first);
    m_first->setNext(m_last);
}

bool PosCustomerDetailsForm::validate()
{
    // Every field shows its message, not only the first failing one.
    bool ok = m_phone->validate();
    ok = m_email->validate() && ok;
    ok = m_first->validate() && ok;
    ok = m_last->validate() && ok;
    return ok;
}

ui::AppActionButton* makeContinueButton(const QString& label, QWidget* parent)
{
    auto* b = new ui::AppActionButton(label, parent);
    b->setButtonStyle(ui::AppButtonStyles::primary());
    b->setMinimumHeight(46);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}


} // namespace tavrin::pos::customers
