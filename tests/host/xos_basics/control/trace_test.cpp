#include "tests/host/support/child.h"
#include "tests/support/scratch.h"
#include "tests/support/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// The parts of a line of the trace.
struct Line {
    std::string process;
    std::string thread;
    std::string function;
    std::string arguments;
    std::string result;
};

Lines linesOf(std::string const& path) {
    std::istringstream text{textOf(path)};
    Lines lines;
    for (std::string line; std::getline(text, line);) { lines.push_back(line); }
    return lines;
}

/// Without a function: no line of a trace.
Line parsed(std::string const& line) {
    static std::regex const form{
        R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z (\d+)/(\d+) ([\w:]+)\((.*)\) = (.*), \d+\.\d us)"};
    std::smatch parts;
    if (!std::regex_match(line, parts, form)) return {};
    return {parts[1], parts[2], parts[3], parts[4], parts[5]};
}

/// The lines of the trace of `host_child VERB ARGUMENTS`.
std::vector<Line> traceOf(Scratch const& scratch, Words const& words, Environment environment = {}) {
    environment.emplace_back("XOS_TRACE", scratch / "trace");
    Child child{programBeside("host_child"), words, environment};
    EXPECT_EQ(child.wait(), 0);
    std::vector<Line> trace;
    for (std::string const& line : linesOf(scratch / "trace")) {
        trace.push_back(parsed(line));
        EXPECT_NE(trace.back().function, "") << line;
    }
    return trace;
}

/// The result of the first call of a function.
std::string resultOf(std::vector<Line> const& trace, std::string const& function) {
    auto const found = std::find_if(trace.begin(), trace.end(), [&](Line const& l) { return l.function == function; });
    return found == trace.end() ? "no call" : found->result;
}

std::string argumentsOf(std::vector<Line> const& trace, std::string const& function) {
    auto const found = std::find_if(trace.begin(), trace.end(), [&](Line const& l) { return l.function == function; });
    return found == trace.end() ? "no call" : found->arguments;
}

TEST(HostTrace, has_a_line_for_every_call_of_every_function) {
    Scratch const scratch;
    std::map<std::string, int> traced;
    for (Line const& line : traceOf(scratch, {"everything", scratch.path()})) { ++traced[line.function]; }
    int functions = 0;
    for (std::string const& line : linesOf(scratch / "calls")) {
        std::size_t const space = line.rfind(' ');
        ++functions;
        EXPECT_GT(traced[line.substr(0, space)], 0) << line;
        EXPECT_EQ(traced[line.substr(0, space)], std::stoi(line.substr(space))) << line;
    }
    EXPECT_EQ(functions, 42);
    EXPECT_EQ(traced.size(), 42u) << "and of nothing else";
}

