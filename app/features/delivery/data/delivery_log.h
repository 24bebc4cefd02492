#pragma once

#include "core/logging/dev_log.h"

namespace tavrin::delivery {

// The slice's development channels: order calls and operations, live frames and changes, the wallet.
inline const DevChannelLog& deliveryLog()
{
    static const DevChannelLog log = DevLog::channel(QStringLiteral("delivery"));
    return log;
}

inline const DevChannelLog& deliveryWsLog()
{
    static const DevChannelLog log = DevLog::channel(QStringLiteral("delivery-ws"));
    return log;
}

inline const DevChannelLog& walletLog()
{
    static const DevChannelLog log = DevLog::channel(QStringLiteral("wallet"));
    return log;
}

} // namespace tavrin::delivery
