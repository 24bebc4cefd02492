#include "support/artifact_writer.h"

#include "app_setup/fonts.h"
#include "support/test_dirs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

#include <optional>

namespace tavrin::testing {

namespace {

QString describe(const QWidget* w)
{
    QString d = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        d += QLatin1Char('#') + w->objectName();
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    if (!text.isEmpty())
        d += QStringLiteral(" \"%1\"").arg(text.left(40));
    return d;
}

// The widget with the ancestors that place it, for a reader to find it.
QString pathOf(const QWidget* w, const QWidget* root)
{
    QStringList parts{describe(w)};
    for (const QWidget* p = w->parentWidget(); p && p != root && parts.size() < 4; p = p->parentWidget())
        parts.prepend(QString::fromLatin1(p->metaObject()->className())
                      + (p->objectName().isEmpty() ? QString() : QLatin1Char('#') + p->objectName()));
    return parts.join(QStringLiteral(" > "));
}

QString rectText(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

void settleLayout()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        // Widgets replaced by a rebuild go at the next turn of a real event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Visible descendants in tree order, leaving out what `skip` says and everything under it.
void walk(const QWidget* w, const std::function<bool(const QWidget*)>& skip, std::vector<const QWidget*>& out)
{
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisibleTo(w) || (skip && skip(c)))
            continue;
        out.push_back(c);
        walk(c, skip, out);
    }
}

bool richText(const QLabel* l)
{
    return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// The size the label's text needs when drawn in one piece (wrapped labels: at the label's width).
QSize textSize(const QLabel* l, int width)
{
    if (richText(l)) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        if (l->wordWrap())
            doc.setTextWidth(width);
        return QSize(static_cast<int>(std::ceil(doc.idealWidth())), static_cast<int>(std::ceil(doc.size().height())));
    }
    const QFontMetrics fm(l->font());
    if (l->wordWrap())
        return fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | int(l->alignment()), l->text()).size();
    return fm.size(Qt::TextShowMnemonic, l->text());
}

QRect labelTextRect(const QLabel* l)
{
    const int m = l->margin();
    const QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
    const QSize ts = textSize(l, cr.width()).boundedTo(cr.size());
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    return QStyle::alignedRect(Qt::LeftToRight, a, ts, cr);
}

QString textClip(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty())
            return {};
        const int m = l->margin();
        QRect cr = l->contentsRect().adjusted(m, m, -m, -m);
        if (l->indent() > 0)
            cr.setWidth(cr.width() - l->indent());
        QSize need = textSize(l, cr.width());
        if (l->wordWrap()) // wrapped text: the label itself says how tall it must be at its width
            need = QSize(std::min(need.width(), cr.width()), l->heightForWidth(l->width()) - (l->height() - cr.height()));
        if (need.width() > cr.width() + 1 || need.height() > cr.height() + 1)
            return QStringLiteral("text needs %1x%2 in %3x%4").arg(need.width()).arg(need.height()).arg(cr.width()).arg(cr.height());
        return {};
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        QString text = b->text();
        if (text.isEmpty())
            return {};
        text.remove(QLatin1Char('&'));
        const QFontMetrics fm(b->font());
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width();
        const int need = fm.horizontalAdvance(text) + icon;
        if (need > b->width() + 1 || fm.height() > b->height() + 1)
            return QStringLiteral("text needs %1x%2 in %3x%4").arg(need).arg(fm.height()).arg(b->width()).arg(b->height());
    }
    return {};
}

// The scroll area's content widget runs past its viewport on purpose.
bool scrolledContent(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return p && p->parentWidget() && qobject_cast<const QAbstractScrollArea*>(p->parentWidget())
           && static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p;
}

// Visible scroll areas with none around them: the ones a taller window lets show more.
std::vector<QScrollArea*> outerScrollAreas(QWidget& window)
{
    std::vector<QScrollArea*> out;
    for (QScrollArea* area : window.findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(&window))
            continue;
        bool nested = false;
        for (QWidget* p = area->parentWidget(); p && p != &window; p = p->parentWidget())
            nested = nested || qobject_cast<QAbstractScrollArea*>(p);
        if (!nested)
            out.push_back(area);
    }
    return out;
}

} // namespace

bool Look::arabic() const { return QLatin1String(lang) == QLatin1String("ar"); }

QString Look::suffix() const
{
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                          compact() ? QStringLiteral("compact") : QStringLiteral("wide"));
}

std::vector<Look> looks(int compactWidth, int wideWidth)
{
    std::vector<Look> out;
    for (int width : {wideWidth, compactWidth})
        for (bool dark : {false, true})
            for (const char* lang : {"en", "ar"})
                out.push_back({lang, dark, width});
    return out;
}

void useAppFonts() { installAppFonts(); }

void layOut(QWidget& window, QSize size)
{
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(size);
    window.show();
    settleLayout();
    // Rendering hands widgets that were never shown their pending resizes; lay those out too.
    (void)window.grab();
    settleLayout();
    // A layout that settles on a new minimum asks again; the requested size still wins where it fits.
    if (window.size() != size) {
        window.resize(size);
        settleLayout();
    }
}

