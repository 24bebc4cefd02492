#pragma once

namespace tavrin {

class Navigator;

// The till's selling page under its route, wired to the app-wide containers, the local
// database and the sync engine's full reload.
void registerTillPage(Navigator& navigator);

} // namespace tavrin
