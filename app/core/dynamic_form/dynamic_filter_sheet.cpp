/*
 * Builds a filter panel with a fixed header and footer around a body of inputs, all working on one
 * draft map. Each input reports a change through a callback into set(), which updates the draft;
 * the leading switcher goes through setLeading(), which also drops values of fields no longer
 * shown. rebuildBody() recreates the inputs from the draft, so the draft and not the widgets is
 * the source of truth. It runs at the end of construction, after a reset and, delayed, after a
 * change of the leading value.
 */
#include "core/dynamic_form/dynamic_filter_sheet.h"

#include "core/dynamic_form/filter_field_label.h"
#include "core/dynamic_form/filter_select_field.h"
#include "core/dynamic_form/filter_text_field.h"
#include "core/dynamic_form/filter_date_range_field.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::dynamic_form {

using namespace tavrin::ui;

// The test is for the key, not for its text, so an empty label in the wanted language is returned
// as it is. With only "en" = "City", Arabic gets "City"; with neither key the result is empty.
QString DynamicFilterSheet::fieldLabel(const QMap<QString, QString>& labels, bool arabic)
{
    const char* first = arabic ? "ar" : "en";
    const char* second = arabic ? "en" : "ar";
    if (labels.contains(QLatin1String(first)))
        return labels.value(QLatin1String(first));
    return labels.value(QLatin1String(second));
}

// The draft is copied from m_p and not from params, which has been moved from by then. This
// depends on m_p being declared before m_draft.
DynamicFilterSheet::DynamicFilterSheet(Params params, QWidget* parent)
    : QWidget(parent), m_p(std::move(params)), m_draft(m_p.initialValues)
{
    // The environment comes from the parent and is then attached to this widget, because
    // rebuildBody() and paintEvent() look it up through the sheet itself.
    KitEnvironment* env = kitEnv(parent);
    setKitEnv(this, env);
    const Theme& t = env->theme();
    const bool ar = env->isAr();
    setLayoutDirection(env->direction());
    if (!m_p.compact)
        setFixedWidth(460);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 16, 20, 16);
    col->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* bar = new QWidget(this);
    bar->setFixedSize(4, 20);
    bar->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(css(t.scheme.primary)));
    header->addWidget(bar);
    header->addSpacing(8);
    auto* title = new QLabel(m_p.title, this);
    title->setTextFormat(Qt::PlainText);
    QFont tf = textFont(TextRole::titleMedium, ar);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.onSurface)));
    header->addWidget(title, 1);
    auto* close = new KitIconButton(Glyph::close, this);
    KitIconButton::Look cl;
    cl.icon = t.scheme.onSurfaceVariant;
    cl.hoverFill = withOpacity(t.scheme.primary, 0.06);
    close->setLook(cl);
    // Decided once, here: without a close callback the button stays visible but disabled.
    close->setEnabled(bool(m_p.onClose));
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (m_p.onClose)
            m_p.onClose();
    });
    m_close = close;
    header->addWidget(close);
    col->addLayout(header);

    // Created without a parent; the layout or the scroll area below adopts it. Both members must
    // exist before rebuildBody() runs.
    m_bodyHost = new QWidget;
    m_body = new QVBoxLayout(m_bodyHost);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(6);
    if (m_p.compact) {
        col->addWidget(m_bodyHost);
    } else {
        // Outside compact mode only the body scrolls, so the header and the buttons stay in view
        // however many fields there are.
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(m_bodyHost);
        // The viewport and its content are made transparent so that the surface colour filled in
        // paintEvent() shows through.
        scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
        col->addWidget(scroll, 1);
    }

    auto* footer = new QHBoxLayout;
    footer->setSpacing(12);
    // Reset is a secondary action: the kit's secondary button, not a second pill.
    auto* resetAction = new AppActionButton(env->tx("Reset", "إعادة تعيين"), this);
    // As tall and round as Apply beside it.
    resetAction->setButtonStyle([base = AppButtonStyles::secondary()](const QWidget* w) {
        ButtonStyle style = base(w);
        style.minHeight = 44;
        style.radius = 10;
        return style;
    });
    resetAction->setOnPressed([this] { reset(); });
    resetAction->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_reset = resetAction;
    footer->addWidget(resetAction, 1);
    m_apply = new KitPillButton(env->tx("Apply", "تطبيق"), this);
    KitPillButton::Look al;
    // Radius and height repeat the values given to the reset button's style above; change them
    // together.
    al.radius = 10;
    al.height = 44;
    al.glyph = Glyph::check;
    al.fill = t.scheme.primary;
    al.border = t.scheme.primary;
    al.text = t.scheme.onPrimary;
    al.font = textFont(TextRole::labelLarge, ar);
    m_apply->setLook(al);
    m_apply->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    footer->addWidget(m_apply, 1);
    connect(m_apply, &QAbstractButton::clicked, this, [this] {
        if (m_p.onApply)
            m_p.onApply(m_draft);
    });
    col->addLayout(footer);
    rebuildBody();
}

