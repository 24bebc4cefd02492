/*
 * Runs the version report as a small state machine. Both a Started event and a session reset end
 * in an UpdateVersion event, whose handler awaits the use case and emits loading, then loaded or
 * error. States compare by value, with errors compared by their failures.
 */
#include "features/landing/view/state/landing_bloc.h"

namespace tavrin::landing {

QString LandingState::toString() const
{
    switch (m_kind) {
    case Kind::initial:
        return QStringLiteral("LandingState.initial()");
    case Kind::loading:
        return QStringLiteral("LandingState.loading()");
    case Kind::loaded:
        return QStringLiteral("LandingState.loaded()");
    case Kind::error:
        return QStringLiteral("LandingState.error(failure: %1)").arg(m_failure ? m_failure->toString() : QString());
    }
    return {};
}

// Kinds without a failure are equal by kind alone. For errors, a shared pointer is enough;
// otherwise both failures must exist and match in content.
bool LandingState::operator==(const LandingState& o) const
{
    if (m_kind != o.m_kind)
        return false;
    if (m_kind != Kind::error)
        return true;
    return m_failure == o.m_failure || (m_failure && o.m_failure && *m_failure == *o.m_failure);
}

LandingBloc::LandingBloc(std::shared_ptr<UpdateVersionUseCase> updateVersion, QObject* parent)
    : Bloc(LandingState::initial(), QStringLiteral("LandingBloc"), parent), m_updateVersion(std::move(updateVersion))
{
    on<LandingEvent::Started>([this](const LandingEvent::Started&, Emitter) { add(LandingEvent::UpdateVersion{}); });
    on<LandingEvent::UpdateVersion>(
        [this](const LandingEvent::UpdateVersion& e, Emitter emit) { return onUpdateVersion(e, std::move(emit)); });
}

void LandingBloc::onSessionReset(bool /*hasActiveSession*/)
{
    add(LandingEvent::Started{});
}

// Event and emitter are taken by value, so they live in the coroutine frame and stay valid across
// the co_await.
QCoro::Task<> LandingBloc::onUpdateVersion(LandingEvent::UpdateVersion, Emitter emit)
{
    emit(LandingState::loading());
    auto& useCase = *m_updateVersion;
    const Result<ApiResponse> answer = co_await useCase();
    if (!answer) {
        emit(LandingState::error(answer.error()));
        co_return;
    }
    emit(LandingState::loaded());
}

} // namespace tavrin::landing
