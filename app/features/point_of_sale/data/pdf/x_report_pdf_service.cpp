/*
 * Draws the X report on A4 in a single pass: the writer is opened first, and each block is
 * measured and painted as it is reached. Doc pairs the painter with a running y; its drawing
 * methods take an explicit top, and generate moves y on after each block, except that
 * sectionHeader advances it itself. A block that may cross the page end needs a call to ensure
 * before it is drawn. Measurements go through a thread-local pointer to the writer, which generate
 * sets before it creates the Doc and clears once drawing is done.
 */
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"

#include "core/printing/data/pdf_fonts.h"
#include "core/utils/qr/qr_image.h"

#include <QBuffer>
#include <cmath>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextOption>

#include <cmath>

namespace tavrin::pos {

namespace {

const QColor kDark(0x0F, 0x17, 0x2A);
const QColor kMuted(0x64, 0x74, 0x8B);
const QColor kPanel(0xF1, 0xF5, 0xF9);
const QColor kHairline(0xE2, 0xE8, 0xF0);
const QColor kRed(0xDC, 0x26, 0x26);
const QColor kBarcode(0x66, 0x66, 0x66);
const QString kCurrencyMark = QStringLiteral("ر.س");

// A4 in points, 210 by 297 mm at 72 to the inch; it must agree with the page size generate gives
// the writer. With the margins taken off, 539.28 points of width remain for content.
constexpr double kPageW = 595.28;
constexpr double kPageH = 841.89;
constexpr double kMargin = 28;
constexpr double kContentW = kPageW - 2 * kMargin;

struct Style {
    bool bold;
    double size;
    QColor colour;
};

QFont fontOf(const Style& s)
{
    // Almarai carries both scripts. Point sizes on the 72 dpi writer are device units.
    QFont f(printing::PdfFonts::kArabic);
    f.setPointSizeF(s.size);
    f.setBold(s.bold);
    return f;
}

// Text is measured on the writer itself, so measures and drawing agree.
thread_local QPaintDevice* tMeasureDevice = nullptr;

// The pointer is per thread, so reports drawn at the same time each measure on their own writer.
QFontMetricsF metrics(const Style& s) { return QFontMetricsF(fontOf(s), tMeasureDevice); }

// These styles copy the colours defined above. Within one source file such constants are
// initialised in order of definition, so the colours have to stay ahead of them.
const Style kEnTitle{true, 16, kDark}, kArTitle{false, 10, kMuted}, kSubtitle{false, 9, kMuted};
const Style kInfoEn{true, 7, kMuted}, kInfoAr{false, 6, kMuted}, kInfoValue{false, 9, kDark};
const Style kSectionEn{true, 11, kDark}, kSectionAr{false, 9, kMuted};
const Style kSmallSectionEn{true, 8, kDark}, kSmallSectionAr{false, 9, kMuted};
const Style kHeadEn{true, 7.5, kMuted}, kHeadAr{false, 6, kMuted};
const Style kCategory{true, 8.5, kDark}, kRow{false, 8, kDark}, kRowAr{false, 9, kMuted}, kTotal{true, 8, kDark};
const Style kGrand{true, 14, kDark}, kDiscount{false, 7, kRed};

class Doc {
public:
    // Creating the painter starts the document, so the writer's resolution, page size and margins
    // must be set beforehand. The writer is held by reference and must outlive this object.
    explicit Doc(QPdfWriter& w) : m_writer(w), p(&w) {}
    QPdfWriter& m_writer;
    QPainter p;
    double y = kMargin;

    // Keeps a block of height h whole by moving it to a new page when it would pass the bottom
    // margin at 813.89. A block of 20 fits at y = 793, but at 794 it starts a new page. Call it
    // before reading y for the block, since y may jump back to the top; column headings are not
    // repeated there.
    void ensure(double h)
    {
        if (y + h <= kPageH - kMargin)
            return;
        m_writer.newPage();
        y = kMargin;
    }
    static double width(const QString& t, const Style& s) { return metrics(s).horizontalAdvance(t); }
    static double height(const Style& s) { return metrics(s).height(); }

