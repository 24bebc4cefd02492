#pragma once

#include <QString>
#include <functional>

namespace tavrin::testing {

// build/artifacts, created on demand: what a person looks at after a test run.
QString artifactsDir();
QString artifactPath(const QString& fileName);

// Spins the event loop until `done` is true or `timeoutMs` passes; returns `done`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

} // namespace tavrin::testing
