/*
 * Provides two search fields and the logic that decides when typed text reaches the owner. In the
 * bar, user edits go from the line edit to the reporter, which passes them on at once or holds
 * them on a timer; Return and the clear button skip the wait and drop what was held. The bar
 * watches its line edit through an event filter, because the editor has the focus while the bar
 * draws border and fill. The second field has no delay: each edit and each Return passes through
 * validate(), which corrects the field and hands back the text to report.
 */
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/layout/app_tokens.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tavrin::ui {

SearchReporter::SearchReporter(TimerFactory& timers, QObject* parent) : QObject(parent), m_timer(timers.create())
{
    m_timer->setSingleShot(true);
    // The lambda reads the pending members when the timer fires, so it reports the newest text and
    // not the one that first started the wait.
    connect(m_timer.get(), &Timer::timeout, this, [this] { report(m_pendingText, false, m_pendingWasEmpty); });
}

void SearchReporter::edit(const QString& text)
{
    const bool wasEmpty = m_last.isEmpty();
    const bool isEmpty = text.isEmpty();
    // Every non-empty edit restarts the wait: "a" then "ab" within debounceMs reports "ab" alone.
    // An empty text, or a debounce of 0, takes the direct path below.
    if (!isEmpty && debounceMs > 0) {
        m_timer->stop();
        m_pendingText = text;
        m_pendingWasEmpty = wasEmpty;
        m_timer->start(debounceMs);
        return;
    }
    // A held text must not fire after this report, or the owner would get the older text last.
    m_timer->stop();
    report(text, isEmpty, wasEmpty);
}

// Records the text as last reported without calling onChanged, so emptying the field afterwards
// still counts as a clear.
void SearchReporter::submit(const QString& text)
{
    m_timer->stop();
    m_last = text;
    if (onSubmitted)
        onSubmitted(text);
}

void SearchReporter::clearPressed()
{
    m_timer->stop();
    // wasEmpty is passed as false so that onCleared runs even when m_last is empty, as when the
    // first typed text was still waiting on the timer.
    report(QString(), true, false);
}

void SearchReporter::report(const QString& text, bool isEmpty, bool wasEmpty)
{
    // m_last is set before the callbacks, so an owner that asks lastReported() from inside them
    // sees the new text.
    m_last = text;
    if (onChanged)
        onChanged(text);
    if (isEmpty && !wasEmpty && onCleared)
        onCleared();
}

AppSearchBar::AppSearchBar(Options options, QLineEdit* editor, QWidget* parent)
    : QWidget(parent), m_opt(std::move(options))
{
    // The options may bring their own timer factory; otherwise the bar makes one and keeps it.
    // This has to come before the reporter, which creates its timer in its constructor.
    if (!m_opt.timers) {
        m_ownTimers = std::make_unique<QtTimerFactory>();
        m_opt.timers = m_ownTimers.get();
    }
    m_reporter = new SearchReporter(*m_opt.timers, this);
    m_reporter->debounceMs = m_opt.debounceMs;
    m_reporter->onChanged = m_opt.onChanged;
    m_reporter->onSubmitted = m_opt.onSubmitted;
    m_reporter->onCleared = m_opt.onCleared;

    m_edit = editor ? editor : new QLineEdit;
    m_editObject = m_edit.data();
    // Remembered for the destructor: an editor made here goes down with the bar as its child, a
    // passed one is given back.
    m_ownsEditor = !editor;
    m_edit->setParent(this);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(m_opt.hintText);
    m_edit->setAccessibleName(m_opt.semanticLabel);
    m_edit->setEnabled(m_opt.enabled);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->installEventFilter(this);
    // Text the editor already holds counts as reported, so emptying a prefilled field calls
    // onCleared.
    m_reporter->setLastReported(m_edit->text());
    setAccessibleName(m_opt.semanticLabel);
    setCursor(Qt::IBeamCursor);
    setFixedHeight(m_opt.height);
    setAttribute(Qt::WA_Hover);

    auto* row = new QHBoxLayout(this);
    setLogicalMargins(row, DirectionalInsets{12, 0, 0, 0});
    row->setSpacing(0);
    if (m_opt.leading) {
        row->addWidget(m_opt.leading, 0, Qt::AlignVCenter);
    } else {
        auto* icon = new QLabel(this);
        icon->setTextFormat(Qt::PlainText);
        icon->setFixedSize(18, 18);
        m_leadingIcon = icon;
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    row->addSpacing(10);
    row->addWidget(m_edit, 1);
    m_clear = new KitIconButton(Glyph::close, this);
    m_clear->setToolTip(tr("Delete"));
    row->addWidget(m_clear, 0, Qt::AlignVCenter);
    if (!m_opt.trailing.isEmpty()) {
        row->addSpacing(8);
        for (QWidget* w : m_opt.trailing) {
            w->setParent(this);
            row->addWidget(w, 0, Qt::AlignVCenter);
        }
    }
    if (m_opt.shortcutHint) {
        row->addSpacing(6);
        m_keycap = new QLabel(*m_opt.shortcutHint, this);
        m_keycap->setTextFormat(Qt::PlainText);
        row->addWidget(m_keycap, 0, Qt::AlignVCenter);
        row->addSpacing(8);
    } else {
        row->addSpacing(8);
    }

    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_programmatic)
            m_reporter->edit(t);
    });
    // textChanged also covers text set from code, which textEdited leaves out, so the clear button
    // follows either way.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { updateClear(); });
    // Submits what the field holds now, which may be newer than the last reported text.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { m_reporter->submit(m_edit->text()); });
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        // While this is set the textEdited handler reports nothing, leaving the clear to be
        // reported once, by clearPressed().
        m_programmatic = true;
        m_edit->clear();
        m_programmatic = false;
        m_reporter->clearPressed();
        m_edit->setFocus();
    });
    connect(kitEnv(this), &KitEnvironment::changed, this, [this] { restyle(); });
    restyle();
    updateClear();
    if (m_opt.autofocus)
        m_edit->setFocus();
}

