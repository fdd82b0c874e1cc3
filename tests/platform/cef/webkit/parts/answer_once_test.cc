/*
 * Wraps lambdas in the CEF callback tables that AnswerOnce makes and checks that a lambda hears
 * the first answer, with the value passed to cont, or nullopt when the callback is released
 * unanswered.
 */
#include "platform/cef/webkit/answer_once.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/cef_test_util.h"

namespace {

using cef_webkit::AnswerOnce;
using cef_webkit::Credentials;

TEST(AnswerOnce, TheFirstAnswerCountsAndAReleaseWithoutOneCancels) {
  // Gets one entry per call of either lambda, so three answers and two releases must leave just
  // two entries: true from the first cont, nullopt from the dropped callback.
  std::vector<std::optional<bool>> heard;
  cef_callback_t* answered = AnswerOnce<cef_callback_t>::Make(
      [&](std::optional<bool> go_on) { heard.push_back(go_on); });
  answered->cont(answered);
  answered->cancel(answered);
  answered->cont(answered);
  cef_test::Release(answered);
  cef_callback_t* dropped = AnswerOnce<cef_callback_t>::Make(
      [&](std::optional<bool> go_on) { heard.push_back(go_on); });
  cef_test::Release(dropped);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], std::optional<bool>(true));
  EXPECT_EQ(heard[1], std::nullopt) << "released unanswered: cancelled";
}

TEST(AnswerOnce, ContCarriesEachTablesValue) {
  // If the release after cont also reported, it would overwrite 4096 with nullopt and the check
  // would fail.
  std::optional<int> read;
  cef_resource_read_callback_t* reads = AnswerOnce<cef_resource_read_callback_t>::Make(
      [&](std::optional<int> n) { read = n; });
  reads->cont(reads, 4096);
  cef_test::Release(reads);
  EXPECT_EQ(read, 4096);

  std::optional<Credentials> given;
  cef_auth_callback_t* auth = AnswerOnce<cef_auth_callback_t>::Make(
      [&](std::optional<Credentials> c) { given = c; });
  const std::u16string user = u"GX", password = u"plorum ";
  cef_string_t u = cef_test::S(user), p = cef_test::S(password);
  auth->cont(auth, &u, &p);
  cef_test::Release(auth);
  ASSERT_TRUE(given);
  EXPECT_EQ(given->user, u"GX");
  EXPECT_EQ(given->password, u"plorum ") << "taken as given";
}

}  // namespace
