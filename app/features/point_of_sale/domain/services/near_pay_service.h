#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin::pos {

// The terminal's record of a charge that completed without the till being told.
struct NearPayResult {
    std::optional<QString> transactionUuid;
    bool operator==(const NearPayResult&) const = default;
};

// The card terminal as the card-terminal container uses it.
class NearPayServiceContract {
public:
    virtual ~NearPayServiceContract() = default;
    // True when the terminal is connected.
    virtual QCoro::Task<bool> initialize(QString authType, QString authValue, QString environment,
                                         std::optional<QString> locale) = 0;
    // True when the card reader is ready to take a card.
    virtual QCoro::Task<bool> setup() = 0;
    virtual QCoro::Task<std::optional<NearPayResult>> findGhostTransaction() = 0;
    virtual void close() = 0;
};

// This platform has no card terminal: connecting and preparing the reader fail at once, and
// there is never an earlier charge.
class NearPayServiceImpl final : public NearPayServiceContract {
public:
    QCoro::Task<bool> initialize(QString, QString, QString, std::optional<QString>) override { co_return false; }
    QCoro::Task<bool> setup() override { co_return false; }
    QCoro::Task<std::optional<NearPayResult>> findGhostTransaction() override { co_return std::nullopt; }
    void close() override {}
};

} // namespace tavrin::pos