AppSearchBar::~AppSearchBar()
{
    // The reporter is a child object and still exists while this body runs, so a waiting report is
    // dropped first.
    m_reporter->cancel();
    // The pointer is null when the editor was destroyed before the bar; then there is nothing to
    // unhook or hand back.
    if (!m_edit)
        return;
    m_edit->removeEventFilter(this);
    // The caller's editor stays the caller's: hand it back unparented before we go.
    if (!m_ownsEditor)
        m_edit->setParent(nullptr);
}

void AppSearchBar::setFieldEnabled(bool enabled)
{
    m_opt.enabled = enabled;
    m_edit->setEnabled(enabled);
    updateClear();
}

void AppSearchBar::updateClear()
{
    m_clear->setVisible(m_opt.showClearButton && !m_edit->text().isEmpty() && m_opt.enabled);
}

// Focus wins over hover, and the hover colour ignores fillColor: a bar with its own fill shows it
// when idle or focused, but not under the pointer.
QColor AppSearchBar::currentFill() const
{
    const Theme& t = kitEnv(this)->theme();
    if (m_edit->hasFocus())
        return m_opt.fillColor.value_or(t.scheme.surface);
    if (m_hover)
        return t.scheme.surfaceContainerHigh;
    return m_opt.fillColor.value_or(t.scheme.surfaceContainerLowest);
}

// Sets every colour and font again from the current theme and focus state. It can be repeated at
// will, which is why the constructor, focus changes, environment changes and a new parent all call
// it.
void AppSearchBar::restyle()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const bool focused = m_edit->hasFocus();
    QFont f = textFont(TextRole::labelLarge, env->isAr());
    m_edit->setFont(f);
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Text, m_opt.textColor.value_or(t.scheme.onSurface));
    pal.setColor(QPalette::PlaceholderText, m_opt.hintColor.value_or(t.scheme.outlineVariant));
    pal.setColor(QPalette::Base, Qt::transparent);
    m_edit->setPalette(pal);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    m_edit->setLayoutDirection(env->direction());
    if (m_leadingIcon)
        static_cast<QLabel*>(m_leadingIcon)
            ->setPixmap(glyphPixmap(Glyph::search, 18, m_opt.iconColor.value_or(focused ? t.scheme.primary : t.scheme.onSurfaceVariant)));
    KitIconButton::Look cl;
    cl.size = 28;
    cl.iconSize = 16;
    cl.icon = t.scheme.onSurfaceVariant;
    m_clear->setLook(cl);
    if (m_keycap) {
        // The keycap takes the non-Arabic font in either language.
        QFont kf = textFont(TextRole::labelSmall, false);
        m_keycap->setFont(kf);
        m_keycap->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;border-radius:4px;padding:2px 6px;}")
                                    .arg(css(t.scheme.onSurfaceVariant), css(t.scheme.surface), css(withOpacity(t.scheme.outlineVariant, 0.6))));
    }
    update();
}

void AppSearchBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& t = kitEnv(this)->theme();
    const bool focused = m_edit->hasFocus();
    const double bw = focused ? 1.2 : 1.0;
    const QColor border = focused ? m_opt.focusedBorderColor.value_or(t.scheme.primary)
                                  : m_opt.borderColor.value_or(withOpacity(t.scheme.outlineVariant, 0.5));
    p.setPen(QPen(border, bw));
    p.setBrush(currentFill());
    // Capped at half the height: a bar 48 high given a radius of 40 is drawn with 24, a full pill.
    const double r = std::min<double>(m_opt.borderRadius, height() / 2.0);
    // The pen is centred on the outline, so the rectangle is inset by half its width (0.6 when
    // focused) to keep the border inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), r, r);
}

void AppSearchBar::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void AppSearchBar::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

