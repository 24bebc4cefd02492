#include "support/artifact_writer.h"

#include "app_setup/fonts.h"
#include "support/test_dirs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QRawFont>
#include <QScrollArea>
#include <QSet>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

#include <cmath>
#include <optional>
#include <unordered_map>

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

namespace {

QString saveImage(const QImage& image, const QString& fileName)
{
    const QString path = artifactPath(fileName);
    return !image.isNull() && image.save(path, "PNG") ? path : QString();
}

} // namespace

QString savePng(QWidget& window, const QString& fileName) { return saveImage(window.grab().toImage(), fileName); }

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
    // The content's margins: the leaves the layouts placed, as much of each as its ancestors show.
    int left = p.width;
    int right = p.width;
    for (const QWidget* w : all) {
        if (!w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        QRect shown(w->mapTo(&window, QPoint(0, 0)), w->size());
        for (const QWidget* a = w->parentWidget(); a && a != &window; a = a->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(a->parentWidget()))
                shown &= QRect(a->mapTo(&window, QPoint(0, 0)), a->size());
        if (shown.width() <= 2 || shown.height() <= 2)
            continue;
        if (shown.left() < left) {
            left = shown.left();
            p.leftmost = pathOf(w, &window);
        }
        if (p.width - 1 - shown.right() < right) {
            right = p.width - 1 - shown.right();
            p.rightmost = pathOf(w, &window);
        }
    }
    p.leftMargin = left;
    p.rightMargin = right;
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

double relativeLuminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

QString colourText(const QColor& c) { return c.name(QColor::HexRgb); }

// One run of text as the window painted it.
struct DrawnText {
    QPointer<QWidget> widget; // the widget whose paint event drew it
    QString text;
    QRect rect;    // in window pixels, cut to what its clip let show
    QColor colour; // the pen, its alpha the painter's opacity included
    double pixelSize = 0;
    bool bold = false;
};

// A paint engine that draws nothing and keeps every text item with the pen it is drawn in: what a
// style, a label or a kit control's own painting draws as text all comes through here.
class TextRecordingEngine final : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text().trimmed();
        if (text.isEmpty() || !painter())
            return;
        const QTransform t = state->transform();
        QRect r = t.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent())).toAlignedRect();
        if (painter()->hasClipping())
            r &= t.mapRect(painter()->clipBoundingRect()).toAlignedRect();
        if (const QRegion sys = systemClip(); !sys.isEmpty())
            r &= sys.boundingRect();
        if (r.isEmpty())
            return;
        QColor c = painter()->pen().color();
        c.setAlphaF(float(c.alphaF() * painter()->opacity()));
        const QFont f = item.font();
        const double scale = std::sqrt(std::abs(t.determinant()));
        const double px = (f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * dpiY / 72.0) * scale;
        texts.push_back({current, text, r, c, px, f.weight() >= QFont::Bold});
    }

    QPointer<QWidget> current;
    int dpiY = 96;
    std::vector<DrawnText> texts;
};

class TextRecordingDevice final : public QPaintDevice {
public:
    explicit TextRecordingDevice(const QWidget& like) : m_size(like.size()), m_dpiX(like.logicalDpiX()), m_dpiY(like.logicalDpiY())
    {
        m_engine.dpiY = m_dpiY;
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    TextRecordingEngine& engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / (10 * m_dpiX);
        case PdmHeightMM: return m_size.height() * 254 / (10 * m_dpiY);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    mutable TextRecordingEngine m_engine;
};

// Tells the engine which widget is painting: a widget's paint event comes before what it draws.
class PaintingWidget final : public QObject {
public:
    explicit PaintingWidget(TextRecordingEngine& engine) : m_engine(engine) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            m_engine.current = static_cast<QWidget*>(o);
        return false;
    }

private:
    TextRecordingEngine& m_engine;
};

