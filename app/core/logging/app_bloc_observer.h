#pragma once

#include "core/state/bloc_observer.h"

#include <QHash>

namespace tavrin {

class Logger;

// Logs every event, transition and error of every state container, with credentials masked.
class AppBlocObserver final : public BlocObserver {
public:
    explicit AppBlocObserver(Logger& logger);

    void onCreate(const BlocBase& bloc) override;
    void onEvent(const BlocBase& bloc, const QString& event) override;
    void onChange(const BlocBase& bloc, const QString& current, const QString& next) override;
    void onError(const BlocBase& bloc, const QString& error) override;
    void onClose(const BlocBase& bloc) override;

    static constexpr int kEventCut = 200;
    static constexpr int kStateCut = 100;

private:
    Logger& m_logger;
    // The event a container is handling, for the first line of its transitions.
    QHash<const BlocBase*, QString> m_lastEventType;
};

// "SettingsEvent.updateTheme(appTheme: ...)" -> "SettingsEvent.updateTheme"
[[nodiscard]] QString typeOfTextForm(const QString& text);

} // namespace tavrin
