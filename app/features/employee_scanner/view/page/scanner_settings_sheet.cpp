#include "features/employee_scanner/view/page/scanner_settings_sheet.h"

#include "core/utils/widgets/buttons/app_tick_box.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "features/employee_scanner/view/state/employee_scanner_bloc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace ev = scanner_event;

namespace {

QString pick(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->isAr() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

} // namespace

ScannerSettingsSheet::ScannerSettingsSheet(std::shared_ptr<EmployeeScannerBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("ScannerSettingsSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(12);
    auto row = [&](const char* en, const char* ar, const char* enText, const char* arText, std::function<void()> toggle) {
        auto* line = new QWidget(this);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QLabel(pick(this, en, ar), line);
        title->setTextFormat(Qt::PlainText);
        QFont f = title->font();
        f.setWeight(QFont::DemiBold);
        title->setFont(f);
        auto* about = new QLabel(pick(this, enText, arText), line);
        about->setTextFormat(Qt::PlainText);
        about->setWordWrap(true);
        const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
        ui::setLabelColor(title, scheme.onSurface);
        ui::setLabelColor(about, scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
        texts->addWidget(title);
        texts->addWidget(about);
        h->addLayout(texts, 1);
        // A press leaves the switch where the container's value is until the new value comes.
        auto* box = new ui::AppTickBox(false, [this, toggle = std::move(toggle)] {
            toggle();
            follow();
        }, 28, line);
        box->setAccessibleName(title->text());
        h->addWidget(box, 0, Qt::AlignVCenter);
        column->addWidget(line);
        return box;
    };
    m_continuous = row("Continuous scanning", "مسح متواصل",
                       "Keep capturing and stack each result — no tapping between scans.",
                       "استمر في الالتقاط وكدّس كل نتيجة — دون نقرات بين المسحات.",
                       [this] { m_bloc->add(ev::ContinuousToggled{}); });
    column->addWidget(ui::AppDivider::hairline(false, std::nullopt, 0, 0, this));
    m_sound = row("Beep on scan", "صوت عند المسح", "Play a short confirmation sound for every successful scan.",
                  "تشغيل صوت تأكيد قصير عند كل مسح ناجح.", [this] { m_bloc->add(ev::SoundToggled{}); });
    column->addWidget(ui::AppDivider::hairline(false, std::nullopt, 0, 0, this));
    m_haptics = row("Vibrate on scan", "اهتزاز عند المسح", "Vibrate on every successful scan.", "اهتزاز عند كل مسح ناجح.",
                    [this] { m_bloc->add(ev::HapticsToggled{}); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { follow(); });
    follow();
}

void ScannerSettingsSheet::follow()
{
    // The switches show the container's values, not the position a press left them in.
    const auto& s = m_bloc->state();
    m_continuous->setChecked(s.continuous);
    m_sound->setChecked(s.soundOn);
    m_haptics->setChecked(s.hapticsOn);
}

ui::ModalRoute* showScannerSettingsSheet(QWidget* context, std::shared_ptr<EmployeeScannerBloc> bloc)
{
    ui::AdaptiveOptions o;
    o.desktop = ui::ModalShape::dialog;
    o.maxWidth = 480;
    o.title.title = pick(context, "Scanner settings", "إعدادات الماسح");
    o.barrierDismissible = true;
    // Made inside the page, so it speaks and looks as the page does, then moved into the modal.
    return ui::AppModal::adaptive(context, new ScannerSettingsSheet(std::move(bloc), context), o);
}

} // namespace tavrin::employee_scanner
