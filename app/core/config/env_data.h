#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tavrin::env_data {

// One configuration value as the build stores it: value byte i = key[i] ^ data[i].
struct ObfuscatedValue {
    const char* key;
    std::vector<std::uint8_t> mask;
    std::vector<std::uint8_t> data;
};

// Generated at configure time from the configuration file.
const std::vector<ObfuscatedValue>& values();

// The value in clear text (UTF-8).
QString reveal(const ObfuscatedValue& v);

} // namespace tavrin::env_data
