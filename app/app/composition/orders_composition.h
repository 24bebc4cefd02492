#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::composition {

// What the orders documents reach of the rest of the app: the core print service, printer
// settings and platform printing, the printer picker, the document fetcher, and the session's
// company name and bound location code. Needs printing, networking and the session registered.
void registerOrdersDocuments(ServiceLocator& sl);

} // namespace tavrin::composition