TEST(HostTrace, tells_arguments_and_results) {
    struct Case {
        Row row;
        char const* function;
        char const* arguments;
        char const* result;
    };
    Scratch const scratch;
    put(scratch / "trace", "");
    std::vector<Line> const trace = traceOf(scratch, {"everything", scratch.path()});
    for (Case const& c : {
             Case{{}, "xos_SemBCreate", R"(1)", R"(0x[0-9a-f]+)"},
             Case{{}, "xos_FileOpen", R"(".*/on\.cfg", 0x17)", R"(0x[0-9a-f]+)"},
             Case{{}, "xos_FileWriteEx", R"(0x[0-9a-f]+, 0x[0-9a-f]+, 5, 0, 0)", "5"},
             Case{{}, "xos_FileTellEx", R"(0x[0-9a-f]+, 0)", "0"},
             Case{{}, "xos_FileGetsEx", R"(0x[0-9a-f]+, 0x[0-9a-f]+, 8, 0)", R"(0x[0-9a-f]+)"},
             Case{{}, "xos_FileReadEx", R"(0x[0-9a-f]+, 0x[0-9a-f]+, 8, 0, 0)", "0"},
             Case{{}, "xos_DirRemove", R"(".*/renamed", 0x600)", "0"},
             Case{{}, "xos_DirOpenEx", R"(".*", "\*\.cfg", 0x0)", R"(0x[0-9a-f]+)"},
             Case{{}, "xos_DirNextEx", R"(0x[0-9a-f]+, 0, 0, 0x0)", R"("on\.cfg")"},
             Case{{}, "xos_DirClose", R"(0x[0-9a-f]+)", "void"},
             Case{{}, "xos_StrCmp", R"("a", "b")", "-1"},
             Case{{}, "xos_LibraryLoad", R"("no such library")", R"(null.*)"},
             Case{{}, "xos_TaskCreate", R"(null, null, 0x0, 0, 0, null, 0)", R"(0xffffffffffffffff, error \d+)"},
             Case{{}, "xos_Assert", R"(12, "module", "two\\x0alines")", "void"},
             Case{{}, "xos_URLGet", R"("gopher://me:\*\*\*@host/", "target", "me", "\*\*\*")", R"(-1, error \d+)"},
             Case{{}, "HQ_Basis::AlertTimer::New", R"(60000, 0x[0-9a-f]+, null)", R"(\d+)"},
         }) {
        SCOPED_TRACE(c.row);
        std::string const arguments = argumentsOf(trace, c.function);
        std::string const result = resultOf(trace, c.function);
        EXPECT_TRUE(std::regex_match(arguments, std::regex{c.arguments})) << arguments;
        EXPECT_TRUE(std::regex_match(result, std::regex{c.result})) << result;
    }
}

TEST(HostTrace, leaves_the_last_error_and_says_it_for_calls_that_fail) {
    Scratch const scratch;
    std::vector<Line> const trace = traceOf(scratch, {"errors", scratch / "codes"});
    EXPECT_EQ(textOf(scratch / "codes"), "2 2");
    EXPECT_EQ(resultOf(trace, "xos_FileOpen"), "0x0, error 2");
    EXPECT_EQ(resultOf(trace, "xos_StrCmp"), "-1") << "which has set no error";
}

TEST(HostTrace, goes_on_beside_failures_on_demand) {
    Scratch const scratch;
    Environment const faults{{"XOS_FAULTS", "xos_SemMCreate:1:2"}};
    std::vector<Line> const trace = traceOf(scratch, {"failures", scratch / "results"}, faults);
    EXPECT_EQ(textOf(scratch / "results"), "+--++++++");
    std::string results;
    for (Line const& line : trace) {
        if (line.function == "xos_SemMCreate") results += line.result.substr(0, 3) == "0x0" ? '-' : '+';
    }
    EXPECT_EQ(results, "+--+++");
}

TEST(HostTrace, keeps_the_lines_of_threads_and_processes_apart_and_whole) {
    constexpr int THREADS = 4;
    constexpr int CALLS = 250;
    Scratch const scratch;
    Environment const environment{{"XOS_TRACE", scratch / "trace"}};
    Words const words{"compare", std::to_string(THREADS), std::to_string(CALLS)};
    Child first{programBeside("host_child"), words, environment};
    Child second{programBeside("host_child"), words, environment};
    ASSERT_EQ(first.wait(), 0);
    ASSERT_EQ(second.wait(), 0);
    std::map<std::string, std::map<std::string, int>> calls;
    for (std::string const& text : linesOf(scratch / "trace")) {
        Line const line = parsed(text);
        ASSERT_EQ(line.arguments, R"("one text", "another")") << text;
        ++calls[line.process][line.thread];
    }
    EXPECT_EQ(calls.size(), 2u);
    for (auto const& [process, threads] : calls) {
        // A system may give the number of a thread that has ended to the next one.
        int sum = 0;
        for (auto const& [thread, count] : threads) { sum += count; }
        EXPECT_EQ(sum, THREADS * CALLS) << process;
    }
}

TEST(HostTrace, goes_to_standard_error_on_request) {
    Scratch const scratch;
    Child child{programBeside("host_child"), {"complain", scratch / "errors"}, {{"XOS_TRACE", "-"}}};
    ASSERT_EQ(child.wait(), 0);
    Lines const lines = linesOf(scratch / "errors");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(parsed(lines[0]).function, "xos_StrCmp") << lines[0];
}

TEST(HostTrace, is_left_out_where_its_file_cannot_be_opened) {
    Scratch const scratch;
    for (std::string const& path : {std::string{}, scratch / "no such folder/trace"}) {
        Child child{programBeside("host_child"), {"complain", scratch / "errors"}, {{"XOS_TRACE", path}}};
        EXPECT_EQ(child.wait(), 0) << path;
        EXPECT_EQ(textOf(scratch / "errors"), "") << path;
    }
}

} // namespace
