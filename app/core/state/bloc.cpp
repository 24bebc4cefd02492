/*
 * Keeps the single observer slot that the containers consult, and turns type information into
 * readable names.
 */
#include "core/state/bloc.h"

#include <cxxabi.h>

namespace tavrin {

namespace {
std::shared_ptr<BlocObserver>& observerSlot()
{
    // Built on first use, so installing an observer does not depend on static initialisation
    // order.
    static std::shared_ptr<BlocObserver> slot;
    return slot;
}
} // namespace

QString typeName(const std::type_info& info)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromUtf8(demangled) : QString::fromUtf8(info.name());
    // __cxa_demangle allocates the buffer with malloc, so it is released with free; a null from a
    // failed call is harmless.
    std::free(demangled);
    return name;
}

void BlocObserver::install(std::shared_ptr<BlocObserver> observer) { observerSlot() = std::move(observer); }
BlocObserver* BlocObserver::current() { return observerSlot().get(); }

BlocBase::BlocBase(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}
BlocBase::~BlocBase() = default;

void BlocBase::markClosed() { m_closed = true; }

} // namespace tavrin