    // Arabic runs are laid out right to left; `alignRight` puts the text at the cell's end.
    void text(double x, double top, double w, double h, const QString& t, const Style& s, bool alignRight = false)
    {
        p.setFont(fontOf(s));
        p.setPen(s.colour);
        QTextOption opt((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        opt.setWrapMode(QTextOption::NoWrap);
        const bool rtl = XReportPdfService::isArabic(t);
        opt.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // Under a right-to-left direction Qt may swap left and right; AlignAbsolute makes them
        // mean the physical edges, so `alignRight` has the same effect for both scripts.
        if (rtl)
            opt.setAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute);
        p.drawText(QRectF(x, top, w, h), t, opt);
    }
    // English, a 4 pt gap, then Arabic, on one line.
    double bilingual(double x, double top, double h, const QString& en, const Style& enS, const QString& ar,
                     const Style& arS, double gap = 4)
    {
        // Both boxes get a point of slack, but the Arabic is placed from the measured English
        // width, which keeps the gap exact: English 40 wide puts the Arabic at x + 44.
        const double we = width(en, enS);
        text(x, top, we + 1, h, en, enS);
        const double wa = width(ar, arS);
        text(x + we + gap, top, wa + 1, h, ar, arS);
        return we + gap + wa;
    }
    // The currency mark, 2 pt, then the amount, aligned to the cell's end. The mark is the riyal's
    // Arabic abbreviation in the bold face, as the till's screens draw it.
    void money(double right, double top, double h, double v, const Style& s, bool negative = false)
    {
        // No discount at all reads 0.00, not -0.00.
        const bool minus = negative && std::abs(v) >= 0.005;
        // The value is expected as a magnitude, with the sign coming from the flag. The limit is
        // half the last printed digit: 0.004 prints as 0.00 without a sign, 0.01 as -0.01.
        const QString amount = (minus ? QStringLiteral("-") : QString()) + XReportPdfService::money(v);
        // Placement runs from the right edge inwards. With `right` at 500 and an amount measuring
        // 40, the amount's box starts at 459 and the mark's box ends at 457, so amounts line up
        // whatever their length.
        const double wa = width(amount, s) + 1;
        text(right - wa, top, wa, h, amount, s, true);
        // The mark is scaled from the amount's size: 8 point text gets a mark of 5.4.
        const Style mark{true, s.size * 0.9 * 0.75, s.colour};
        const double wm = width(kCurrencyMark, mark) + 1;
        text(right - wa - 2 - wm, top, wm, h, kCurrencyMark, mark, true);
    }
    void panel(double x, double top, double w, double h, double radius)
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, top, w, h), radius, radius);
        p.fillPath(path, kPanel);
        p.setPen(QPen(kHairline, 0.5));
        p.drawPath(path);
    }
    void shade(double top, double h, double x = kMargin, double w = kContentW) { p.fillRect(QRectF(x, top, w, h), kPanel); }
    void rule(double top, double x, double w, const QColor& c, double thick)
    {
        p.setPen(QPen(c, thick));
        p.drawLine(QPointF(x, top), QPointF(x + w, top));
    }
    void sectionHeader(const QString& en, const QString& ar, bool small, double x = kMargin, double w = kContentW)
    {
        const Style& es = small ? kSmallSectionEn : kSectionEn;
        const Style& as = small ? kSmallSectionAr : kSectionAr;
        const double h = std::max(height(es), height(as)) + 8;
        // The extra 20 points keep a header from standing alone at the foot of a page with its
        // first row on the next.
        ensure(h + 20);
        panel(x, y, w, h, 0);
        bilingual(x + 6, y, h, en, es, ar, as);
        y += h;
    }
    void code128(double x, double top, double w, double h, const QString& code)
    {
        // A code Code 128 cannot carry leaves the cell empty.
        const ui::BarcodeModules m = ui::code128Modules(code);
        const int n = m.width;
        // Leaving here also keeps the division below from having a zero divisor.
        if (n == 0)
            return;
        // The bars share the full width evenly, so a code of 100 modules in 50 points has bars of
        // 0.5. Each is drawn 0.01 wider so that neighbouring dark modules show no seam.
        const double cell = w / n;
        for (int i = 0; i < n; ++i)
            if (m.at(i, 0))
                p.fillRect(QRectF(x + i * cell, top, cell + 0.01, h), kBarcode);
    }
};

QString qty(int v) { return QString::number(v) + QStringLiteral(".0"); }

} // namespace

// Tests the Unicode blocks for Arabic, its supplement and its presentation forms. A single hit
// makes the whole string right-to-left; the answer sets only the direction, since one font serves
// both scripts.
bool XReportPdfService::isArabic(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0xFB50 && u <= 0xFDFF)
            || (u >= 0xFE70 && u <= 0xFEFF))
            return true;
    }
    return false;
}

QString XReportPdfService::money(double v)
{
    // A fixed locale gives comma grouping and a decimal point on every machine: 1234.5 becomes
    // 1,234.50.
    QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(v, 'f', 2);
}

