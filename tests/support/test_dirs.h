#pragma once

#include "support/wait.h"

#include <QString>

namespace tavrin::testing {

// build/artifacts, created on demand: what a person looks at after a test run.
QString artifactsDir();
QString artifactPath(const QString& fileName);

} // namespace tavrin::testing
