#pragma once

#include "core/storage/preferences_dao.h"

#include <memory>
#include <optional>

namespace tavrin::employee_scanner {

// The scanner's three settings. They hold no secret, so they live in the preference store; an
// absent key reads as none and the scanner takes it as on.
class ScannerPrefs {
public:
    static constexpr const char* kHaptics = "emp_scanner.haptics";
    static constexpr const char* kSound = "emp_scanner.sound";
    static constexpr const char* kContinuous = "emp_scanner.continuous";

    explicit ScannerPrefs(std::shared_ptr<PreferencesDao> dao) : m_dao(std::move(dao)) {}

    TypedEntry<bool>& haptics() { return entry(m_haptics, kHaptics); }
    TypedEntry<bool>& sound() { return entry(m_sound, kSound); }
    TypedEntry<bool>& continuous() { return entry(m_continuous, kContinuous); }

private:
    TypedEntry<bool>& entry(std::optional<TypedEntry<bool>>& slot, const char* key)
    {
        if (!slot)
            slot.emplace(m_dao->boolEntry(QString::fromLatin1(key)));
        return *slot;
    }

    std::shared_ptr<PreferencesDao> m_dao;
    std::optional<TypedEntry<bool>> m_haptics;
    std::optional<TypedEntry<bool>> m_sound;
    std::optional<TypedEntry<bool>> m_continuous;
};

} // namespace tavrin::employee_scanner