QString XReportPdfService::cashierText(const XReportData& r)
{
    if (!r.cashierName.isEmpty() && !r.cashierId.isEmpty())
        return r.cashierName + QStringLiteral(" (") + r.cashierId + QLatin1Char(')');
    if (!r.cashierName.isEmpty())
        return r.cashierName;
    if (!r.cashierId.isEmpty())
        return r.cashierId;
    // With neither name nor id, a dash keeps the cashier cell from being blank.
    return QStringLiteral("—");
}

Result<QByteArray> XReportPdfService::generate(const XReportData& r) const
{
    if (auto fonts = printing::PdfFonts::ensureLoaded(); !fonts)
        return fail(fonts.error());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Only the part after the last slash goes into the title: "A/B/12" gives 12, and a label
    // without a slash is used whole.
    writer.setTitle(QStringLiteral("X_Report_POS_") + r.sessionLabel.section(QLatin1Char('/'), -1));
    // Must precede the first call to Doc::height or Doc::width, since both measure through this
    // pointer.
    tMeasureDevice = &writer;
    {
        Doc d(writer);
        const double x0 = kMargin;

        // Header panel.
        const double headerH = 64;
        d.panel(x0, d.y, kContentW, headerH, 8);
        d.text(x0 + 12, d.y + 8, 300, Doc::height(kEnTitle), QStringLiteral("Daily Sales Report X"), kEnTitle);
        d.text(x0 + 12, d.y + 8 + Doc::height(kEnTitle), 300, Doc::height(kArTitle), QStringLiteral("تقرير المبيعات اليومية"), kArTitle);
        d.text(x0 + 12, d.y + 8 + Doc::height(kEnTitle) + Doc::height(kArTitle), 300, Doc::height(kSubtitle),
               QStringLiteral("Morvane POS"), kSubtitle);
        if (r.logoBytes) {
            QImage logo = QImage::fromData(*r.logoBytes);
            // Bytes that do not decode as an image leave the header without a logo; the report is
            // still produced.
            if (!logo.isNull()) {
                // The logo is scaled into a 40 point square without distortion and centred in it:
                // an image of 200 by 100 becomes 40 by 20, with 10 points free above and below.
                const QSizeF fit = QSizeF(logo.size()).scaled(40, 40, Qt::KeepAspectRatio);
                const QRectF box(x0 + kContentW - 12 - 40, d.y + (headerH - 40) / 2, 40, 40);
                d.p.drawImage(QRectF(box.center().x() - fit.width() / 2, box.center().y() - fit.height() / 2, fit.width(),
                                     fit.height()),
                              logo);
            }
        }
        d.y += headerH + 12;

        // Session information strip.
        const double stripH = 34;
        d.panel(x0, d.y, kContentW, stripH, 4);
        // Times are shown in the machine's zone. The time cell comes from the session's opening
        // and the date cell from the moment of printing, so for a session running past midnight
        // they belong to different days.
        const QLocale c = QLocale::c();
        const struct {
            QString en, ar, value;
        } cells[] = {{"SESSION ID", "رقم الجلسة", r.sessionLabel},
                     {"CASHIER", "الكاشير", cashierText(r)},
                     {"OPENED", "وقت الفتح", c.toString(r.openedAt.toLocalTime(), QStringLiteral("hh:mm AP"))},
                     {"DATE", "التاريخ", c.toString(r.printedAt.toLocalTime(), QStringLiteral("dd/MM/yyyy"))}};
        // The divisor and the loop bound both stand for the number of entries in `cells` and have
        // to change with it.
        const double cellW = kContentW / 4;
        for (int i = 0; i < 4; ++i) {
            const double cx = x0 + i * cellW + 8;
            d.bilingual(cx, d.y + 5, Doc::height(kInfoEn), cells[i].en, kInfoEn, cells[i].ar, kInfoAr, 3);
            d.text(cx, d.y + 5 + Doc::height(kInfoEn) + 3, cellW - 12, Doc::height(kInfoValue), cells[i].value, kInfoValue);
        }
        d.y += stripH + 24;

        // Sales table.
        d.sectionHeader(QStringLiteral("Sales"), QStringLiteral("المبيعات"), false);
        d.y += 4;
        const double amountW = 80, qtyW = 50, barcodeW = 60;
        // The product column takes what the fixed ones leave: 539.28 - 190 = 349.28. The barcode
        // column then starts at 377.28, the quantity at 437.28 and the amount at 487.28, ending at
        // the right margin, 567.28.
        const double productW = kContentW - amountW - qtyW - barcodeW;
        const double xBar = x0 + productW, xQty = xBar + barcodeW, right = x0 + kContentW;
        // Headings stack English over Arabic: the narrow columns cannot hold both on one line.
        const double headH = Doc::height(kHeadEn) + Doc::height(kHeadAr) + 4;
        // Reads d.y at each call, so y may move only after all four headings are drawn.
        auto heading = [&](double hx, double hw, const char* en, const char* ar, bool alignRight) {
            d.text(hx, d.y + 2, hw, Doc::height(kHeadEn), QString::fromUtf8(en), kHeadEn, alignRight);
            d.text(hx, d.y + 2 + Doc::height(kHeadEn), hw, Doc::height(kHeadAr), QString::fromUtf8(ar), kHeadAr, alignRight);
        };
        heading(x0 + 4, productW - 8, "PRODUCT", "المنتج", false);
        heading(xBar + 5, barcodeW - 5, "BARCODE", "الباركود", false);
        heading(xQty, qtyW - 4, "QTY", "الكمية", true);
        heading(right - amountW, amountW - 4, "AMOUNT", "المبلغ", true);
        d.y += headH;
        d.rule(d.y, x0, kContentW, kHairline, 0.5);
        d.y += 2;
        for (const auto& section : r.sections) {
            const double ch = Doc::height(kCategory) + 6;
            d.ensure(ch);
            d.shade(d.y, ch);
            d.text(x0 + 4, d.y, productW - 8, ch, section.name, kCategory);
            d.text(xQty, d.y, qtyW - 4, ch, qty(section.qty), kCategory, true);
            d.money(right - 4, d.y, ch, section.amount, kCategory);
            d.y += ch;
            // The count restarts in each section, so the first item below a shaded category band
            // is unshaded and the bands alternate from there.
            int n = 0;
            for (const auto& item : section.lineItems) {
                // The height includes the discount line when there is one, so the page check keeps
                // an item and its discount together and the shading covers both.
                const double rh = Doc::height(kRow) + 6 + (item.discountLabel ? Doc::height(kDiscount) + 1 : 0);
                d.ensure(rh);
                if (n++ % 2 == 1)
                    d.shade(d.y, rh);
                const double lineH = Doc::height(kRow) + 6;
                // Code and name are filled in by one call, so a name containing "%1" or "%2" is
                // printed as it is.
                const QString label = item.code.isEmpty() ? item.name : QStringLiteral("[%1] %2").arg(item.code, item.name);
                d.text(x0 + 16, d.y, productW - 20, lineH, label, kRow);
                if (!item.code.isEmpty())
                    d.code128(xBar + 5, d.y + (lineH - 12) / 2, 50, 12, item.code);
                d.text(xQty, d.y, qtyW - 4, lineH, qty(item.qty), kRow, true);
                d.money(right - 4, d.y, lineH, item.amount, kRow);
                // The discount text moves 2 points up into the padding of the line above it, which
                // leaves 3 points free at the bottom of the row.
                if (item.discountLabel)
                    d.text(right - 120, d.y + lineH + 1 - 3, 116, Doc::height(kDiscount), *item.discountLabel, kDiscount, true);
                d.y += rh;
            }
        }
        const double th = Doc::height(kRowAr) + 6;
        d.ensure(th);
        d.rule(d.y, x0, kContentW, kDark, 0.75);
        d.bilingual(x0 + 4, d.y, th, QStringLiteral("Total"), kTotal, QStringLiteral("المجموع"), kRowAr);
        // The totals here and below are taken from the report data, not added up from the rows
        // drawn.
        d.text(xQty, d.y, qtyW - 4, th, qty(r.totalQuantity), kTotal, true);
        d.money(right - 4, d.y, th, r.totalAmount, kTotal);
        d.y += th + 20;

        // Tax and payments in the right 6/10.
        const double bx = x0 + kContentW * 0.4, bw = kContentW * 0.6, bright = bx + bw;
        d.sectionHeader(QStringLiteral("Taxes on sales"), QStringLiteral("الضرائب على المبيعات"), true, bx, bw);
        const double rh = Doc::height(kRowAr) + 6;
        // Reserves the rate row and its total together, so a page break cannot separate them.
        d.ensure(rh * 2);
        // The rate is printed to the nearest whole percent. The label stops 168 points short of
        // the column's end, leaving two amount cells of 84 each.
        d.text(bx + 4, d.y, bw - 168, rh, QString::number(std::lround(r.taxRatePercent)) + QLatin1Char('%'), kRow);
        d.money(bright - 84, d.y, rh, r.taxAmount, kRow);
        d.money(bright - 4, d.y, rh, r.totalAmount, kRow);
        d.y += rh;
        d.shade(d.y, rh, bx, bw);
        d.rule(d.y, bx, bw, kHairline, 0.5);
        d.bilingual(bx + 4, d.y, rh, QStringLiteral("Total"), kTotal, QStringLiteral("المجموع"), kRowAr);
        d.money(bright - 84, d.y, rh, r.taxAmount, kTotal);
        d.money(bright - 4, d.y, rh, r.totalAmount, kTotal);
        d.y += rh + 16;

        d.sectionHeader(QStringLiteral("Payments"), QStringLiteral("المدفوعات"), true, bx, bw);
        int n = 0;
        for (const auto& pay : r.payments) {
            d.ensure(rh);
            if (n++ % 2 == 1)
                d.shade(d.y, rh, bx, bw);
            d.text(bx + 4, d.y, bw - 100, rh, pay.label, kRow);
            d.money(bright - 4, d.y, rh, pay.amount, kRow);
            d.y += rh;
        }
        // The grand total is set in a larger face, so it needs its own row height instead of `rh`.
        const double gh = Doc::height(kGrand) + 6;
        d.ensure(gh);
        d.rule(d.y, bx, bw, kHairline, 0.5);
        d.bilingual(bx + 4, d.y, gh, QStringLiteral("Total"), kGrand, QStringLiteral("المجموع"), kRowAr);
        d.money(bright - 4, d.y, gh, r.paymentsTotal, kGrand);
        d.y += gh + 24;

        // Labelled rows: a 220 pt label column, then the value.
        auto labelled = [&](const QString& en, const QString& ar, bool shaded, auto drawValue) {
            d.ensure(rh);
            if (shaded)
                d.shade(d.y, rh);
            d.bilingual(x0 + 4, d.y, rh, en, kRow, ar, kRowAr);
            // The callback receives the left edge of the value column and the row's top, and has
            // to run before y moves on.
            drawValue(x0 + 220, d.y);
            d.y += rh;
        };
        auto moneyAt = [&](double v, const Style& s, bool negative = false) {
            // The value, style and sign are captured by copy because they are parameters of
            // moneyAt and end when it returns; only `d` is held by reference. Ending at vx + 120
            // puts amounts on the same right edge as the counts, which are drawn in cells 120
            // wide.
            return [&d, v, s, negative, rh](double vx, double top) { d.money(vx + 120, top, rh, v, s, negative); };
        };
        d.sectionHeader(QStringLiteral("Discounts"), QStringLiteral("الخصومات"), false);
        labelled(QStringLiteral("Number of discounts"), QStringLiteral("عدد الخصومات"), false, [&](double vx, double top) {
            d.text(vx, top, 120, rh, QString::number(r.discountCount), kTotal, true);
        });
        labelled(QStringLiteral("Amount of discounts"), QStringLiteral("مبلغ الخصومات"), true, moneyAt(r.discountTotal, kTotal, true));
        d.y += 20;

        d.sectionHeader(QStringLiteral("Session Control"), QStringLiteral("التحكم بالجلسة"), false);
        labelled(QStringLiteral("Total"), QStringLiteral("المجموع"), false, moneyAt(r.grossSales, kTotal));
        labelled(QStringLiteral("Number of transactions"), QStringLiteral("عدد العمليات"), true, [&](double vx, double top) {
            d.text(vx, top, 120, rh, QString::number(r.transactionCount), kRow, true);
        });
        labelled(QStringLiteral("Gross sales"), QStringLiteral("إجمالي المبيعات"), false, moneyAt(r.grossSales, kTotal));
        labelled(QStringLiteral("VAT total"), QStringLiteral("إجمالي الضريبة"), true, moneyAt(r.vatTotal, kRow));
        labelled(QStringLiteral("Cash total"), QStringLiteral("إجمالي النقد"), false, moneyAt(r.cashTotal, kRow));
        labelled(QStringLiteral("Card total"), QStringLiteral("إجمالي البطاقات"), true, moneyAt(r.cardTotal, kRow));
        // Ending the painter completes the PDF in the buffer, so it has to happen while the writer
        // and the buffer are still open.
        d.p.end();
    }
    // The writer is local to this call; clearing the pointer keeps later work on the same thread
    // from measuring on a destroyed device.
    tMeasureDevice = nullptr;
    buffer.close();
    return bytes;
}

} // namespace tavrin::pos
