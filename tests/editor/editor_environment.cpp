/*
 * Before the first test runs, a global environment loads the default settings and hands the keys
 * made from them to the cipher; a failure in either step is reported with its error text.
 */
#include <gtest/gtest.h>

#include "app/global/settings.h"
#include "data/cipher.h"
#include "data/config.h"

namespace {

// The editor's files are written with the shipped key texts.
class shippedKeys : public ::testing::Environment {
public:
  void SetUp() override {
    std::string error;
    auto settings = zmk::loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
    ASSERT_TRUE(settings) << error;
    auto keys = zmk::cipherKeysFrom(*settings, error);
    ASSERT_TRUE(keys && zmk::Crypt::AES::configure(*keys)) << error;
  }
};

// googletest owns the registered object and deletes it.
const auto* registered = ::testing::AddGlobalTestEnvironment(new shippedKeys);

}  // namespace
