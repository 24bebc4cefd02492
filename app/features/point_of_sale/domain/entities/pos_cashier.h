#pragma once

#include <QString>

#include <optional>

namespace tavrin::pos {

// Who opened the till session, as the till's bar shows them; a part the session does not
// name stays absent and the bar says "Cashier".
struct PosCashier {
    std::optional<QString> name;
    std::optional<QString> role;
    bool operator==(const PosCashier&) const = default;
};

} // namespace tavrin::pos
