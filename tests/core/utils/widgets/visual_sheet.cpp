#include "visual_sheet.h"

#include "support/test_dirs.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::ui::testing {

QWidget* makeVariantPanel(const Variant& v)
{
    auto* panel = new QWidget;
    ThemeInputs in;
    in.arabicScript = v.arabic;
    in.fontFamily = fontFamilyFor(v.arabic);
    in.fallback = fallbackFontsFor(v.arabic);
    in.tier = deviceClassForWidth(v.width);
    auto theme = std::make_shared<const Theme>(buildTheme(v.dark ? Brightness::dark : Brightness::light, in));
    setThemeOverride(panel, theme);
    applyTheme(panel, *theme);
    panel->setLocale(QLocale(v.arabic ? QLocale::Arabic : QLocale::English));
    panel->setLayoutDirection(v.arabic ? Qt::RightToLeft : Qt::LeftToRight);
    panel->setAutoFillBackground(true);
    return panel;
}

QString writeVisualSheet(const QString& name, const std::function<QWidget*(QWidget*)>& make, int compactWidth,
                         int wideWidth)
{
    std::vector<std::vector<QPixmap>> rows;
    for (bool dark : {false, true})
        for (bool ar : {false, true}) {
            std::vector<QPixmap> row;
            for (int w : {compactWidth, wideWidth}) {
                QWidget* panel = makeVariantPanel({dark, ar, w});
                auto* l = new QVBoxLayout(panel);
                l->setContentsMargins(12, 12, 12, 12);
                if (QWidget* content = make(panel))
                    l->addWidget(content);
                panel->resize(w, 100);
                panel->show();
                QApplication::processEvents();
                const int h = std::max(panel->layout()->hasHeightForWidth() ? panel->layout()->totalHeightForWidth(w)
                                                                             : panel->sizeHint().height(),
                                       panel->minimumSizeHint().height());
                panel->resize(w, std::max(h, 60));
                QApplication::processEvents();
                row.push_back(panel->grab());
                delete panel;
            }
            rows.push_back(row);
        }
    int W = 0, H = 0;
    for (auto& r : rows) {
        int rw = 0, rh = 0;
        for (auto& p : r) {
            rw += p.width() + 8;
            rh = std::max(rh, p.height());
        }
        W = std::max(W, rw);
        H += rh + 8;
    }
    QImage sheet(W + 8, H + 8, QImage::Format_ARGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    int y = 8;
    for (auto& r : rows) {
        int x = 8, rh = 0;
        for (auto& pm : r) {
            p.drawPixmap(x, y, pm);
            x += pm.width() + 8;
            rh = std::max(rh, pm.height());
        }
        y += rh + 8;
    }
    p.end();
    const QString path = tavrin::testing::artifactPath(name + QStringLiteral(".png"));
    sheet.save(path);
    return path;
}

} // namespace tavrin::ui::testing