// Without a callback the fixed list is used. Otherwise the callback gets the leading value, or an
// empty optional when there is no leading field, no entry in the draft, or the entry "all".
// setLeading() does not store "all", but the initial values may hold it.
QList<DynamicFilterField> DynamicFilterSheet::shownFields() const
{
    if (!m_p.fieldsForLeading)
        return m_p.fields;
    std::optional<QString> leading;
    if (m_p.leadingField && m_draft.contains(m_p.leadingField->key)) {
        const QString v = m_draft.value(m_p.leadingField->key).toString();
        if (v != QLatin1String("all"))
            leading = v;
    }
    return m_p.fieldsForLeading(leading);
}

QStringList DynamicFilterSheet::labelLines() const { return m_labels; }

// An invalid or null value removes the key, which keeps the rule that a field without a value has
// no entry. Only a date range input is updated in place; a caller that sets another field from
// outside sees it in the widget after the next rebuild. An unknown key is harmless to the cast,
// which yields null.
void DynamicFilterSheet::set(const QString& key, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        m_draft.remove(key);
    else
        m_draft.insert(key, value);
    // Inputs keep their own editors; the date field shows what it reported.
    if (auto* date = qobject_cast<FilterDateRangeField*>(m_inputs.value(key)))
        date->setValue(value.isValid() && !value.isNull() ? std::optional(value.toStringList()) : std::nullopt);
}

void DynamicFilterSheet::setLeading(const QVariant& value)
{
    if (!m_p.leadingField)
        return;
    const QString key = m_p.leadingField->key;
    // The leading value is stored as text. For "all" the key is removed, and rebuildBody() shows
    // "all" again because the entry is missing.
    const QString v = value.toString();
    if (!value.isValid() || value.isNull() || v == QLatin1String("all"))
        m_draft.remove(key);
    else
        m_draft.insert(key, v);
    // Only the leading key and the keys of the fields the new value shows are kept.
    QSet<QString> keep{key};
    if (m_p.fieldsForLeading)
        for (const auto& f : m_p.fieldsForLeading(value.isValid() && !value.isNull() ? std::optional(v) : std::nullopt))
            keep.insert(f.key);
    // erase() returns the following iterator, so each branch advances exactly once and no erased
    // iterator is used. If the draft holds values for city and date and the new leading value
    // shows only city, date is erased here.
    for (auto it = m_draft.begin(); it != m_draft.end();)
        it = keep.contains(it.key()) ? std::next(it) : m_draft.erase(it);
    // This runs inside the switcher's own callback, and the rebuild discards that switcher, so it
    // waits until control is back in the event loop. Until then the draft is already new while the
    // inputs are still the old ones. Passing this as context cancels the call if the sheet is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { rebuildBody(); });
}

// Empties the draft instead of returning to the initial values, and does not call onApply. The
// rebuild can run at once because the reset button sits in the footer, which is not rebuilt.
void DynamicFilterSheet::reset()
{
    m_draft = FilterValues();
    rebuildBody();
}

