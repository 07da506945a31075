/*
 * Checks how account rows are read from JSON and how an id and a password pick one of them. The
 * helpers build rows with a fixed salt and hash; readAccounts turns the table into accounts and
 * reports the rows it rejects in problems, and findAccount gives the index of the match.
 */
#include <gtest/gtest.h>

#include "account/loginMenu.h"

namespace zmk {
namespace {

// PBKDF2-HMAC-SHA-256, 1000 rounds: "sesame" and "other" under their salts.
nlohmann::json row(std::string id, std::string salt, std::string hash, int gold) {
  return {{"id", std::move(id)}, {"salt", std::move(salt)}, {"hash", std::move(hash)},
          {"iterations", 1000},  {"underAge", false},       {"gold", gold}};
}
nlohmann::json sesame(std::string id = "a1") {
  return row(std::move(id), "d9af696e7239480fda1cdd403a54eefb",
             "cd90ddbd70934d9de500ce2b5e1421b6495c4a60428d4fcea4d85bccc615446d", 3000);
}
// Has the same default id as sesame, so the two rows differ only in password and gold, and an id
// alone cannot tell them apart.
nlohmann::json other(std::string id = "a1") {
  return row(std::move(id), "99cca5378f8b2e879acb04bfae3a0cd2",
             "1e7c1dcf8156112eec3862a25a5c8ddea57be10a65555cbaf332e4daa922a1a0", 1000000);
}

TEST(loginAccountsTest, theFirstRowWithTheIdAndAMatchingPasswordIsTheAccount) {
  std::vector<std::string> problems;
  auto accounts = readAccounts({{"loginAccounts", {sesame(), other()}}}, problems);
  ASSERT_TRUE(problems.empty());
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(findAccount(accounts, "a1", "sesame"), 0u);
  EXPECT_EQ(findAccount(accounts, "a1", "other"), 1u);  // the first a1 is passed over
  EXPECT_EQ(accounts[1].gold, 1000000);
  // Upper and lower case count in both the id and the password.
  for (auto [id, password] : {std::pair{"a1", "Sesame"}, {"A1", "sesame"}, {"a1", ""}, {"a2", "sesame"}})
    EXPECT_FALSE(findAccount(accounts, id, password)) << id << " " << password;
}

TEST(loginAccountsTest, rowsThatCannotBeTrustedAreLeftOut) {
  auto noIterations = sesame();
  noIterations["iterations"] = 1;
  auto shortHash = sesame();
  shortHash["hash"] = "cd90";
  auto plainPassword = nlohmann::json{{"id", "a3"}, {"password", "sesame"}, {"gold", 1000}};
  std::vector<std::string> problems;
  auto accounts = readAccounts({{"loginAccounts",
                                 {sesame("../up"), sesame("a/b"), sesame(".."), sesame(""), noIterations, shortHash,
                                  plainPassword, sesame("ok")}}},
                               problems);
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].id, "ok");
  // One problem for each rejected row: four ids that are empty or look like paths, one iteration
  // count of 1, one short hash, and one row with no salt or hash.
  EXPECT_EQ(problems.size(), 7u);
  EXPECT_TRUE(readAccounts(nlohmann::json::object(), problems).empty());  // no table ships
}

}  // namespace
}  // namespace zmk
