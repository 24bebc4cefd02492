#pragma once

namespace tavrin {

class Navigator;
class ServiceLocator;

// The page of every route whose screen is part of the application; the others show the
// router's "not available yet" page. Each screen's area adds its page here.
void registerAppPages(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin
