/*
 * Draws the comment bar of a task and turns what is typed into an AddComment event for the bloc. A
 * change of the text rebuilds the list of names matching what follows the last "@" and records the
 * ids of names typed in full; choosing a row writes the name into the text and records its id as
 * well. Sending posts the trimmed text with the ids gathered so far, then a one-shot timer empties
 * the caller's controller and the ids together. The offer is rebuilt as a whole each time, while
 * the ids build up until that timer fires.
 */
#include "features/tasks/view/details/task_comment_field.h"

#include "core/time/clock.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tasks/view/common/task_view_parts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tavrin::tasks {

namespace {

// The send arrow, at least 32 by 32.
class SendButton : public QAbstractButton {
public:
    explicit SendButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("taskCommentSend"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Keyboard focus gets the same tint as the pointer, so the button can be found without a
        // mouse.
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::withOpacity(s.primary, 0.1));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        const int size = 20;
        QPixmap glyph = taskGlyph(TaskGlyph::send, size, s.primary, devicePixelRatioF());
        // The arrow points along the reading direction.
        if (layoutDirection() == Qt::RightToLeft)
            glyph = glyph.transformed(QTransform().scale(-1, 1));
        // Centred: (36 - 20) / 2 leaves 8 on each side.
        p.drawPixmap(QPointF((width() - size) / 2.0, (height() - size) / 2.0), glyph);
    }
    // paintEvent reads the hover state through underMouse, so entering and leaving must ask for a
    // repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// A name offered for the mention being typed.
class OfferRow : public QWidget {
public:
    OfferRow(const QString& name, std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("taskMentionRow"));
        // Keeps the name as given, since the label below shows it in lower case.
        setProperty("name", name);
        setCursor(Qt::PointingHandCursor);
        const ui::Theme& t = ui::themeOf(parent);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(12, 6, 12, 6);
        h->setSpacing(10);
        auto* avatar = new InitialsAvatar(20, this);
        avatar->setLook(ui::withOpacity(t.scheme.primary, 0.8), t.scheme.onPrimary, t.style(ui::TextRole::labelLarge));
        avatar->setInitials(initialsOf(name, InitialsCase::asWritten));
        h->addWidget(avatar);
        QLabel* label = ui::makeLabel(name.toLower(), t.style(ui::TextRole::bodyMedium), t.scheme.onSurface, this);
        label->setTextFormat(Qt::PlainText);
        h->addWidget(label, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// A rule between two offered names.
class OfferRule : public QWidget {
public:
    explicit OfferRule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setPen(QPen(s.isDark() ? s.surfaceContainerLowest : ui::withOpacity(s.outline, 0.4), 0.3));
        // 0.5 is the middle of a widget one pixel high.
        p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
    }
};

} // namespace

// A name already there keeps its place and takes the new id: adding Ann 1, Bob 2, Ann 3 leaves Ann
// 3, Bob 2. The comparison minds case, so "ann" would be an entry of its own.
void MentionCandidates::add(const QString& name, qint64 id)
{
    for (auto& [n, i] : m_entries)
        if (n == name) {
            i = id;
            return;
        }
    m_entries.append({name, id});
}

std::optional<qint64> MentionCandidates::idOf(const QString& name) const
{
    for (const auto& [n, i] : m_entries)
        if (n == name)
            return i;
    return std::nullopt;
}

MentionCandidates MentionCandidates::ofTask(const TaskEntity& task)
{
    MentionCandidates c;
    // A missing user, or one without an id, is passed over, because a mention is sent as an id.
    // When one person is both reporter and responsible, add merges the two into one entry.
    for (const std::optional<User>* u : {&task.reporter, &task.responsible})
        if (*u && (*u)->id)
            c.add((*u)->name, *(*u)->id);
    return c;
}

QStringList mentionOffer(const QString& text, const MentionCandidates& candidates)
{
    QStringList out;
    if (!text.contains(QLatin1Char('@')))
        return out;
    // All that follows the last "@" is the query, spaces included. "hi @An" looks for "an" and
    // offers Hannah as well as Anna; "@Anna and" looks for "anna and", which neither name holds,
    // so the offer closes as the sentence goes on.
    const QString query = text.mid(text.lastIndexOf(QLatin1Char('@')) + 1).toLower();
    for (const auto& [name, id] : candidates.entries())
        if (name.toLower().contains(query))
            out << name;
    return out;
}

// The match runs to the end of the word and must equal a whole candidate name: with Sam as a
// candidate, "@Sam," counts, "@Samu" and "@sam" do not. A name with a space in it cannot be found
// this way; it is recorded when its row is chosen. An id found twice is listed once.
QList<qint64> typedMentions(const QString& text, const MentionCandidates& candidates)
{
    // A word of ASCII letters, digits and underscores after the "@".
    static const QRegularExpression word(QStringLiteral("@([A-Za-z0-9_]+)"));
    QList<qint64> out;
    for (auto it = word.globalMatch(text); it.hasNext();)
        if (const auto id = candidates.idOf(it.next().captured(1)); id && !out.contains(*id))
            out << *id;
    return out;
}

CommentField::CommentField(std::shared_ptr<TasksBloc> bloc, ui::TextController* text, qint64 taskId,
                           MentionCandidates candidates, bool embedded, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_text(text), m_taskId(taskId), m_candidates(std::move(candidates)),
      m_embedded(embedded)
{
    setObjectName(QStringLiteral("taskCommentField"));
    const ui::Theme& t = ui::themeOf(parent);
    const ui::ColorScheme& s = t.scheme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_offerBox = new QWidget(this);
    m_offerBox->setObjectName(QStringLiteral("taskMentionOffer"));
    m_offerBox->setAutoFillBackground(true);
    QPalette pal = m_offerBox->palette();
    pal.setColor(QPalette::Window, s.isDark() ? s.surfaceContainer : QColor(Qt::white));
    m_offerBox->setPalette(pal);
    m_offerRows = new QVBoxLayout(m_offerBox);
    m_offerRows->setContentsMargins(0, 0, 0, 0);
    m_offerRows->setSpacing(0);
    m_offerBox->hide();
    column->addWidget(m_offerBox);

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 8, 10, 10);
    row->setSpacing(8);
    ui::AppInputOptions o;
    o.hint = ui::tx(parent, "Add a comment..", "أضف تعليقًا..");
    o.accessibleName = o.hint;
    o.maxLines = 2;
    o.minLines = 1;
    // The keyboard's submit does not send: only the button does.
    o.action = ui::TextInputAction::none;
    o.onChanged = [this](const QString& typed) { onTextChanged(typed); };
    o.onSubmitted = [this](const QString&) {
        m_offered.clear();
        showOffer();
    };
    ui::InputDecoration d;
    d.borderColor = s.outlineVariant;
    d.focusedBorderColor = s.outlineVariant;
    d.borderWidth = 1;
    d.radius = 8;
    d.hintColor = s.outline;
    d.hintRole = ui::TextRole::labelMedium;
    d.contentPadding = ui::DirectionalInsets{12, 8, 12, 8};
    o.decoration = d;
    o.dense = true;
    m_input = new ui::AppInput(m_text, o, bar);
    m_input->setObjectName(QStringLiteral("taskCommentInput"));
    m_input->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The editor is watched for two things: taking the focus, passed on through onFocused, and the
    // Enter key, which has to be caught before the editor turns it into a line break.
    if (QWidget* editor = m_input->editor())
        editor->installEventFilter(this);
    row->addWidget(m_input, 1, Qt::AlignBottom);
    auto* sendButton = new SendButton(bar);
    sendButton->setToolTip(ui::tx(parent, "Send", "إرسال"));
    connect(sendButton, &QAbstractButton::clicked, this, [this] { send(); });
    m_send = sendButton;
    row->addWidget(sendButton, 0, Qt::AlignBottom);
    column->addWidget(bar);
    // The field as a whole has no height limit, so the offered names can make it taller; just the
    // bar is held to 100.
    setMaximumHeight(QWIDGETSIZE_MAX);
    bar->setMaximumHeight(100);
}

// A clear still waiting is called off: its handler writes to the caller's controller and to
// members of this field, which must not happen once the field is gone.
CommentField::~CommentField()
{
    if (m_clear)
        m_clear->stop();
}

QWidget* CommentField::sendButton() const { return m_send; }

QList<QWidget*> CommentField::offerRows() const
{
    QList<QWidget*> out;
    // The rules between the rows are children of the same box but carry no such name, so they are
    // left out.
    for (QWidget* w : m_offerBox->findChildren<QWidget*>(QStringLiteral("taskMentionRow"), Qt::FindDirectChildrenOnly))
        out << w;
    return out;
}

// The whole text is searched again at each change, so a name typed once is found many times; the
// test keeps its id single.
void CommentField::addMention(qint64 id)
{
    if (!m_mentioned.contains(id))
        m_mentioned << id;
}

void CommentField::onTextChanged(const QString& text)
{
    if (QWidget* editor = m_input->editor(); editor && !editor->hasFocus())
        editor->setFocus();
    m_offered = mentionOffer(text, m_candidates);
    // Added as typed, never taken away here: only a send clears them.
    for (qint64 id : typedMentions(text, m_candidates))
        addMention(id);
    showOffer();
}

void CommentField::choose(const QString& name)
{
    const QString text = m_text->text();
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    // Keeps the text up to and including the last "@" and replaces the rest: "ask @an" with Anna
    // chosen becomes "ask @Anna ". Whatever stood after that "@" is gone, which is right for a
    // query just typed at the end.
    m_text->setText(text.left(at + 1) + name + QLatin1Char(' '));
    // Puts the cursor behind the added space, so the next key goes on with the sentence.
    if (QPlainTextEdit* edit = m_input->textEdit())
        edit->moveCursor(QTextCursor::End);
    // Recorded here by id, since typedMentions would miss a name of several words or with letters
    // outside ASCII.
    if (const auto id = m_candidates.idOf(name))
        addMention(*id);
    // Cleared after the text is set, not before: should that change come back through
    // onTextChanged, the offer it builds is dropped too.
    m_offered.clear();
    showOffer();
    if (QWidget* editor = m_input->editor())
        editor->setFocus();
}

// The text alone decides: a blank one posts nothing, even when mentions have been gathered.
void CommentField::send()
{
    const QString text = m_text->text().trimmed();
    if (text.isEmpty())
        return;
    addEvent(*m_bloc, TasksEvent::AddComment{CommentParams{m_taskId, text, m_mentioned}});
    // The field empties a moment later; the offer stays until the text changes.
    if (!m_clear) {
        // Made at the first send and used again by later ones, so the handler is connected once.
        m_clear = ui::kitEnv(this)->timers().create();
        m_clear->setSingleShot(true);
        connect(m_clear.get(), &Timer::timeout, this, [this] {
            m_text->clear();
            // Goes together with the text: ids left behind would be attached to the next comment.
            m_mentioned.clear();
        });
    }
    m_clear->start(kClearAfterMs);
}

// Rebuilds the rows from m_offered, so callers set that list first. Three names give three rows
// with two rules between them; an empty list hides the box.
void CommentField::showOffer()
{
    ui::clearLayout(m_offerRows);
    for (qsizetype i = 0; i < m_offered.size(); ++i) {
        if (i > 0)
            m_offerRows->addWidget(new OfferRule(m_offerBox));
        // Copied into the row's handler: a reference into m_offered would break once choose clears
        // that list.
        const QString name = m_offered.at(i);
        m_offerRows->addWidget(new OfferRow(name, [this, name] { choose(name); }, m_offerBox));
    }
    m_offerBox->setVisible(!m_offered.isEmpty());
    // The box has grown or shrunk, so the layout around the field must ask for its size again.
    updateGeometry();
}

bool CommentField::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_input->editor() && e->type() == QEvent::FocusIn && onFocused)
        onFocused();
    // The keyboard's submit key closes the offer and sends nothing; Shift+Enter breaks the line.
    if (watched == m_input->editor() && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Key_Enter is the one on the keypad. Shift is the sole modifier looked at, so Ctrl+Enter
        // acts like plain Enter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            m_offered.clear();
            showOffer();
            // True ends the event here, so the editor adds no line break; everything else goes on
            // to the base class and reaches the editor.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void CommentField::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    // Outside the embedded layout the bar takes the same fill as the offer box, so the two look
    // like one piece.
    const QColor fill = m_embedded ? s.surface : s.isDark() ? s.surfaceContainer : QColor(Qt::white);
    // The offer box fills its own background, so the bar's starts below it. A box 100 high at the
    // top has bottom() 99, hence the + 1 that gives 100; with the box hidden the bar starts at 0.
    const int top = m_offerBox->isVisible() ? m_offerBox->geometry().bottom() + 1 : 0;
    p.fillRect(QRect(0, top, width(), height() - top), fill);
    p.setPen(QPen(ui::withOpacity(s.outlineVariant, 0.5), 0.5));
    p.drawLine(QPointF(0, top + 0.25), QPointF(width(), top + 0.25));
    if (m_offerBox->isVisible()) {
        p.setPen(QPen(s.outline, 0.2));
        p.drawLine(QPointF(0, top - 0.5), QPointF(width(), top - 0.5));
    }
}

} // namespace tavrin::tasks
