#pragma once

#include "core/failures/failure.h"

#include <QString>

namespace tavrin {

// A failure as one line of text, for a log line, a stored error column or a screen that shows
// the cause: a local failure's own cause, any other in full.
inline QString failureText(const Failure& f)
{
    return f == Failure::local(f.exception.cause()) ? f.exception.cause() : f.toString();
}

} // namespace tavrin
