/*
 * Produces the receipt as a single-page PDF in two passes. The first feeds the receipt's parts in
 * print order to a Layout, which measures them, advances a running y and records positioned
 * drawing operations without a device. The page height can be fixed only once the last y is known,
 * so the writer is opened after that and paint replays the operations. Text travels as runs whose
 * font follows their script, and layout and painting both take it from the run, so measured and
 * drawn widths belong to the same face. The fonts must be loaded before the first measurement.
 */
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"

#include "core/printing/data/pdf_fonts.h"
#include "core/utils/qr/qr_image.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <cmath>
#include <variant>

namespace tavrin::pos {

namespace {

constexpr double kMarginY = 8.50;

enum class Style { title, heading, body, bodyBold, small, smallBold };

QFont fontFor(Style s, bool arabic)
{
    QFont f(arabic ? printing::PdfFonts::kArabic : printing::PdfFonts::kLatin);
    // Pixel sizes on a 72 dpi device are points, and measure the same without a device.
    switch (s) {
    case Style::title: f.setPixelSize(14); f.setBold(true); break;
    case Style::heading: f.setPixelSize(11); f.setBold(true); break;
    case Style::body: f.setPixelSize(9); break;
    case Style::bodyBold: f.setPixelSize(9); f.setBold(true); break;
    case Style::small: f.setPixelSize(8); break;
    case Style::smallBold: f.setPixelSize(8); f.setBold(true); break;
    }
    return f;
}

// One Arabic character is enough to make the whole run Arabic, which is why mixed labels are split
// into separate runs. Empty text counts as Latin.
bool hasArabic(const QString& s)
{
    for (QChar c : s)
        if (c.script() == QChar::Script_Arabic)
            return true;
    return false;
}

// Two decimals with a point and no thousands separator, whatever the system locale: 1234.5 prints
// as 1234.50.
QString money(double v) { return QString::number(v, 'f', 2); }

// A run of one script, drawn as its own piece so mixed text never reorders.
struct Run {
    QString text;
    Style style;
    [[nodiscard]] bool arabic() const { return hasArabic(text); }
    [[nodiscard]] QFont font() const { return fontFor(style, arabic()); }
    [[nodiscard]] double width() const { return QFontMetricsF(font()).horizontalAdvance(text); }
};

struct TextOp {
    double x, y, w, h;
    Run run;
};
struct RuleOp {
    double y;
};
struct QrOp {
    double x, y, size;
    ui::BarcodeModules modules;
};
using Op = std::variant<TextOp, RuleOp, QrOp>;

// Lays the receipt out top to bottom; the page height follows from the last element.
class Layout {
public:
    std::vector<Op> ops;
    // The top of the next free line, in points. Each placing method draws here and then moves it
    // down by the height it used; runsAt alone leaves it untouched, so label and value can share a
    // line.
    double y = kMarginY;
    const double width = ReceiptPdfService::kPageWidthPt;

    void space(double pt) { y += pt; }

    static double lineHeight(const std::vector<Run>& runs)
    {
        double h = 0;
        for (const auto& r : runs)
            h = std::max(h, QFontMetricsF(r.font()).height());
        return h;
    }

    // Runs in visual order, left to right, starting at x.
    void runsAt(double x, double top, double h, const std::vector<Run>& runs)
    {
        for (const auto& r : runs) {
            const double w = r.width();
            // The box is a point wider than the measured text as slack for rounding, while x
            // advances by the exact width so that neighbouring runs stay joined.
            ops.push_back(TextOp{x, top, w + 1, h, r});
            x += w;
        }
    }
    static double widthOf(const std::vector<Run>& runs)
    {
        double w = 0;
        for (const auto& r : runs)
            w += r.width();
        return w;
    }

