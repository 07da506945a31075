#include <gtest/gtest.h>

#include "record_fixtures.h"

namespace {

// Every test of the room runs with the shipped key texts installed.
class shippedKeys : public ::testing::Environment {
public:
  void SetUp() override { zmk::testing::useDefaultKeys(); }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new shippedKeys);

}  // namespace