void growToScrollContent(QWidget& window, int maxHeight)
{
    for (int round = 0; round < 8; ++round) {
        int extra = 0;
        for (QScrollArea* area : outerScrollAreas(window)) {
            if (!area->widget())
                continue;
            QWidget* content = area->widget();
            const int width = area->viewport()->width();
            const int need = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
            extra = std::max({extra, need - area->viewport()->height(), area->verticalScrollBar()->maximum()});
        }
        if (extra <= 0 || window.height() >= maxHeight)
            return;
        window.resize(window.width(), std::min(maxHeight, window.height() + extra));
        settleLayout();
    }
}

QString savePng(QWidget& window, const QString& fileName)
{
    const QImage image = window.grab().toImage();
    const QString path = artifactPath(fileName);
    return !image.isNull() && image.save(path, "PNG") ? path : QString();
}

::testing::AssertionResult laidOutAt(const QWidget& window, QSize size)
{
    if (window.size() != size)
        return ::testing::AssertionFailure() << "the window is " << window.width() << "x" << window.height() << ", not "
                                             << size.width() << "x" << size.height();
    if (const QLayout* l = window.layout()) {
        // A menu bar takes the top of the window before the layout does.
        QRect expected = window.rect();
        if (const QWidget* bar = l->menuBar(); bar && bar->isVisibleTo(&window))
            expected.setTop(bar->height());
        if (qobject_cast<const QMainWindow*>(&window)) {
            // The main window's own layout keeps no geometry: its central widget shows whether it filled.
            const QWidget* central = static_cast<const QMainWindow&>(window).centralWidget();
            if (central && (central->width() != window.width() || central->geometry().bottom() != window.rect().bottom()))
                return ::testing::AssertionFailure() << "the central widget covers " << rectText(central->geometry()).toStdString()
                                                     << ", not the window";
        } else if (l->geometry() != expected)
            return ::testing::AssertionFailure() << "the layout covers " << rectText(l->geometry()).toStdString()
                                                 << ", not the window";
        const QSize min = l->totalMinimumSize();
        if (min.width() > size.width() || min.height() > size.height())
            return ::testing::AssertionFailure() << "the content needs at least " << min.width() << "x" << min.height();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult nothingClipped(const QWidget& root, const std::function<bool(const QWidget*)>& mayOverflow)
{
    std::vector<const QWidget*> all;
    walk(&root, mayOverflow, all);
    QStringList faults;
    for (const QWidget* w : all) {
        const QWidget* p = w->parentWidget();
        const QRect g = w->geometry();
        // A hairline drawn past its parent is cut on purpose and hides nothing.
        const bool hairline = std::min(g.width(), g.height()) <= 2 && w->children().isEmpty();
        if (!g.isEmpty() && !hairline && !scrolledContent(w) && !p->rect().adjusted(-1, -1, 1, 1).contains(g))
            faults << QStringLiteral("%1 at %2 outside its parent's %3").arg(pathOf(w, &root), rectText(g), rectText(p->rect()));
        if (const QString t = textClip(w); !t.isEmpty())
            faults << QStringLiteral("%1: %2").arg(pathOf(w, &root), t);
    }
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.size() << " clipped:\n  " << faults.mid(0, 12).join(QStringLiteral("\n  ")).toStdString();
}

namespace {

// What asks to be drawn as an emoji: the pictographs past the basic plane, and any character
// followed by the emoji presentation selector. Joiners, selectors and skin tones go with them.
bool joinsOrVaries(char32_t c) { return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF); }

QString visibleText(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (!richText(l))
            return l->text();
        QTextDocument doc;
        doc.setHtml(l->text());
        return doc.toPlainText();
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return {};
}

// An emoji of `text` that the colour emoji font does not draw: a box or another font's picture.
std::optional<char32_t> emojiWithoutItsFont(const QString& text)
{
    static const QRawFont emoji = QRawFont::fromFont(QFont(QStringLiteral("Noto Color Emoji")));
    static const bool haveEmojiFont = emoji.isValid() && emoji.familyName() == QLatin1String("Noto Color Emoji");
    const QList<uint> chars = text.toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const bool emojiPresentation = i + 1 < chars.size() && chars[i + 1] == 0xFE0F;
        if ((c < 0x1F000 && !emojiPresentation) || joinsOrVaries(c))
            continue;
        if (!haveEmojiFont || !emoji.supportsCharacter(c))
            return c;
    }
    return std::nullopt;
}

} // namespace

