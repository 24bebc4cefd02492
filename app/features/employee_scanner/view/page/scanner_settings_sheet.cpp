/*
 * Builds the scanner's settings as rows of icon, text and switch, and opens them in an adaptive
 * modal. Control runs in a circle: a press adds a toggle event to the bloc, the bloc reports a new
 * state, and follow() writes the state's values back into the switches. The sheet keeps no setting
 * of its own, so a toggle that the bloc does not carry out leaves no trace in the stored values
 * shown by follow().
 */
#include "features/employee_scanner/view/page/scanner_settings_sheet.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_switch.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "features/employee_scanner/view/cards/scan_card_parts.h"
#include "features/employee_scanner/view/state/employee_scanner_bloc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace ev = scanner_event;

namespace {

// Chooses the language from the environment of the given widget at the moment of the call. The
// sheet calls it while it builds its rows, so their words keep the language in force at that time.
QString pick(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->isAr() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

} // namespace

ScannerSettingRow::ScannerSettingRow(ui::AppIcon icon, const QString& title, const QString& description,
                                     std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScannerSettingRow"));
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    m_tile = new ScanIconTile(36, 18, 10, this);
    m_tile->set(icon, t.scheme.primary, ui::withOpacity(t.scheme.primary, 0.12));
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = ui::makeLabel(title, t.style(ui::TextRole::bodyLarge).withWeight(600), t.scheme.onSurface, this);
    // Plain text keeps QLabel from guessing at the format and reading a title with angle brackets
    // as markup. The same holds for the description below.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    auto* about = ui::makeLabel(description, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, this);
    about->setTextFormat(Qt::PlainText);
    about->setWordWrap(true);
    texts->addWidget(heading);
    texts->addWidget(about);
    row->addLayout(texts, 1);
    // The position the switch asks for is not taken: the container flips its own value.
    m_switch = new ui::AppSwitch(false, [toggle = std::move(onToggle)](bool) {
        // An empty callback is allowed and makes the press do nothing here. The bool is dropped
        // because the events sent by the sheet are toggles and carry no target value.
        if (toggle)
            toggle();
    }, this);
    m_switch->setAccessibleName(title);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
}

void ScannerSettingRow::setOn(bool on)
{
    m_switch->setOn(on);
}

ScannerSettingsSheet::ScannerSettingsSheet(std::shared_ptr<EmployeeScannerBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("ScannerSettingsSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(12);
    m_continuous = new ScannerSettingRow(ui::AppIcon::infinity, pick(this, "Continuous scanning", "مسح متواصل"),
                                         pick(this, "Keep capturing and stack each result — no tapping between scans.",
                                              "استمر في الالتقاط وكدّس كل نتيجة — دون نقرات بين المسحات."),
                                         [this] { m_bloc->add(ev::ContinuousToggled{}); }, this);
    column->addWidget(m_continuous);
    column->addWidget(ui::AppDivider::hairline(false, std::nullopt, 0, 0, this));
    m_sound = new ScannerSettingRow(ui::AppIcon::speaker, pick(this, "Beep on scan", "صوت عند المسح"),
                                    pick(this, "Play a short confirmation sound for every successful scan.",
                                         "تشغيل صوت تأكيد قصير عند كل مسح ناجح."),
                                    [this] { m_bloc->add(ev::SoundToggled{}); }, this);
    column->addWidget(m_sound);
    column->addWidget(ui::AppDivider::hairline(false, std::nullopt, 0, 0, this));
    m_haptics = new ScannerSettingRow(ui::AppIcon::vibrate, pick(this, "Vibrate on scan", "اهتزاز عند المسح"),
                                      pick(this, "Vibrate on every successful scan.", "اهتزاز عند كل مسح ناجح."),
                                      [this] { m_bloc->add(ev::HapticsToggled{}); }, this);
    column->addWidget(m_haptics);
    // The sheet is the connection's context, so Qt drops the connection when the sheet is
    // destroyed and the lambda cannot run on a dead object, even if the bloc lives on with the
    // page.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { follow(); });
    // The signal tells of later changes, while the rows are built with their switches off. Without
    // this first call a setting that is already on would look off until the next state arrives.
    follow();
}

ui::AppSwitch* ScannerSettingsSheet::continuousSwitch() const { return m_continuous->control(); }
ui::AppSwitch* ScannerSettingsSheet::soundSwitch() const { return m_sound->control(); }
ui::AppSwitch* ScannerSettingsSheet::hapticsSwitch() const { return m_haptics->control(); }

void ScannerSettingsSheet::follow()
{
    // The switches show the container's values, not the position a press asked for.
    const auto& s = m_bloc->state();
    // The three values are written on each state change, whichever of them changed, so a setting
    // changed elsewhere shows up here as well.
    m_continuous->setOn(s.continuous);
    m_sound->setOn(s.soundOn);
    m_haptics->setOn(s.hapticsOn);
}

// The sheet takes its own share of the bloc, which keeps the bloc alive for as long as the sheet
// exists. The caller's context supplies both the language of the title and the first parent of the
// sheet.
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