    void centred(const std::vector<Run>& runs)
    {
        const double h = lineHeight(runs);
        runsAt((width - widthOf(runs)) / 2, y, h, runs);
        y += h;
    }
    void rightAligned(const std::vector<Run>& runs, double pad = 2)
    {
        const double h = lineHeight(runs);
        runsAt(width - pad - widthOf(runs), y, h, runs);
        y += h;
    }
    void leftAligned(const std::vector<Run>& runs, double indent)
    {
        const double h = lineHeight(runs);
        runsAt(indent, y, h, runs);
        y += h;
    }
    // `run` in lines of at most `room` points: broken after a hyphen or at a space where it can
    // be, inside a piece only when that piece alone is wider than the page. Nothing is cut.
    static std::vector<Run> wrapped(const Run& run, double room)
    {
        // A run that fits, an empty one included, comes back whole. The result therefore has at
        // least one element, which row relies on when it takes lines.front().
        if (run.width() <= room)
            return {run};
        QStringList pieces;
        QString piece;
        // Each piece keeps its closing hyphen or space, so the pieces joined together give the
        // text back: "AB-12 C" splits into "AB-", "12 " and "C".
        for (QChar c : run.text) {
            piece += c;
            if (c == QLatin1Char('-') || c == QLatin1Char(' ')) {
                pieces << piece;
                piece.clear();
            }
        }
        if (!piece.isEmpty())
            pieces << piece;
        std::vector<Run> lines;
        Run line{QString(), run.style};
        auto widthOf = [&run](const QString& t) { return Run{t, run.style}.width(); };
        for (const QString& p : pieces) {
            // A piece that does not fit in what is left of the line starts a new one. With room
            // for ten equal characters, "ABCDEF-" and "GHIJKL" would need 13, so they land on two
            // lines.
            if (!line.text.isEmpty() && widthOf(line.text + p) > room) {
                lines.push_back(line);
                line.text.clear();
            }
            // After the test above, a break in this loop happens only inside a piece wider than a
            // full line. The emptiness test puts at least one character on each line, even if that
            // character alone exceeds the room.
            for (QChar c : p) {
                if (!line.text.isEmpty() && widthOf(line.text + c) > room) {
                    lines.push_back(line);
                    line.text.clear();
                }
                line.text += c;
            }
        }
        if (!line.text.isEmpty())
            lines.push_back(line);
        // Row aligns by measured width, so a space left at a break would hold the visible text off
        // the right edge.
        for (Run& l : lines)
            if (l.text.endsWith(QLatin1Char(' ')))
                l.text.chop(1);
        return lines;
    }

    // Label at the left, value at the right edge, 1 pt above and below.
    void row(const std::vector<Run>& label, const Run& value)
    {
        y += 1;
        std::vector<Run> all = label;
        all.push_back(value);
        // Label and value share the taller of their heights, so both are centred on the same line
        // even when their fonts differ.
        const double h = lineHeight(all);
        runsAt(2, y, h, label);
        // A value too wide to sit beside its label goes under it, at the right edge; one wider
        // than the page goes on over as many lines as it takes.
        const std::vector<Run> lines = wrapped(value, width - 4);
        // The 8 points are the 2 point margins at both edges plus a gap of at least 4. On the
        // 201.26 point page a label of 80 leaves room for a value of 113 (201 in all), while one
        // of 114 makes 202 and moves down.
        if (widthOf(label) + lines.front().width() + 8 > width)
            y += h;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                y += h;
            runsAt(width - 2 - lines[i].width(), y, h, {lines[i]});
        }
        y += h + 1;
    }
    void dashedRule()
    {
        // A rule takes 9 points: 4 above, 1 for the line and 4 below. Paint draws it half a point
        // lower, in the middle of its own strip.
        y += 4;
        ops.push_back(RuleOp{y});
        y += 1 + 4;
    }
    void qr(const QString& data, double size)
    {
        // The square is centred, so at a size of 100 it starts at 50.63. Its space is taken even
        // when the data yields no modules, in which case paint leaves the area blank.
        ops.push_back(QrOp{(width - size) / 2, y, size, ui::qrModules(data)});
        y += size;
    }
};

// A bilingual label of a row: the Arabic part, " / ", the English part, each its own run.
std::vector<Run> bilingual(const char* ar, const QString& en, Style style)
{
    return {Run{QString::fromUtf8(ar), style}, Run{QStringLiteral(" / ") + en, style}};
}

// A centred right-to-left line of "Arabic / English: value": the English side stands left.
std::vector<Run> rtlPair(const char* ar, const QString& enAndValue, Style style)
{
    return {Run{enAndValue, style}, Run{QStringLiteral(" / "), style}, Run{QString::fromUtf8(ar), style}};
}

// Absent and empty are treated alike: either one leaves the optional line off the receipt.
bool present(const std::optional<QString>& v) { return v && !v->isEmpty(); }

void paint(QPainter& p, const std::vector<Op>& ops)
{
    for (const Op& op : ops) {
        if (const auto* t = std::get_if<TextOp>(&op)) {
            p.setFont(t->run.font());
            QTextOption opt(Qt::AlignLeft | Qt::AlignVCenter);
            // Line breaks were settled during layout; wrapping again here would draw text outside
            // the height reserved for it.
            opt.setWrapMode(QTextOption::NoWrap);
            opt.setTextDirection(t->run.arabic() ? Qt::RightToLeft : Qt::LeftToRight);
            if (t->run.arabic())
                opt.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            p.drawText(QRectF(t->x, t->y, t->w, t->h), t->run.text, opt);
        } else if (const auto* r = std::get_if<RuleOp>(&op)) {
            QPen pen(Qt::black, 1);
            // Dash lengths count in pen widths, so with a 1 point pen this is 3 points drawn and 3
            // left open.
            pen.setDashPattern({3, 3});
            p.setPen(pen);
            p.drawLine(QPointF(0, r->y + 0.5), QPointF(ReceiptPdfService::kPageWidthPt, r->y + 0.5));
            // Text is drawn with the current pen, so the solid black one is put back for the
            // operations that follow.
            p.setPen(Qt::black);
        } else if (const auto* q = std::get_if<QrOp>(&op)) {
            if (q->modules.isEmpty())
                continue;
            p.fillRect(QRectF(q->x, q->y, q->size, q->size), Qt::white);
            ui::paintQrModules(p, QRectF(q->x, q->y, q->size, q->size), q->modules, Qt::black);
        }
    }
}

} // namespace

