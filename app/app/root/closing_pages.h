#pragma once

#include <memory>

namespace tavrin {

class AppProviders;
class Navigator;

namespace pos {
struct TillEnvironment;
}

// The order history and order details pages under their routes, beside the till.
void registerOrderHistoryPages(Navigator& navigator);
// The till's close-session flow, wired to the session gate, the sync engine and printing.
void fillCloseSession(pos::TillEnvironment& env, AppProviders& providers);

} // namespace tavrin
