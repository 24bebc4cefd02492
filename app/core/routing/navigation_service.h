#pragma once

namespace tavrin {

class Navigator;

// The root navigator for code that runs outside the widget tree (realtime routing, the 401
// policy's messages, some containers). Before the root view builds it there is none.
class NavigationService {
public:
    [[nodiscard]] static Navigator* rootNavigator();
    static void setRootNavigator(Navigator* navigator);
};

} // namespace tavrin
