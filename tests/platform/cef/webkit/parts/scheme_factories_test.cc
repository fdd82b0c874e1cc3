/*
 * Tests the table that finds the CEF scheme handler factory for a scheme and a host. Serve sets
 * which schemes are accepted, Register adds, replaces or removes a factory, and Find prefers the
 * one for the host before the one registered with an empty domain. The reference counts of the
 * fake factories show when the table has let one go.
 */
#include "platform/cef/webkit/scheme_factories.h"

#include <gtest/gtest.h>

#include "tests/support/cef_test_util.h"

namespace {

using cef_impl::Ref;
using cef_webkit::SchemeFactories;

// The test itself holds one reference and Give adds one for the table, so a count of 1 means that
// the table holds none.
struct Factory {
  cef_test::CountingFake<cef_scheme_handler_factory_t> fake;
  Ref<cef_scheme_handler_factory_t> Give() {
    cef_test::AddRef(&fake.table);
    return Ref<cef_scheme_handler_factory_t>::Adopt(&fake.table);
  }
};

TEST(SchemeFactories, TheHostsOwnFactoryComesBeforeTheSchemesAndZeroRemovesOne) {
  SchemeFactories table;
  table.Serve({"mem", "gxlocal"});
  Factory any, site, replaced;
  ASSERT_TRUE(table.Register(u"MEM", u"", replaced.Give()));
  ASSERT_TRUE(table.Register(u"mem", u"", any.Give()));
  EXPECT_EQ(replaced.fake.refs.load(), 1) << "a factory registered again lets the old one go";
  ASSERT_TRUE(table.Register(u"mem", u"Web", site.Give()));
  EXPECT_EQ(table.Find("mem", "web").get(), &site.fake.table) << "domains compare without case";
  EXPECT_EQ(table.Find("mem", "other").get(), &any.fake.table);
  // The scheme is served, but no factory was registered for it, and the one for "mem" must not
  // stand in.
  EXPECT_FALSE(table.Find("gxlocal", "web"));

  // An empty Ref removes the entry for this domain only; the next lookup falls back to the factory
  // for the whole scheme.
  ASSERT_TRUE(table.Register(u"mem", u"web", {}));
  EXPECT_EQ(site.fake.refs.load(), 1);
  EXPECT_EQ(table.Find("mem", "web").get(), &any.fake.table);
  ASSERT_TRUE(table.Register(u"mem", u"", {}));
  EXPECT_FALSE(table.Find("mem", "web")) << "the scheme no longer answers";
  EXPECT_EQ(any.fake.refs.load(), 1);
}

TEST(SchemeFactories, SchemesNotServedAreRefusedAndTheirFactoriesReleased) {
  SchemeFactories table;
  table.Serve({"mem"});
  Factory http, kept;
  // A refused call still uses up the Ref it was given, so the count falls back to 1.
  EXPECT_FALSE(table.Register(u"http", u"", http.Give()));
  EXPECT_EQ(http.fake.refs.load(), 1);
  ASSERT_TRUE(table.Register(u"mem", u"", kept.Give()));
  table.Clear();
  EXPECT_FALSE(table.Find("mem", ""));
  EXPECT_EQ(kept.fake.refs.load(), 1);
  // Clear drops the factories but keeps the list of served schemes, so "mem" can be registered
  // again at once.
  ASSERT_TRUE(table.Register(u"mem", u"", kept.Give()));
  table.Serve({"disk"});  // a new start: nothing kept from before
  EXPECT_EQ(kept.fake.refs.load(), 1);
}

}  // namespace
