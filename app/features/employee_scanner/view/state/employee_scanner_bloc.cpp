/*
 * Turns scans from the arbiter into feed items and resolves them one at a time. onStarted connects
 * the arbiter, whose signal comes back as a ScanDetected event; that handler locks the arbiter,
 * puts a loading item in the feed and awaits resolveInto, which replaces the item under the same
 * id with a success or an error. In continuous mode an answer unlocks the arbiter for the next
 * scan, while single mode pauses until ScanningResumed. Handlers copy the state, change the copy
 * and emit it, and syncTrigger then matches the software trigger to the result where mode, pause,
 * flow or surface may have changed.
 */
#include "features/employee_scanner/view/state/employee_scanner_bloc.h"

#include "core/logging/dev_log.h"

#include <algorithm>

namespace tavrin::employee_scanner {

namespace ev = scanner_event;
using scanning::ScannerResult;
using scanning::ScannerSource;

QString ev::Started::toString() const
{
    auto yes = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("EmployeeScannerEvent.started(arbiter: ScanArbiter, builtInScannerPresent: %1, cameraAvailable: %2)")
        .arg(yes(builtInScannerPresent), yes(cameraAvailable));
}

namespace {

const DevChannelLog& scannerLog()
{
    static const DevChannelLog log = DevLog::channel(QStringLiteral("scanner"));
    return log;
}

// The new item takes the place of the old one, so the order stays. When the id has left the feed
// during a resolution, the result equals the input and the late answer is not shown.
QList<ScanFeedItem> replaceItem(const QList<ScanFeedItem>& feed, qint64 id, const ScanFeedItem& next)
{
    QList<ScanFeedItem> out;
    out.reserve(feed.size());
    for (const ScanFeedItem& item : feed)
        out.push_back(itemId(item) == id ? next : item);
    return out;
}

// Finds an item by id and kind together: an id that belongs to an item of another kind gives null.
// The pointer leads into the feed passed in and ends with any change to that list.
template <class Item>
const Item* firstOf(const QList<ScanFeedItem>& feed, qint64 id)
{
    for (const ScanFeedItem& item : feed)
        if (const auto* found = std::get_if<Item>(&item); found && found->id == id)
            return found;
    return nullptr;
}

Failure unsupportedVersion(qint64 version)
{
    const QString v = QString::number(version);
    RestClientException e(RestClientException::Kind::WrongResponseType,
                          L10nText{QStringLiteral("Unsupported payload version ") + v,
                                   QStringLiteral("إصدار غير مدعوم ") + v});
    return Failure{std::move(e), std::nullopt, FailureIcon::Other, std::nullopt};
}

// The stored settings, each on when never written.
EmployeeScannerState initialState(ScannerPrefs& prefs)
{
    EmployeeScannerState initial;
    initial.continuous = prefs.continuous().read().value_or(true);
    initial.soundOn = prefs.sound().read().value_or(true);
    initial.hapticsOn = prefs.haptics().read().value_or(true);
    return initial;
}

} // namespace

// The base class is initialised before the members, so prefs is read here before it is moved into
// m_prefs. It must not be null.
EmployeeScannerBloc::EmployeeScannerBloc(std::shared_ptr<ResolveScanUseCase> resolve, std::shared_ptr<ScannerPrefs> prefs,
                                         std::shared_ptr<const Clock> clock)
    : Bloc(initialState(*prefs), QStringLiteral("EmployeeScannerBloc")), m_resolve(std::move(resolve)),
      m_prefs(std::move(prefs)), m_clock(std::move(clock))
{

    on<ev::Started>([this](const ev::Started& e, Emit emit) { onStarted(e, emit); });
    on<ev::ScanDetected>([this](const ev::ScanDetected& e, Emit emit) { return onScanDetected(e, emit); },
                         EventPolicy::Droppable);
    on<ev::ScanningPaused>([this](const ev::ScanningPaused&, Emit emit) {
        lock();
        EmployeeScannerState s = emit.state();
        s.paused = true;
        emit(s);
        syncTrigger(emit.state());
    });
    // Outside a resolution, a failed flow becomes ready again. During one, just the pause is
    // lifted, and in continuous mode resolveInto unlocks when its answer comes.
    on<ev::ScanningResumed>([this](const ev::ScanningResumed&, Emit emit) {
        EmployeeScannerState s = emit.state();
        // A running resolution keeps the arbiter locked until it ends.
        if (!s.isResolving()) {
            unlock();
            s.flow = ScanFlowReady{};
        }
        s.paused = false;
        emit(s);
        syncTrigger(emit.state());
    });
    on<ev::ContinuousToggled>([this](const ev::ContinuousToggled&, Emit emit) {
        EmployeeScannerState s = emit.state();
        s.continuous = !s.continuous;
        persist(m_prefs->continuous(), s.continuous);
        emit(s);
        syncTrigger(emit.state());
    });
    on<ev::SoundToggled>([this](const ev::SoundToggled&, Emit emit) {
        EmployeeScannerState s = emit.state();
        s.soundOn = !s.soundOn;
        persist(m_prefs->sound(), s.soundOn);
        emit(s);
    });
    on<ev::HapticsToggled>([this](const ev::HapticsToggled&, Emit emit) {
        EmployeeScannerState s = emit.state();
        s.hapticsOn = !s.hapticsOn;
        persist(m_prefs->haptics(), s.hapticsOn);
        emit(s);
    });
    // A running resolution is not stopped. Its answer later finds no item to replace, and the feed
    // stays empty.
    on<ev::FeedCleared>([](const ev::FeedCleared&, Emit emit) {
        EmployeeScannerState s = emit.state();
        s.feed.clear();
        emit(s);
    });
    on<ev::RetryRequested>([this](const ev::RetryRequested& e, Emit emit) { return onRetryRequested(e, emit); },
                           EventPolicy::Droppable);
    on<ev::FeedItemDismissed>([](const ev::FeedItemDismissed& e, Emit emit) {
        EmployeeScannerState s = emit.state();
        s.feed.removeIf([&](const ScanFeedItem& item) { return itemId(item) == e.id; });
        emit(s);
    });
    // The surface is left as it is; a scan from a source other than the camera, or SurfaceChanged,
    // moves it to hardware.
    on<ev::ExternalScannerDetected>([](const ev::ExternalScannerDetected& e, Emit emit) {
        EmployeeScannerState s = emit.state();
        s.hardwareDetected = true;
        s.scannerName = e.name;
        emit(s);
    });
    // No state changes here; the trigger is just set again from the present state.
    on<ev::HardwareResumed>([this](const ev::HardwareResumed&, Emit emit) { syncTrigger(emit.state()); });
    on<ev::SurfaceChanged>([this](const ev::SurfaceChanged& e, Emit emit) {
        EmployeeScannerState s = emit.state();
        s.surface = e.surface;
        emit(s);
        syncTrigger(emit.state());
    });
    on<ev::UpdateReviewedRecord>(
        [this](const ev::UpdateReviewedRecord& e, Emit emit) { return onUpdateReviewedRecord(e, emit); },
        EventPolicy::Droppable);
}

// Covers a bloc that is destroyed without close() having run. Disconnecting a connection a second
// time does nothing.
EmployeeScannerBloc::~EmployeeScannerBloc()
{
    QObject::disconnect(m_scans);
}

// The signal is cut first, so that no scan adds an event to a bloc that is closing.
void EmployeeScannerBloc::close()
{
    QObject::disconnect(m_scans);
    if (m_arbiter)
        m_arbiter->disarmSoftwareTrigger();
    Bloc::close();
}

// Does nothing before onStarted has set the arbiter; a pause from that time is made good there.
void EmployeeScannerBloc::lock()
{
    if (m_arbiter)
        m_arbiter->lock();
}

void EmployeeScannerBloc::unlock()
{
    if (m_arbiter)
        m_arbiter->unlock();
}

void EmployeeScannerBloc::persist(TypedEntry<bool>& entry, bool value)
{
    // A failed write is not reported: the setting still holds for this visit.
    (void)entry.set(value);
}

// Arms the trigger when all four conditions hold and disarms it otherwise: continuous, not paused,
// ready and on the hardware surface arms it, and a switch to the camera disarms it. A resolving or
// failed flow does not disarm it, as only the idle flow is ruled out.
void EmployeeScannerBloc::syncTrigger(const EmployeeScannerState& s)
{
    if (!m_arbiter)
        return;
    const bool arm = s.continuous && !s.paused && !std::holds_alternative<ScanFlowIdle>(s.flow)
        && s.surface == ScannerInputSurface::hardware;
    if (arm)
        m_arbiter->armSoftwareTrigger();
    else
        m_arbiter->disarmSoftwareTrigger();
}

void EmployeeScannerBloc::onStarted(const ev::Started& e, const Emit& emit)
{
    // A second start would otherwise leave the earlier connection in place, and one scan could
    // then add two events.
    QObject::disconnect(m_scans);
    m_arbiter = e.arbiter;
    if (!m_arbiter)
        return;
    m_scans = QObject::connect(m_arbiter.data(), &scanning::ScanArbiter::scanned, this,
                               [this](const ScannerResult& r) { add(ev::ScanDetected{r}); });
    m_arbiter->start();
    EmployeeScannerState s = emit.state();
    // A pause that came before the start had no arbiter to lock, so the lock is taken now.
    if (s.paused)
        m_arbiter->lock();
    s.flow = ScanFlowReady{};
    s.activeSources = m_arbiter->sources();
    // Once true this stays true, so a restart without a built-in scanner does not forget an
    // external one found earlier.
    s.hardwareDetected = s.hardwareDetected || e.builtInScannerPresent;
    s.hasBuiltInScanner = e.builtInScannerPresent;
    // The camera is chosen just when it is available and no scanner is built in. With both
    // present, or with neither, the surface is hardware.
    s.surface = !e.cameraAvailable || e.builtInScannerPresent ? ScannerInputSurface::hardware : ScannerInputSurface::camera;
    emit(s);
    syncTrigger(emit.state());
}

QCoro::Task<> EmployeeScannerBloc::onScanDetected(const ev::ScanDetected& e, Emit emit)
{
    EmployeeScannerState s = emit.state();
    // A scan that arrives during a resolution or a pause is dropped and not queued, and it uses up
    // no id.
    if (s.isResolving() || s.paused)
        co_return;
    lock();
    const qint64 id = m_nextId++;
    const ScannerResult scan = e.result;
    s.flow = ScanFlowResolving{scan};
    s.feed.prepend(ScanFeedLoading{id, scan, m_clock->now()});
    // The new item is at the front, so the oldest ones go from the end. A full feed grows by one
    // and loses one.
    while (s.feed.size() > EmployeeScannerState::kFeedLimit)
        s.feed.removeLast();
    // A scan from another source than the camera proves that a scanner is there, so the page moves
    // to the hardware surface even if the camera was in use.
    if (scan.source != ScannerSource::camera) {
        s.hardwareDetected = true;
        s.surface = ScannerInputSurface::hardware;
    }
    s.lastScan = scan;
    // The mode is fixed when the resolution starts. Toggling it while the answer is awaited does
    // not change how this scan ends.
    const bool continuous = s.continuous;
    emit(s);
    auto resolution = resolveInto(id, scan, continuous, emit);
    co_await std::move(resolution);
}

// The item keeps its id and its place in the feed, so whoever follows it by id sees it go from
// error to loading and on to the new result.
QCoro::Task<> EmployeeScannerBloc::onRetryRequested(const ev::RetryRequested& e, Emit emit)
{
    EmployeeScannerState s = emit.state();
    const auto* item = firstOf<ScanFeedError>(s.feed, e.id);
    if (!item || s.isResolving())
        co_return;
    lock();
    // Copied before the feed is replaced, because item points into the old list.
    const ScannerResult scan = item->scan;
    s.flow = ScanFlowResolving{scan};
    s.feed = replaceItem(s.feed, e.id, ScanFeedLoading{e.id, scan, m_clock->now()});
    const bool continuous = s.continuous;
    emit(s);
    auto resolution = resolveInto(e.id, scan, continuous, emit);
    co_await std::move(resolution);
}

QCoro::Task<> EmployeeScannerBloc::resolveInto(qint64 id, ScannerResult scan, bool continuous, Emit emit)
{
    // An error escaping the call fails this item, so the flow never stays resolving.
    emit.failsWith([this, id, scan, continuous](EmployeeScannerState s, const Failure& f) {
        s.flow = ScanFlowFailed{ScanFailureKind::unknown, session::share(f), scan};
        // A pause already in force is kept, and single mode adds one: with continuous false the
        // result is true whatever paused was.
        s.paused = s.paused || !continuous;
        s.feed = replaceItem(s.feed, id, ScanFeedError{id, scan, m_clock->now(), ScanFailureKind::unknown});
        return s;
    });
    // Named before co_await: g++ 12 mishandles temporaries inside the co_await expression.
    auto call = m_resolve->call(ResolveScanParams{scan});
    const Result<ScanEntry> answer = co_await std::move(call);
    // The bloc may have closed during the wait, and nothing may be emitted then.
    if (emit.isDone())
        co_return;
    if (!answer) {
        emitFailure(continuous, answer.error(), id, classifyFailure(answer.error()), scan, emit);
        co_return;
    }
    // Version 1 is accepted. From 2 on, an answer that arrived well is still shown as a failure,
    // since its layout may not be understood.
    if (answer->version >= 2) {
        const qint64 version = answer->version;
        scannerLog()([version] { return QStringLiteral("unsupported payload version %1").arg(version); });
        emitFailure(continuous, unsupportedVersion(version), id, ScanFailureKind::unsupportedVersion, scan, emit);
        co_return;
    }
    // The state is read again after the wait, so a pause, a toggle or a dismissal made meanwhile
    // is not overwritten.
    EmployeeScannerState s = emit.state();
    s.feed = replaceItem(s.feed, id, ScanFeedSuccess{id, scan, m_clock->now(), *answer});
    s.flow = ScanFlowReady{};
    if (!continuous)
        s.paused = true;
    emit(s);
    // A pause made during the wait keeps the arbiter locked, and so does single mode;
    // ScanningResumed unlocks it later.
    if (continuous && !emit.state().paused)
        unlock();
    syncTrigger(emit.state());
}

// Ends a resolution that got an answer it cannot show. The flow carries the whole failure, while
// the feed item keeps its kind alone.
void EmployeeScannerBloc::emitFailure(bool continuous, Failure failure, qint64 id, ScanFailureKind kind,
                                      const ScannerResult& scan, const Emit& emit)
{
    // section() keeps what follows the first dot, so a name such as "a.b" is logged as "b".
    scannerLog()([kind] { return QStringLiteral("resolve failed: ") + toString(kind).section(QLatin1Char('.'), 1); });
    EmployeeScannerState s = emit.state();
    s.flow = ScanFlowFailed{kind, session::share(std::move(failure)), scan};
    s.paused = s.paused || !continuous;
    s.feed = replaceItem(s.feed, id, ScanFeedError{id, scan, m_clock->now(), kind});
    emit(s);
    if (continuous && !emit.state().paused)
        unlock();
    syncTrigger(emit.state());
}

// Refreshes a record in the background: the flow, the pause and the arbiter's lock are not
// touched, and a failed or unsupported answer leaves the feed as it was.
QCoro::Task<> EmployeeScannerBloc::onUpdateReviewedRecord(const ev::UpdateReviewedRecord& e, Emit emit)
{
    const auto* found = firstOf<ScanFeedSuccess>(emit.state().feed, e.id);
    if (!found)
        co_return;
    // Copied, because it is compared after the wait, when the feed may hold other items.
    const ScanFeedSuccess reviewed = *found;
    auto call = m_resolve->call(ResolveScanParams{reviewed.scan});
    const Result<ScanEntry> answer = co_await std::move(call);
    if (emit.isDone() || !answer || answer->version >= 2)
        co_return;
    // Records with an id match by type and id, so two different codes for one record are both
    // refreshed. Without an id, the scanned value decides.
    auto sameRecord = [&reviewed](const ScanFeedSuccess& item) {
        if (!reviewed.entry.id)
            return item.scan.value == reviewed.scan.value;
        return item.entry.type == reviewed.entry.type && item.entry.id == reviewed.entry.id;
    };
    EmployeeScannerState s = emit.state();
    // Just the entry is replaced, so each item keeps its own id, scan and time. Loading and error
    // items are passed over.
    for (ScanFeedItem& item : s.feed)
        if (auto* success = std::get_if<ScanFeedSuccess>(&item); success && sameRecord(*success))
            success->entry = *answer;
    emit(s);
}

} // namespace tavrin::employee_scanner
