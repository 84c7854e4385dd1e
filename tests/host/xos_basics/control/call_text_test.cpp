#include "host/xos_basics/control/call_text.h"

#include "tests/support/table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

TEST(HostCallText, writes_numbers_by_their_kinds) {
    struct Case {
        Row row;
        char kind;
        std::uint64_t word;
        char const* expected;
    };
    for (Case const& c : {
             Case{{}, 'd', 0, "0"},
             Case{{}, 'd', ~std::uint64_t{0}, "-1"},
             Case{{}, 'u', ~std::uint64_t{0}, "18446744073709551615"},
             Case{{}, 'x', 0, "0x0"},
             Case{{}, 'x', 0x600, "0x600"},
             Case{{}, 'p', 0, "null"},
             Case{{}, 'p', 0xAB, "0xab"},
         }) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(host::numberText(c.kind, c.word), c.expected);
    }
}

TEST(HostCallText, keeps_a_traced_text_in_its_line) {
    struct Case {
        Row row;
        char const* text;
        char const* expected;
    };
    for (Case const& c : {
             Case{{}, nullptr, "null"},
             Case{{}, "", R"("")"},
             Case{{}, R"(c:\new "x")", R"("c:\new "x"")"},
             Case{{}, "a\nb\r\x7F\x01", R"("a\x0ab\x0d\x7f\x01")"},
             Case{{}, "\xC3\xA9", "\"\xC3\xA9\""},
         }) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(host::traceText(c.text), c.expected);
    }
}

TEST(HostCallText, hides_the_password_in_a_url) {
    struct Case {
        Row row;
        char const* url;
        char const* expected;
    };
    for (Case const& c : {
             Case{{}, nullptr, "null"},
             Case{{}, "http://host/a", R"("http://host/a")"},
             Case{{}, "http://me@host/a", R"("http://me@host/a")"},
             Case{{}, "http://me:hush@host/a", R"("http://me:***@host/a")"},
             Case{{}, "http://me:h@u:s@host:80/a", R"("http://me:***@host:80/a")"},
             Case{{}, "http://:hush@host", R"("http://:***@host")"},
             Case{{}, "http://me:@host", R"("http://me:***@host")"},
             Case{{}, "http://host:80/a:b@c", R"("http://host:80/a:b@c")"},
             Case{{}, "http://host?me:hush@c", R"("http://host?me:hush@c")"},
             Case{{}, "me:hush@host", R"("me:hush@host")"},
             Case{{}, "a@b://host:80/", R"("a@b://host:80/")"},
             Case{{}, "http://me:hu\nsh@host", R"("http://me:***@host")"},
         }) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(host::traceUrl(c.url), c.expected);
    }
}

TEST(HostCallText, hides_a_secret_but_not_that_there_is_none) {
    EXPECT_EQ(host::traceSecret("hush"), R"("***")");
    EXPECT_EQ(host::traceSecret(""), R"("")");
    EXPECT_EQ(host::traceSecret(nullptr), "null");
}

TEST(HostCallText, writes_times_in_utc_with_all_their_digits) {
    using std::chrono::microseconds;
    using Time = std::chrono::sys_time<microseconds>;
    struct Case {
        Row row;
        std::int64_t microseconds;
        char const* expected;
    };
    for (Case const& c : {
             Case{{}, 0, "1970-01-01T00:00:00.000000Z"},
             Case{{}, 951'782'399'000'007, "2000-02-28T23:59:59.000007Z"},
             Case{{}, 951'782'400'999'999, "2000-02-29T00:00:00.999999Z"},
         }) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(host::utcText(Time{microseconds{c.microseconds}}), c.expected);
    }
}

} // namespace