QWidget* DynamicFilterSheet::inputOf(const DynamicFilterField& f)
{
    const QVariant value = m_draft.value(f.key);
    // The key is captured by value: the field belongs to a temporary list in rebuildBody(), while
    // the callback lives as long as the input.
    auto onChanged = [this, key = f.key](const QVariant& v) { set(key, v); };
    // A custom builder may return null to decline a field, which then gets its standard input.
    if (m_p.fieldBuilder)
        if (QWidget* custom = m_p.fieldBuilder(f, value, onChanged))
            return custom;
    switch (f.input) {
    case DynamicFilterInput::text:
        return new FilterTextField(f, value.isValid() ? std::optional(value.toString()) : std::nullopt,
                                   [onChanged](const std::optional<QString>& t) { onChanged(t ? QVariant(*t) : QVariant()); },
                                   m_bodyHost);
    case DynamicFilterInput::dateRange:
        return new FilterDateRangeField(f, value.isValid() ? std::optional(value.toStringList()) : std::nullopt,
                                        [onChanged](const QStringList& dates) {
                                            // An empty list becomes an invalid value, so set()
                                            // removes the key instead of storing an empty range.
                                            onChanged(dates.isEmpty() ? QVariant() : QVariant(dates));
                                        },
                                        m_bodyHost);
    case DynamicFilterInput::select:
        return new FilterSelectField(f, f.options, value, onChanged, m_bodyHost);
    }
    // Reached only if the input kind holds a value outside the three enumerators.
    return nullptr;
}

void DynamicFilterSheet::rebuildBody()
{
    KitEnvironment* env = kitEnv(this);
    const bool ar = env->isAr();
    // takeAt() hands over the layout item but not its widget, so both are disposed of separately;
    // spacing and stretch items have no widget. The widget is hidden at once because deleteLater()
    // acts only later, and old inputs would otherwise show among the new ones.
    while (QLayoutItem* item = m_body->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // These refer to the widgets just discarded, so they are emptied before inputFor() or
    // leadingSwitcher() can hand out a stale pointer.
    m_inputs.clear();
    m_labels.clear();
    m_leading = nullptr;
    if (m_p.leadingField) {
        const auto& lf = *m_p.leadingField;
        const QString label = fieldLabel(lf.labels, ar);
        m_labels << label;
        m_body->addWidget(new FilterFieldLabel(label, m_bodyHost));
        QList<KitPillToggle::Segment> segs;
        for (const auto& o : lf.options)
            segs.append({o.value, o.labelFor(ar), std::nullopt});
        const QVariant selected = m_draft.contains(lf.key) ? m_draft.value(lf.key) : QVariant(QStringLiteral("all"));
        m_leading = new KitPillToggle(segs, selected, [this](const QVariant& v) { setLeading(v); }, 30, m_bodyHost);
        m_body->addWidget(m_leading);
        m_body->addSpacing(8);
    }
    for (const DynamicFilterField& f : shownFields()) {
        // Date ranges get no separate label row here, and so labelLines() does not list them.
        if (f.input != DynamicFilterInput::dateRange) {
            const QString label = fieldLabel(f.labels, ar);
            m_labels << label;
            m_body->addWidget(new FilterFieldLabel(label, m_bodyHost));
        }
        QWidget* input = inputOf(f);
        // If two fields share a key, both inputs appear in the body but the map keeps the later
        // one.
        m_inputs.insert(f.key, input);
        m_body->addWidget(input);
        m_body->addSpacing(8);
    }
    // Takes up the spare height so the rows stay together at the top.
    m_body->addStretch(1);
}

void DynamicFilterSheet::paintEvent(QPaintEvent*)
{
    // In compact mode nothing is filled, and whatever lies behind the sheet provides the
    // background.
    if (m_p.compact)
        return;
    QPainter p(this);
    p.fillRect(rect(), kitEnv(this)->theme().scheme.surface);
}

} // namespace tavrin::dynamic_form
