#pragma once

#include <functional>
#include <utility>

namespace tavrin::pos {

// A live query of a repository: its sink hears every change until the handle is reset or
// destroyed. What runs the query stays in data/; the handle only ends it.
class WatchHandle {
public:
    WatchHandle() = default;
    explicit WatchHandle(std::function<void()> end) : m_end(std::move(end)) {}
    WatchHandle(WatchHandle&& o) noexcept : m_end(std::exchange(o.m_end, {})) {}
    WatchHandle& operator=(WatchHandle&& o) noexcept
    {
        if (this != &o) {
            reset();
            m_end = std::exchange(o.m_end, {});
        }
        return *this;
    }
    WatchHandle(const WatchHandle&) = delete;
    WatchHandle& operator=(const WatchHandle&) = delete;
    ~WatchHandle() { reset(); }

    void reset()
    {
        if (auto end = std::exchange(m_end, {}))
            end();
    }
    [[nodiscard]] bool isActive() const { return static_cast<bool>(m_end); }

private:
    std::function<void()> m_end;
};

} // namespace tavrin::pos