std::vector<DrawnText> drawnTexts(QWidget& window)
{
    TextRecordingDevice device(window);
    PaintingWidget tracker(device.engine());
    qApp->installEventFilter(&tracker);
    window.render(&device, QPoint(), QRegion(window.rect()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    qApp->removeEventFilter(&tracker);
    return std::move(device.engine().texts);
}

// Texts the contrast rule leaves to the reader: an inactive control's (WCAG exempts what cannot be
// used), and the placeholder an empty field shows (a hint of what to type, gone once one types).
bool exemptFromContrast(const QWidget* w)
{
    if (!w || !w->isEnabled())
        return true;
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().isEmpty();
    if (const auto* e = qobject_cast<const QTextEdit*>(w->parentWidget()))
        return e->document()->isEmpty();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w->parentWidget()))
        return e->document()->isEmpty();
    return false;
}

// Text under a widget stacked above it that takes the input there (a scrim, a sheet over the page)
// belongs to a page that cannot be used while it is covered; what shows is the cover's business.
bool covered(const QWidget* w, const QRect& r, const QWidget* window)
{
    for (const QWidget* a = w; a && a != window && a->parentWidget(); a = a->parentWidget()) {
        const QObjectList& siblings = a->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(a)) + 1; i < siblings.size(); ++i) {
            const auto* s = qobject_cast<const QWidget*>(siblings[i]);
            if (!s || s->isWindow() || !s->isVisibleTo(window) || s->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            if (QRect(s->mapTo(window, QPoint(0, 0)), s->size()).intersects(r))
                return true;
        }
    }
    return false;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QRgb over(const QColor& c, QRgb behind)
{
    const double a = c.alphaF();
    const auto mix = [a](int fg, int bg) { return int(std::lround(fg * a + bg * (1 - a))); };
    return qRgb(mix(c.red(), qRed(behind)), mix(c.green(), qGreen(behind)), mix(c.blue(), qBlue(behind)));
}

// The colour most of `pixels` have, leaving out those within `near` of `skip`.
std::optional<QRgb> dominant(const std::vector<QRgb>& pixels, std::optional<QRgb> skip = {}, int near = 0)
{
    std::unordered_map<QRgb, int> counts;
    for (QRgb p : pixels)
        if (!skip || channelDistance(p, *skip) > near)
            ++counts[p & 0xFFFFFF];
    std::optional<QRgb> best;
    int most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) {
            most = n;
            best = c | 0xFF000000;
        }
    return best;
}

std::vector<QRgb> pixelsIn(const QImage& image, const QRect& r)
{
    std::vector<QRgb> out;
    const QRect in = r & image.rect();
    out.reserve(size_t(std::max(0, in.width() * in.height())));
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            out.push_back(image.pixel(x, y));
    return out;
}

} // namespace

