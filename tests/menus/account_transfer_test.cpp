/*
 * Checks transferCodeFits at its limits: an id needs at least ten characters (nine fail, fourteen
 * pass), a password exactly five (four and six fail), and three wide characters fail although they
 * take nine bytes.
 */
#include <gtest/gtest.h>

#include "account/config.h"

namespace zmk {
namespace {

TEST(transferCodeTest, anIdOfTenCharactersAndAPasswordOfFiveAreAsked) {
  struct c {
    const char *id, *password;
    bool fits;
  };
  for (c x : {c{"usr1234567", "abcde", true}, c{"usr12345678901", "AbC9e", true}, c{"usr123456", "abcde", false},
              c{"usr1234567", "abcd", false}, c{"usr1234567", "abcdef", false}, c{"", "", false},
              // Characters count, not bytes: five wide ones are five.
              c{"ユーザー番号一二三四", "あいうえお", true}, c{"usr1234567", "あいう", false}})
    EXPECT_EQ(transferCodeFits(x.id, x.password), x.fits) << x.id << " / " << x.password;
}

}  // namespace
}  // namespace zmk