bool AppSearchBar::eventFilter(QObject* o, QEvent* e)
{
    // Told apart by address alone: while the field is being destroyed it is no line edit any more.
    if (!m_edit.isNull() && o == m_editObject) {
        // The icon colour is set in restyle() and not read while painting, so a focus change needs
        // the full restyle and not just a repaint.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            restyle();
        if (e->type() == QEvent::MouseButtonPress && m_opt.onTap)
            m_opt.onTap();
    }
    // The events are observed and passed on, so a press that calls onTap still places the cursor
    // in the field.
    return QWidget::eventFilter(o, e);
}

void AppSearchBar::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ParentChange) {
        // A lambda cannot be a unique connection: follow the environment of the new parent only.
        disconnect(m_envChanged);
        m_envChanged = connect(kitEnv(this), &KitEnvironment::changed, this, [this] { restyle(); });
        // The new parent may bring another theme or language, and no change signal announces that.
        restyle();
    }
}

// Looks at the last character and drops it when it is not allowed: "ab#" gives "ab" and invalid,
// while "#a" passes unchanged. Typing at the end is thus checked one character at a time.
SearchValidation validateEnglishSearch(const QString& text)
{
    if (text.isEmpty())
        return {text, false};
    static const QRegularExpression allowed(QStringLiteral("^[a-zA-Z0-9\\s]*$"));
    if (allowed.match(text.right(1)).hasMatch())
        return {text, false};
    return {text.left(text.size() - 1), true};
}

// The editor must not be null: it is used without a check and moved into the frame, which becomes
// its parent.
SearchComponent::SearchComponent(Options options, QLineEdit* editor, QWidget* parent)
    : QWidget(parent), m_opt(std::move(options)), m_edit(editor), m_hasInput(m_opt.initialHasInput)
{
    KitEnvironment* env = kitEnv(parent);
    const Theme& t = env->theme();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("searchFrame"));
    frame->setFixedHeight(48);
    // The id selector keeps the border on the frame; a bare rule would pass it on to the children
    // as well.
    frame->setStyleSheet(QStringLiteral("#searchFrame{border:1px solid %1;border-radius:8px;}")
                             .arg(css(withOpacity(t.scheme.outlineVariant, 0.4))));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 0, 8, 0);
    auto* icon = new QLabel(frame);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(glyphPixmap(Glyph::search, 18, withOpacity(t.scheme.secondary, 0.5)));
    row->addWidget(icon);
    m_edit->setParent(frame);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(m_opt.hintText);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:%1;}").arg(css(t.scheme.tertiary)));
    row->addWidget(m_edit, 1);
    m_cross = new KitIconButton(Glyph::close, frame);
    KitIconButton::Look cl;
    cl.size = 28;
    cl.iconSize = 18;
    cl.icon = withOpacity(t.scheme.secondary, 0.5);
    m_cross->setLook(cl);
    row->addWidget(m_cross);
    col->addWidget(frame);
    m_message = new QLabel(env->tx(QStringLiteral("Only English characters and numbers are allowed!"),
                                    QStringLiteral("يرجى البحث بالأحرف والأرقام الإنجليزية فقط")),
                           this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(textFont(TextRole::labelSmall, env->isAr()));
    m_message->setStyleSheet(QStringLiteral("color:%1;padding:8px 8px 0 8px;").arg(css(t.scheme.error)));
    m_message->hide();
    col->addWidget(m_message);
    m_cross->setVisible(m_hasInput);

    // textEdited fires for user edits only, so the setText() inside validate() does not call this
    // handler again.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString v = validate(text);
        if (m_opt.onChanged)
            m_opt.onChanged(v);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        const QString v = validate(m_edit->text());
        // Return on blanks alone empties the field without a submit; on an empty field it does
        // nothing.
        if (!v.trimmed().isEmpty()) {
            if (m_opt.onSubmitted)
                m_opt.onSubmitted(v);
        } else if (!v.isEmpty()) {
            m_edit->clear();
            m_hasInput = false;
            m_cross->setVisible(false);
        }
    });
    connect(m_cross, &QAbstractButton::clicked, this, [this] { pressClear(); });
}

// isHidden() reads the label's own flag, so the answer holds even while the component itself is
// not on screen.
bool SearchComponent::invalidShown() const { return !m_message->isHidden(); }

void SearchComponent::pressClear()
{
    m_edit->clear();
    m_invalid = false;
    m_message->hide();
    m_hasInput = false;
    m_cross->setVisible(false);
    if (m_opt.onCleared)
        m_opt.onCleared();
}

QString SearchComponent::validate(const QString& text)
{
    const SearchValidation v = validateEnglishSearch(text);
    // The field is written only when the text was cut, since setText() would otherwise move the
    // cursor and drop the undo history on every key.
    if (v.text != text) {
        m_edit->setText(v.text);
        m_edit->setCursorPosition(int(v.text.size()));
    }
    m_invalid = v.invalid;
    m_message->setVisible(m_invalid);
    // Blanks alone count as no input, so they leave the cross hidden although the field is not
    // empty.
    m_hasInput = !v.text.trimmed().isEmpty();
    m_cross->setVisible(m_hasInput);
    return v.text;
}

} // namespace tavrin::ui
