// Launch links.
#include <gtest/gtest.h>

#include "app/launch/scheme.h"

namespace zmk {
namespace {

TEST(launchLink, Targets) {
  struct row {
    const char* address;
    const char* target;
  };
  const row rows[] = {
      {"zmk://open?q=cave+walk", "cave walk"},
      {"zmk://open?q=%23tag", "#tag"},
      {"zmk://open?q=a&q=b", "a,b"},
      {"zmk://open?q=a,b", "a,b"},
      {"zmk://open?q=a%2Cb", "a,b"},
      {"zmk://open?Q=word", ""},
      {"zmk://open?Q=x&q=y", ""},  // one key in any case, spelled as first met
      {"zmk://open?q=x=y", "x"},
      {"zmk://open?q", ""},
      {"zmk://open", ""},
      {"zmk://open?q=a?b", ""},
      {"zmk://open?p=1&q=*123", "*123"},
      {"zmk://open?q=100%", "100%"},
  };
  for (const row& r : rows) EXPECT_EQ(Scheme::getTarget(r.address), r.target) << r.address;
}

TEST(launchLink, OfferedOnceARun) {
  Scheme::setLauncherURI("zmk://open?q=x");
  EXPECT_EQ(Scheme::getLauncherURI(), "zmk://open?q=x");
  EXPECT_EQ(Scheme::getLauncherURI(), "") << "a resume brings no address";
}

}  // namespace
}  // namespace zmk