::testing::AssertionResult usesBundledFonts(const QWidget& root)
{
    std::vector<const QWidget*> all{&root};
    walk(&root, {}, all);
    QStringList faults;
    for (const QWidget* w : all) {
        // Code-like captions ask for a monospace face on purpose.
        const QFont& f = w->font();
        if (f.styleHint() == QFont::Monospace || f.families().contains(QLatin1String("monospace")))
            continue;
        const QString family = QFontInfo(f).family();
        if (family != QLatin1String("Poppins") && family != QLatin1String("Almarai"))
            faults << QStringLiteral("%1 draws in %2").arg(describe(w), family);
        // The one other font a text may reach is the packaged colour emoji font, for its emoji.
        if (const auto c = emojiWithoutItsFont(visibleText(w)))
            faults << QStringLiteral("%1 has U+%2, which the colour emoji font does not draw")
                          .arg(describe(w))
                          .arg(quint32(*c), 4, 16, QLatin1Char('0'));
    }
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.size() << " not in the bundled fonts:\n  "
                                         << faults.mid(0, 8).join(QStringLiteral("\n  ")).toStdString();
}

Placement placementOf(const QWidget& window)
{
    Placement p;
    p.width = window.width();
    p.rightToLeft = window.layoutDirection() == Qt::RightToLeft;
    std::vector<const QWidget*> all;
    walk(&window, {}, all);
    for (const QWidget* w : all) {
        Placement::Item item{QString::fromLatin1(w->metaObject()->className()), {}, false};
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        if (label && !label->text().isEmpty()) {
            item.rect = labelTextRect(label).translated(w->mapTo(&window, QPoint(0, 0)));
            item.text = true;
        } else {
            item.rect = QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
            // Painted controls keep their text to themselves: a leaf is as telling as a label.
            const bool leaf = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
            item.text = (button && (!button->text().isEmpty() || !button->icon().isNull())) || leaf;
        }
        p.items.push_back(item);
    }
    return p;
}

::testing::AssertionResult mirrors(const Placement& english, const Placement& arabic)
{
    if (!arabic.rightToLeft)
        return ::testing::AssertionFailure() << "the Arabic window runs left to right";
    if (english.rightToLeft)
        return ::testing::AssertionFailure() << "the English window runs right to left";
    // The first texts and controls wholly on the leading half in English must sit wholly on the other
    // half in Arabic.
    const int half = english.width / 2;
    int compared = 0;
    for (size_t i = 0; i < english.items.size() && compared < 3; ++i) {
        const auto& en = english.items[i];
        if (!en.text || en.rect.width() < 4 || en.rect.height() < 4 || en.rect.right() >= half)
            continue;
        if (i >= arabic.items.size() || arabic.items[i].className != en.className)
            return ::testing::AssertionFailure() << "the Arabic window holds other widgets than the English one (at "
                                                 << en.className.toStdString() << ")";
        const auto& ar = arabic.items[i];
        if (ar.rect.left() < arabic.width / 2)
            return ::testing::AssertionFailure() << en.className.toStdString() << " sits at " << rectText(en.rect).toStdString()
                                                 << " in English and at " << rectText(ar.rect).toStdString()
                                                 << " in Arabic: not mirrored";
        ++compared;
    }
    if (compared == 0)
        return ::testing::AssertionFailure() << "no text on the leading half of the English window to compare";
    return ::testing::AssertionSuccess();
}

ArtifactWriter::ArtifactWriter(QString screen, ArtifactOptions options)
    : m_screen(std::move(screen)), m_options(std::move(options))
{
    useAppFonts();
}

QString ArtifactWriter::capture(QWidget& window, const Look& look)
{
    const QString file = m_screen + QLatin1Char('_') + look.suffix() + QStringLiteral(".png");
    SCOPED_TRACE(file.toStdString());
    int height = m_options.height;
    if (height <= 0) {
        // Laid out once at the look's width, the content knows the height it wants there.
        layOut(window, QSize(look.width, 100));
        const QLayout* l = window.layout();
        height = l && l->hasHeightForWidth() ? l->totalHeightForWidth(look.width) : window.sizeHint().height();
        height = std::max({height, window.minimumSizeHint().height(), 60});
    }
    layOut(window, QSize(look.width, height));
    if (m_options.wholeScrollContent) {
        growToScrollContent(window);
        for (QScrollArea* area : outerScrollAreas(window)) {
            EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "a scroll area still hides part of its content";
        }
    }
    const QSize size = window.size();
    EXPECT_TRUE(laidOutAt(window, QSize(look.width, m_options.wholeScrollContent ? size.height() : height)));
    EXPECT_TRUE(usesBundledFonts(window));
    if (m_options.clipping) {
        EXPECT_TRUE(nothingClipped(window, m_options.mayOverflow));
    }
    const QString path = savePng(window, file);
    EXPECT_FALSE(path.isEmpty()) << "not written";
    if (m_options.mirror == Mirror::directionOnly) {
        EXPECT_EQ(window.layoutDirection(), look.arabic() ? Qt::RightToLeft : Qt::LeftToRight);
    } else if (m_options.mirror == Mirror::leadingSide) {
        const auto key = std::pair{look.dark, look.width};
        if (!look.arabic()) {
            m_english[key] = placementOf(window);
        } else if (auto it = m_english.find(key); it != m_english.end()) {
            EXPECT_TRUE(mirrors(it->second, placementOf(window)));
        } else {
            ADD_FAILURE() << "the Arabic look was captured before its English twin";
        }
    }
    return path;
}

} // namespace tavrin::testing
