#pragma once

#include "core/utils/json_reader.h"

#include <QJsonObject>

#include <optional>

namespace tavrin::session {

using tavrin::DecodeError;
using tavrin::JsonReader;
namespace lenient = tavrin::json;

// Puts an optional value under `key` only when present.
template <class T>
void putOpt(QJsonObject& o, const char* key, const std::optional<T>& v)
{
    if (v)
        o.insert(QLatin1String(key), *v);
}

} // namespace tavrin::session