QString ReceiptPdfService::dateText(const QDateTime& t)
{
    // The C locale keeps digits and AM/PM the same on every machine, while the time itself is
    // shown in the machine's zone. A local time of 14:05 ends in "02:05 PM".
    return QLocale::c().toString(t.toLocalTime(), QStringLiteral("yyyy/MM/dd  hh:mm AP"));
}

QString ReceiptPdfService::vatRateText(const ReceiptData& r)
{
    if (!r.vatRatePercent)
        return {};
    QString text = QString::number(*r.vatRatePercent, 'f', 2);
    // The fixed two decimals guarantee a point, which stops this loop before it reaches the whole
    // number's own zeros: "10.00" becomes "10." and then "10", and "7.50" becomes "7.5". The
    // leading space in the result lets it follow the tax label directly.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return QStringLiteral(" (%1%)").arg(text);
}

Result<QByteArray> ReceiptPdfService::generate(const ReceiptData& r) const
{
    if (auto fonts = printing::PdfFonts::ensureLoaded(); !fonts)
        return fail(fonts.error());

    Layout l;
    l.centred({Run{r.sellerNameAr, Style::title}});
    if (!r.sellerNameEn.isEmpty())
        l.centred({Run{r.sellerNameEn, Style::heading}});
    l.space(4);
    if (present(r.vatNumber))
        l.centred(rtlPair("الرقم الضريبي", QStringLiteral("VAT No: ") + *r.vatNumber, Style::body));
    if (present(r.commercialRegistration))
        l.centred(rtlPair("السجل التجاري", QStringLiteral("CR: ") + *r.commercialRegistration, Style::body));
    if (present(r.address))
        l.centred({Run{*r.address, Style::body}});
    if (present(r.phone))
        l.centred(rtlPair("هاتف", QStringLiteral("Tel: ") + *r.phone, Style::body));
    l.dashedRule();
    l.centred({Run{QStringLiteral("فاتورة ضريبية مبسطة"), Style::heading}});
    l.centred({Run{QStringLiteral("Simplified Tax Invoice"), Style::heading}});
    l.dashedRule();
    l.row(bilingual("رقم الفاتورة", QStringLiteral("Invoice #"), Style::body), Run{r.referenceNumber, Style::body});
    l.row(bilingual("التاريخ", QStringLiteral("Date"), Style::body), Run{dateText(r.issuedAt), Style::body});
    if (present(r.branchCode))
        l.row(bilingual("الفرع", QStringLiteral("Branch"), Style::body), Run{*r.branchCode, Style::body});
    if (present(r.cashierName))
        l.row(bilingual("الكاشير", QStringLiteral("Cashier"), Style::body), Run{*r.cashierName, Style::body});
    l.dashedRule();
    // An item takes at least two lines: the name, then quantity and unit price with the line total
    // opposite. Amounts are printed as the receipt data gives them; nothing is multiplied or
    // summed here.
    for (const auto& item : r.lineItems) {
        l.space(2);
        l.rightAligned({Run{item.name, Style::smallBold}});
        l.row({Run{QStringLiteral("  %1 x %2").arg(item.quantity).arg(money(item.unitPriceInclTax)), Style::small}},
              Run{money(item.lineTotalInclTax), Style::small});
    }
    l.dashedRule();
    l.row(bilingual("المجموع الفرعي", QStringLiteral("Subtotal"), Style::body), Run{money(r.subtotal), Style::body});
    // The amount arrives as a positive number and gets its minus sign in print; zero drops the
    // row. The change below follows the same rule.
    if (r.discount > 0)
        l.row(bilingual("الخصم", QStringLiteral("Discount"), Style::body),
              Run{QStringLiteral("-") + money(r.discount), Style::body});
    l.row(bilingual("المبلغ الخاضع", QStringLiteral("Taxable"), Style::body), Run{money(r.taxableAmount), Style::body});
    // The lines' one rate; with rates that differ no single percentage is true, so none is printed.
    l.row({Run{QStringLiteral("ض.ق.م"), Style::body}, Run{vatRateText(r) + QStringLiteral(" / VAT"), Style::body}},
          Run{money(r.vatAmount), Style::body});
    l.space(4);
    l.row(bilingual("الإجمالي", QStringLiteral("Total"), Style::bodyBold), Run{money(r.total), Style::bodyBold});
    l.dashedRule();
    l.rightAligned(rtlPair("طريقة الدفع", QStringLiteral("Payment"), Style::bodyBold));
    l.space(2);
    for (const auto& t : r.tenders) {
        QString label = t.method;
        if (present(t.cardScheme))
            label += QStringLiteral(" (") + *t.cardScheme + QLatin1Char(')');
        l.row({Run{label, Style::body}}, Run{money(t.amount), Style::body});
        if (present(t.approvalCode))
            l.leftAligned({Run{QStringLiteral("  Approval: ") + *t.approvalCode, Style::small}}, 8);
    }
    if (r.change > 0)
        l.row(bilingual("الباقي", QStringLiteral("Change"), Style::body), Run{QStringLiteral("-") + money(r.change), Style::body});
    l.dashedRule();
    l.space(4);
    l.qr(r.qrData, 100);
    l.space(4);
    l.centred({Run{QStringLiteral("فاتورة ضريبية مبسطة"), Style::body}});
    l.centred({Run{QStringLiteral("Simplified Tax Invoice"), Style::body}});
    l.space(2);
    l.centred({Run{QStringLiteral("شكراً لزيارتكم"), Style::body}});
    l.centred({Run{QStringLiteral("Thank you for visiting"), Style::body}});

    // The bottom margin equals the top one. Content ending at 700 gives a page of 708.50, while
    // content ending at 300 still gets the minimum of 566.93.
    const double height = std::max(kMinPageHeightPt, l.y + kMarginY);
    QByteArray bytes;
    {
        // The buffer writes into `bytes` by pointer. The scope destroys painter, writer and buffer
        // in that order, so the document is finished before the bytes are returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 72 dpi one device unit is one point, so the layout's coordinates and pixel font sizes
        // apply without scaling.
        writer.setResolution(72);
        // ExactMatch keeps Qt from replacing the computed size with a standard page that is nearly
        // the same.
        writer.setPageSize(QPageSize(QSizeF(kPageWidthPt, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setTitle(r.referenceNumber);
        QPainter painter(&writer);
        painter.setPen(Qt::black);
        paint(painter, l.ops);
        painter.end();
    }
    return bytes;
}

} // namespace tavrin::pos
