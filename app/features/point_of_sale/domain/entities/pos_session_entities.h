#pragma once

#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <optional>

namespace tavrin::pos {

// A stored till session as the till uses it. Equal when the ids are.
struct PosSessionEntity {
    qint64 id = 0;
    std::optional<PosConfigurationEntity> configuration;

    bool operator==(const PosSessionEntity& o) const { return id == o.id; }
};

[[nodiscard]] inline size_t qHash(const PosSessionEntity& e, size_t seed = 0) { return ::qHash(e.id, seed); }

} // namespace tavrin::pos
