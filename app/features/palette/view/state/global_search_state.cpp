/*
 * Supplies the increasing numbers, from 1 up, by which states are told apart.
 */
#include "features/palette/view/state/global_search_state.h"

#include <atomic>

namespace tavrin::palette {

std::uint64_t GlobalSearchState::nextSerial()
{
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

} // namespace tavrin::palette
