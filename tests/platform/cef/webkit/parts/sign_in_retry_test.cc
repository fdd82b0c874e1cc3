#include "platform/cef/webkit/sign_in_retry.h"

#include <gtest/gtest.h>

namespace {

using cef_webkit::SignInKey;
using cef_webkit::SignInRetryRule;

TEST(SignInRetryRule, TheRefusedPairIsNotSentAgainOnARetry) {
  SignInRetryRule rule;
  const SignInKey site{"127.0.0.1", 8080, "Fake Realm", "basic"};
  struct Row {
    bool retry;
    const char* user;
    const char* password;
    bool may_send;
  } rows[] = {
      {false, "GX", "wrong", true},
      // Without the rule WebKit would be handed the same pair some twenty times.
      {true, "GX", "wrong", false},
      {true, "GX", "wrong", false},
      {true, "GX", "plorum", true},  // another answer is tried
      {true, "GX", "plorum", false},
      {false, "GX", "plorum", true},  // a new challenge, a new load
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.retry << " " << row.user << ":" << row.password);
    EXPECT_EQ(rule.MaySend(site, row.retry, row.user, row.password), row.may_send);
  }
}

TEST(SignInRetryRule, EachHostPortRealmAndSchemeKeepsItsOwnState) {
  SignInRetryRule rule;
  const SignInKey site{"a.test", 80, "R", "basic"};
  ASSERT_TRUE(rule.MaySend(site, false, "u", "p"));
  for (SignInKey other :
       {SignInKey{"b.test", 80, "R", "basic"}, SignInKey{"a.test", 81, "R", "basic"},
        SignInKey{"a.test", 80, "S", "basic"}, SignInKey{"a.test", 80, "R", "digest"},
        SignInKey{"a.test", 80, "R", "basic", true}}) {
    EXPECT_TRUE(rule.MaySend(other, true, "u", "p")) << other.host << other.port << other.realm;
  }
  // The pair is split where it was given: "ab"+"c" is not "a"+"bc".
  ASSERT_TRUE(rule.MaySend(site, false, "ab", "c"));
  EXPECT_TRUE(rule.MaySend(site, true, "a", "bc"));
  rule.Clear();
  EXPECT_TRUE(rule.MaySend(site, true, "a", "bc"));
}

}  // namespace