namespace {

QStringList contrastFaults(QWidget& window, const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QStringList faults;
    QSet<QString> seen;
    for (const DrawnText& t : drawnTexts(window)) {
        if (exemptFromContrast(t.widget) || t.colour.alpha() == 0 || covered(t.widget, t.rect, &window))
            continue;
        const std::vector<QRgb> pixels = pixelsIn(image, t.rect);
        if (pixels.size() < 4)
            continue;
        // What is behind the text: the colour most of its box has, not counting the text's own.
        const QRgb pen = over(t.colour, pixels.front());
        const std::optional<QRgb> behind = dominant(pixels, pen, 3).value_or(pen);
        const QRgb drawn = over(t.colour, *behind);
        // Text drawn under something else (a scrim, a sheet over the page) does not show in its own
        // colour: the picture holds no pixel of it, and what shows there is the cover's business.
        int nearest = 255;
        for (QRgb p : pixels)
            nearest = std::min(nearest, channelDistance(p, drawn));
        if (nearest > 6 + channelDistance(drawn, *behind) * 35 / 100)
            continue;
        const bool large = t.pixelSize >= 24 || (t.bold && t.pixelSize >= 18.66);
        // A run of symbols alone (a check mark, an arrow) is an icon drawn with a font: it needs the
        // 3 : 1 of a graphic, not the 4.5 : 1 of a text one reads.
        const bool symbol = std::none_of(t.text.cbegin(), t.text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
        const double needed = large || symbol ? 3.0 : 4.5;
        const double ratio = contrastRatio(QColor(drawn), QColor(*behind));
        if (ratio + 1e-9 >= needed)
            continue;
        const QString where = t.widget ? pathOf(t.widget, &window) : QStringLiteral("(gone)");
        const QString fault = QStringLiteral("%1: \"%2\" in %3 on %4 at %5, %6 : 1 where %7 : 1 is needed (%8 px%9)")
                                  .arg(where, t.text.left(40), colourText(QColor(drawn)), colourText(QColor(*behind)),
                                       rectText(t.rect))
                                  .arg(ratio, 0, 'f', 2)
                                  .arg(needed, 0, 'f', 1)
                                  .arg(t.pixelSize, 0, 'f', 1)
                                  .arg(t.bold ? QStringLiteral(" bold") : QString());
        if (!seen.contains(where + t.text)) {
            seen.insert(where + t.text);
            faults << fault;
        }
    }
    return faults;
}

QStringList darkPageFaults(const QWidget& window, const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.width() < 8 || image.height() < 8)
        return {QStringLiteral("no picture")};
    // The page shows along the window's edges, around whatever cards and bars sit on it.
    std::vector<QRgb> edges;
    for (const QRect& strip : {QRect(0, 0, image.width(), 3), QRect(0, image.height() - 3, image.width(), 3),
                               QRect(0, 0, 3, image.height()), QRect(image.width() - 3, 0, 3, image.height())}) {
        const std::vector<QRgb> p = pixelsIn(image, strip);
        edges.insert(edges.end(), p.begin(), p.end());
    }
    const std::vector<QRgb> all = pixelsIn(image, image.rect());
    // Black text stands out better than white on a colour this light.
    const auto light = [](QRgb c) { return contrastRatio(QColor(c), Qt::black) > contrastRatio(QColor(c), Qt::white); };
    QStringList faults;
    if (const auto edge = dominant(edges); edge && light(*edge))
        faults << QStringLiteral("the page along the window's edges is %1, luminance %2").arg(colourText(QColor(*edge))).arg(relativeLuminance(QColor(*edge)), 0, 'f', 2);
    const auto most = dominant(all);
    const auto share = most ? std::count_if(all.begin(), all.end(), [&](QRgb p) { return (p & 0xFFFFFF) == (*most & 0xFFFFFF); }) : 0;
    // Most of the picture in one light colour is a light page too, however dark its edges.
    if (most && light(*most) && 2 * share >= qsizetype(all.size())) {
        faults << QStringLiteral("%1% of the picture is %2, luminance %3")
                      .arg(100 * share / qsizetype(all.size()))
                      .arg(colourText(QColor(*most)))
                      .arg(relativeLuminance(QColor(*most)), 0, 'f', 2);
    }
    // A sheet's or a pane's own page counts as the window's does: a large widget whose background,
    // where its children leave it showing, is light (a light body around dark cards).
    const int pictureArea = image.width() * image.height();
    std::vector<const QWidget*> widgets{&window};
    walk(&window, {}, widgets);
    for (const QWidget* w : widgets) {
        QRect shown(w->mapTo(&window, QPoint(0, 0)), w->size());
        for (const QWidget* a = w->parentWidget(); a && a != &window; a = a->parentWidget())
            shown &= QRect(a->mapTo(&window, QPoint(0, 0)), a->size());
        shown &= image.rect();
        if (shown.width() * shown.height() * 5 < pictureArea)
            continue;
        QRegion own(shown);
        for (QObject* o : w->children())
            if (const auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow() && c->isVisibleTo(w))
                own -= QRect(c->mapTo(&window, QPoint(0, 0)), c->size());
        std::vector<QRgb> pixels;
        for (const QRect& r : own) {
            const std::vector<QRgb> p = pixelsIn(image, r);
            pixels.insert(pixels.end(), p.begin(), p.end());
        }
        // A strip too thin to read as a page (a hairline, a seam) is left to the eye.
        if (pixels.size() * 50 < size_t(pictureArea))
            continue;
        const auto bg = dominant(pixels);
        const auto n = std::count_if(pixels.begin(), pixels.end(), [&](QRgb p) { return (p & 0xFFFFFF) == (*bg & 0xFFFFFF); });
        if (bg && light(*bg) && 2 * n >= qsizetype(pixels.size()))
            faults << QStringLiteral("%1 shows %2 around its children (%3 px of it)").arg(pathOf(w, &window), colourText(QColor(*bg))).arg(n);
    }
    return faults;
}

::testing::AssertionResult reported(const QStringList& faults, const char* what)
{
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.size() << " " << what << ":\n  " << faults.mid(0, 12).join(QStringLiteral("\n  ")).toStdString();
}

constexpr const char* kLowContrast = "texts in too little contrast";
constexpr const char* kLightPage = "light pages in a dark look";

} // namespace

