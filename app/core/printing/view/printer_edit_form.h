#pragma once

#include "core/printing/data/printer_config_datasource.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/inputs/text_controller.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class QHBoxLayout;

namespace tavrin::ui {
class AppChip;
class AppInput;
} // namespace tavrin::ui

namespace tavrin::printing {

// One printer's display name, paper formats and roll width, saved per printer url.
class PrinterEditForm final : public QWidget {
    Q_OBJECT
public:
    PrinterEditForm(const ui::Theme& theme, std::shared_ptr<PrinterConfigDatasource> ds, QString url, QString name,
                    QWidget* parent = nullptr);

    // The formats offered: those the backend last reported (all four when none) plus the
    // printer's saved ones, in the order a4, a5, letter, receipt80mm.
    [[nodiscard]] static std::vector<PaperFormat> offeredPapers(const std::vector<PaperFormat>& supported,
                                                                const std::vector<PaperFormat>& saved);

    [[nodiscard]] const std::vector<PaperFormat>& offered() const { return m_offered; }
    [[nodiscard]] const std::vector<PaperFormat>& papers() const { return m_papers; }
    [[nodiscard]] RollWidth roll() const { return m_roll; }
    [[nodiscard]] ui::TextController& alias() { return m_alias; }
    [[nodiscard]] ui::AppInput* aliasInput() const { return m_aliasInput; }
    [[nodiscard]] ui::AppChip* paperChip(PaperFormat p) const;
    [[nodiscard]] ui::AppChip* rollChip(RollWidth w) const;

    void togglePaper(PaperFormat p);
    void selectRoll(RollWidth w);
    void save();
    void cancel();

Q_SIGNALS:
    void closed(bool saved);

private:
    void renderChips();

    ui::Theme m_theme;
    std::shared_ptr<PrinterConfigDatasource> m_ds;
    QString m_url;
    QString m_name;
    ui::TextController m_alias;
    std::vector<PaperFormat> m_papers;
    std::vector<PaperFormat> m_offered;
    RollWidth m_roll = RollWidth::mm80;
    ui::AppInput* m_aliasInput = nullptr;
    QHBoxLayout* m_paperRow = nullptr;
    QHBoxLayout* m_rollRow = nullptr;
    std::vector<std::pair<PaperFormat, ui::AppChip*>> m_paperChips;
    std::vector<std::pair<RollWidth, ui::AppChip*>> m_rollChips;
    bool m_closed = false;
};

// The form in its modal frame ("Rename", the printer's name, a pencil), with Cancel and Save.
QWidget* buildPrinterEditPage(const ui::Theme& theme, std::shared_ptr<PrinterConfigDatasource> ds, const QString& url,
                              const QString& name, PrinterEditForm** form = nullptr);

// Opens the form over `context`; true when it was saved.
QCoro::Task<bool> editPrinter(QWidget* context, std::shared_ptr<PrinterConfigDatasource> ds, QString url, QString name);

} // namespace tavrin::printing
