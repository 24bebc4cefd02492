#pragma once

namespace tavrin::authenticate {

// The platform's credential autofill. This desktop build has no autofill service to offer saving
// the typed credentials to, so finishing the context does nothing; the sign-in form still says
// when it is done so that a platform with one can hook in here.
struct AutofillContext {
    static void finish() {}
};

} // namespace tavrin::authenticate