::testing::AssertionResult textContrasts(QWidget& window, const QImage& picture)
{
    return reported(contrastFaults(window, picture), kLowContrast);
}

::testing::AssertionResult darkPage(const QWidget& window, const QImage& picture)
{
    return reported(darkPageFaults(window, picture), kLightPage);
}

::testing::AssertionResult marginsMirror(const Placement& english, const Placement& arabic)
{
    if (english.width != arabic.width)
        return ::testing::AssertionFailure() << "the English window is " << english.width << " wide, the Arabic one " << arabic.width;
    // The start edge is where the layouts anchor the content; the end edge moves with the length of
    // the texts, which differ between the languages, so only the start margins are held equal.
    if (std::abs(arabic.rightMargin - english.leftMargin) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the content starts " << english.leftMargin << " px from the start (left) edge in English but "
                                         << arabic.rightMargin << " px from the start (right) edge in Arabic (English: "
                                         << english.leftmost.toStdString() << "; Arabic: " << arabic.rightmost.toStdString() << ")";
}

namespace {

// Screens that still fail a check, each fault with why it is there: a fault listed here for its
// screen is not reported, any other fault of the screen is. Mend a screen, then take it out of
// its line. The texts' colours are those of the pictures, as the check names them.
struct StillFailing {
    const char* fault;   // a piece of the fault's line
    const char* screens; // the screens (the pictures' names before the look), space-separated
    const char* reason;
};
const std::vector<StillFailing> kStillFailing = {
#include "artifact_writer_still_failing.inc"
};

QStringList stillFailing(const QString& screen, const QStringList& faults)
{
    QStringList open;
    for (const QString& f : faults) {
        bool listed = false;
        for (const StillFailing& s : kStillFailing)
            listed = listed
                     || (f.contains(QString::fromUtf8(s.fault))
                         && QString::fromUtf8(s.screens).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(screen));
        if (!listed)
            open << f;
    }
    return open;
}

} // namespace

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
    const QImage picture = window.grab().toImage();
    const QString path = saveImage(picture, file);
    EXPECT_FALSE(path.isEmpty()) << "not written";
    EXPECT_TRUE(reported(stillFailing(m_screen, contrastFaults(window, picture)), kLowContrast));
    if (look.dark) {
        EXPECT_TRUE(reported(stillFailing(m_screen, darkPageFaults(window, picture)), kLightPage));
    }
    if (m_options.mirror == Mirror::directionOnly) {
        EXPECT_EQ(window.layoutDirection(), look.arabic() ? Qt::RightToLeft : Qt::LeftToRight);
    } else if (m_options.mirror == Mirror::leadingSide) {
        const auto key = std::pair{look.dark, look.width};
        if (!look.arabic()) {
            m_english[key] = placementOf(window);
        } else if (auto it = m_english.find(key); it != m_english.end()) {
            const Placement arabic = placementOf(window);
            EXPECT_TRUE(mirrors(it->second, arabic));
            if (const auto margins = marginsMirror(it->second, arabic); !margins) {
                EXPECT_TRUE(reported(stillFailing(m_screen, {QString::fromStdString(margins.message())}), "margins not mirrored"));
            }
        } else {
            ADD_FAILURE() << "the Arabic look was captured before its English twin";
        }
    }
    return path;
}

} // namespace tavrin::testing
