#pragma once

#include <QString>
#include <memory>

namespace tavrin {

class BlocBase;

// App-wide hook over every state container: the logging observer is installed at boot.
class BlocObserver {
public:
    virtual ~BlocObserver() = default;
    virtual void onCreate(const BlocBase&) {}
    virtual void onEvent(const BlocBase&, const QString& /*event*/) {}
    virtual void onChange(const BlocBase&, const QString& /*current*/, const QString& /*next*/) {}
    virtual void onError(const BlocBase&, const QString& /*error*/) {}
    virtual void onClose(const BlocBase&) {}

    static void install(std::shared_ptr<BlocObserver> observer);
    static BlocObserver* current();
};

} // namespace tavrin
