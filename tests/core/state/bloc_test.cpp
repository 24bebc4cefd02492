#include "core/state/bloc.h"
#include "support/bloc_recorder.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::BlocRecorder;
using tavrin::testing::FakeTime;

namespace {

struct Add {
    int amount;
};
struct Slow {
    int value;
    int ms;
};
struct Search {
    QString text;
    int ms;
};
struct Submit {
    int ms;
};
using CounterEvent = std::variant<Add, Slow, Search, Submit>;

struct CounterState {
    int value = 0;
    QString query;
    int submits = 0;
    bool operator==(const CounterState&) const = default;
    QString toString() const { return QStringLiteral("CounterState(value: %1)").arg(value); }
};

class CounterBloc : public Bloc<CounterEvent, CounterState> {
public:
    explicit CounterBloc(FakeTime& time) : Bloc(CounterState{}, QStringLiteral("CounterBloc")), m_time(time)
    {
        on<Add>([](const Add& e, Emitter emit) {
            auto s = emit.state();
            s.value += e.amount;
            emit(s);
        });
        on<Slow>([this](const Slow& e, Emitter emit) -> QCoro::Task<> {
            co_await delay(m_time, e.ms);
            auto s = emit.state();
            s.value = s.value * 10 + e.value;
            emit(s);
        });
        on<Search>(
            [this](const Search& e, Emitter emit) -> QCoro::Task<> {
                co_await delay(m_time, e.ms);
                auto s = emit.state();
                s.query = e.text;
                emit(s);
            },
            EventPolicy::Restartable);
        on<Submit>(
            [this](const Submit& e, Emitter emit) -> QCoro::Task<> {
                co_await delay(m_time, e.ms);
                auto s = emit.state();
                s.submits += 1;
                emit(s);
            },
            EventPolicy::Droppable);
    }

private:
    FakeTime& m_time;
};

} // namespace

TEST(Bloc, PublishesOnlyChangedStates)
{
    FakeTime time;
    CounterBloc bloc(time);
    BlocRecorder rec(bloc);
    bloc.add(Add{1});
    bloc.add(Add{0}); // same state: not published
    bloc.add(Add{2});
    ASSERT_EQ(rec.states().size(), 2u);
    EXPECT_EQ(rec.states()[0].value, 1);
    EXPECT_EQ(rec.states()[1].value, 3);
}

TEST(Bloc, SequentialHandlesOneAtATimeInArrivalOrder)
{
    FakeTime time;
    CounterBloc bloc(time);
    bloc.add(Slow{1, 100});
    bloc.add(Slow{2, 10}); // shorter, but must wait for the first
    time.advance(50);
    EXPECT_EQ(bloc.state().value, 0);
    time.advance(50);
    EXPECT_EQ(bloc.state().value, 1);
    time.advance(10);
    EXPECT_EQ(bloc.state().value, 12);
}

TEST(Bloc, RestartableLetsOnlyTheLatestEmit)
{
    FakeTime time;
    CounterBloc bloc(time);
    BlocRecorder rec(bloc);
    bloc.add(Search{QStringLiteral("a"), 300});
    time.advance(100);
    bloc.add(Search{QStringLiteral("ab"), 300});
    time.advance(400);
    ASSERT_EQ(rec.states().size(), 1u);
    EXPECT_EQ(rec.states()[0].query, QStringLiteral("ab"));
}

TEST(Bloc, DroppableIgnoresEventsWhileBusy)
{
    FakeTime time;
    CounterBloc bloc(time);
    bloc.add(Submit{100});
    bloc.add(Submit{100});
    time.advance(200);
    EXPECT_EQ(bloc.state().submits, 1);
    bloc.add(Submit{100}); // free again
    time.advance(100);
    EXPECT_EQ(bloc.state().submits, 2);
}

TEST(Bloc, ClosedContainerIgnoresEventsAndLateEmits)
{
    FakeTime time;
    CounterBloc bloc(time);
    bloc.add(Slow{5, 100});
    bloc.close();
    bloc.add(Add{1});
    time.advance(200);
    EXPECT_EQ(bloc.state().value, 0);
}

TEST(Bloc, DestroyedWhileHandlerWaitsDoesNotCrash)
{
    FakeTime time;
    {
        CounterBloc bloc(time);
        bloc.add(Slow{5, 100});
    }
    time.advance(200);
    SUCCEED();
}

namespace {
struct RecordingObserver : BlocObserver {
    QStringList lines;
    void onEvent(const BlocBase& b, const QString& e) override { lines << b.name() + QStringLiteral(" event ") + e; }
    void onChange(const BlocBase&, const QString& c, const QString& n) override { lines << c + QStringLiteral(" -> ") + n; }
};
} // namespace

TEST(Bloc, ObserverSeesEventsAndChangesWithTextForms)
{
    auto observer = std::make_shared<RecordingObserver>();
    BlocObserver::install(observer);
    FakeTime time;
    CounterBloc bloc(time);
    bloc.add(Add{4});
    BlocObserver::install(nullptr);
    ASSERT_EQ(observer->lines.size(), 2);
    EXPECT_TRUE(observer->lines[0].startsWith(QStringLiteral("CounterBloc event ")));
    EXPECT_EQ(observer->lines[1], QStringLiteral("CounterState(value: 0) -> CounterState(value: 4)"));
}
