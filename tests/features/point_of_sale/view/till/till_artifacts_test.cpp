#include <gtest/gtest.h>
TEST(TillArtifacts, Placeholder) {}
