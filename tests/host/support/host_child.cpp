// What tests need a process of their own for. host_child VERB [ARGUMENTS]: the exit code is the answer, or the answer
// is written to a file.

#include "basis/platform/hq_basis.h"
#include "basis/platform/xos_basics.h"
#include "basis/platform/xos_url.h"
#include "host/include/xos_host.h"
#include "host/xos_basics/control/functions.h"
#include "tests/support/scratch.h"
#include "tests/support/system_error.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int BAD_VERB = 99;

constexpr char const* const FUNCTION_NAMES[] = {
#define HOST_NAME(id, name, kinds, result, traits) name,
    HOST_FUNCTIONS(HOST_NAME)
#undef HOST_NAME
};

void takeNamed(char const* id) {
    static std::uint32_t word = 0;
    xos_SemTake(xos_SemNamedMutexCreate(std::atoi(id), 0, 0, &word));
}

void giveNamed(char const* id) { xos_SemGive(xos_SemNamedMutexCreate(std::atoi(id), 0, 0, nullptr)); }

/// hold ID MARK: takes the mutex twice, says so, and never gives it.
int hold(char** arguments) {
    takeNamed(arguments[0]);
    takeNamed(arguments[0]);
    put(arguments[1], "held");
    std::this_thread::sleep_for(std::chrono::minutes{1});
    return 0;
}

/// count ID FILE TIMES: adds 1 to the number in the file, so many times, each under the mutex.
int count(char** arguments) {
    for (int i = 0; i < std::atoi(arguments[2]); ++i) {
        takeNamed(arguments[0]);
        put(arguments[1], std::to_string(std::stoi(textOf(arguments[1])) + 1));
        giveNamed(arguments[0]);
    }
    return 0;
}

/// root FILE: writes what the environment says the root is.
int root(char** arguments) {
    put(arguments[0], xos_FileSystemRoot());
    return 0;
}

/// switch GROUP KEY FALLBACK: the value of a switch; 98 when there is no such group.
int switchValue(char** arguments) {
    cfg_Group* const group = cfg_GroupLoadFromFile(arguments[0], 0, 0, 0);
    if (group == nullptr) return 98;
    int const value = cfg_KeyGetOpt_Bool(group, arguments[1], std::atoi(arguments[2]));
    cfg_GroupDelete(group, 0);
    return value;
}

/// failures FILE: writes how six creations of a mutex and three of an alert went, + good and - failed.
int failures(char** arguments) {
    std::string results;
    for (int i = 0; i < 6; ++i) { results += xos_SemMCreate() != 0 ? '+' : '-'; }
    for (int i = 0; i < 3; ++i) {
        auto* const never = +[](HQ_Basis::AlertTimer::Alert const&) { return std::uint32_t{60'000}; };
        results += HQ_Basis::AlertTimer::New(60'000, never, nullptr) != 0 ? '+' : '-';
    }
    put(arguments[0], results);
    return 0;
}

[[noreturn]] void stayForEver() {
    for (;;) { std::this_thread::sleep_for(std::chrono::hours{1}); }
}

/// stuck: ends while an alert and a task never return.
int stuck(char**) {
    static std::atomic<int> entered{0};
    auto const callback = +[](HQ_Basis::AlertTimer::Alert const&) -> std::uint32_t {
        ++entered;
        stayForEver();
    };
    HQ_Basis::AlertTimer::New(1, callback, nullptr);
    xos_TaskParams params{};
    params.entry = +[](void*) {
        ++entered;
        stayForEver();
    };
    xos_TaskCreate(&params);
    while (entered != 2) { std::this_thread::sleep_for(std::chrono::milliseconds{1}); }
    return 7;
}

/// errors FILE: writes the last errors behind a call that fails and behind one that succeeds after it.
int errors(char** arguments) {
    clearSystemError();
    xos_FileOpen("no such file", 0x02);
    std::string codes = std::to_string(systemError());
    xos_StrCmp("a", "b");
    codes += " " + std::to_string(systemError());
    put(arguments[0], codes);
    return 0;
}

std::uint32_t onceAMinute(HQ_Basis::AlertTimer::Alert const&) { return 60'000; }

void callOpenFile(char const* path) {
    char line[8];
    xos_File const file = xos_FileOpen(path, 0x17);
    xos_FileWriteEx(file, "text\n", 5, 0, 0);
    xos_FileFlush(file);
    xos_FileSeekEx(file, 0, 0, 0);
    xos_FileTellEx(file, 0);
    xos_FileGetsEx(file, line, sizeof line, 0);
    xos_FileReadEx(file, line, sizeof line, 0, 0);
    xos_FileCloseEx(file, 0);
}

void callWholeFiles(std::string const& folder, std::string const& file) {
    std::string const other = folder + "/other";
    xos_Stat record{};
    xos_FileStatByNameEx(file.c_str(), &record, 0);
    xos_FileCopy(other.c_str(), file.c_str(), 0);
    xos_FileMove((folder + "/moved").c_str(), other.c_str(), 0);
    xos_FileHardLink(file.c_str(), other.c_str());
    xos_FileRemove(other.c_str(), 0);
}

void callDirectories(std::string const& folder) {
    std::string const made = folder + "/made";
    xos_DirCreateEx(made.c_str(), 0);
    xos_DirCopy((folder + "/copied").c_str(), made.c_str(), 0x200);
    xos_DirMove((folder + "/renamed").c_str(), made.c_str(), 0);
    xos_DirRemove((folder + "/renamed").c_str(), 0x600);
    xos_Dir const listing = xos_DirOpenEx(folder.c_str(), "*.cfg", 0);
    xos_DirForceCaseAny(listing, 1);
    while (xos_DirNextEx(listing, 0, 0, 0) != nullptr) {}
    xos_DirClose(listing);
}

void callSemaphoresAndTasks() {
    std::uint32_t word = 0;
    xos_SemDestroy(xos_SemBCreate(1));
    xos_Sem const mutex = xos_SemMCreate();
    xos_SemTake(mutex);
    xos_SemGive(mutex);
    xos_SemDestroy(mutex);
    xos_SemNamedMutexCreate(-77, 0, 0, &word);
    xos_TaskCreate(nullptr);
    xos_TaskSleep(0);
    HQ_Basis::AlertTimer::Delete(HQ_Basis::AlertTimer::New(60'000, onceAMinute, nullptr));
}

void callServices(char const* folder) {
    xos_HostSetConfigDir(folder);
    cfg_Group* const group = cfg_GroupLoadFromFile("on", 0, 0, 0);
    cfg_KeyGetOpt_Bool(group, "key", 0);
    cfg_GroupDelete(group, 0);
    std::int64_t code = 0;
    xos_ShellExecuteEx("exit 3", &code);
    xos_LibraryLoad("no such library");
    xos_BasicsParamLookup(1, nullptr, 0);
    xos_Assert(12, "module", "two\nlines");
    xos_StrCmp("a", "b");
    xos_MsCount();
    xos_FileSystemRoot();
    xos_URLGet("gopher://me:hush@host/", "target", "me", "hush");
}

/// everything FOLDER: calls each function, and writes how often to FOLDER/calls.
int everything(char** arguments) {
    std::string const folder = arguments[0];
    std::string const file = folder + "/on.cfg";
    callOpenFile(file.c_str());
    callWholeFiles(folder, file);
    callDirectories(folder);
    callSemaphoresAndTasks();
    callServices(arguments[0]);
    std::string calls;
    for (char const* const name : FUNCTION_NAMES) {
        calls += name + (" " + std::to_string(xos_HostCalls(name)) + "\n");
    }
    put(folder + "/calls", calls);
    return 0;
}

/// compare THREADS TIMES: so many threads compare two texts so many times each.
int compare(char** arguments) {
    std::vector<std::thread> threads;
    for (int i = 0; i < std::atoi(arguments[0]); ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < std::atoi(arguments[1]); ++j) { xos_StrCmp("one text", "another"); }
        });
    }
    for (std::thread& thread : threads) { thread.join(); }
    return 0;
}

/// complain FILE: one call, with standard error in a file.
int complain(char** arguments) {
    if (std::freopen(arguments[0], "ab", stderr) == nullptr) return 97;
    return xos_StrCmp("a", "b") < 0 ? 0 : 96;
}

struct Verb {
    char const* name;
    int arguments;
    int (*run)(char**);
};

constexpr Verb VERBS[] = {{"hold", 2, hold},          {"count", 3, count},           {"root", 1, root},
                          {"switch", 3, switchValue}, {"failures", 1, failures},     {"stuck", 0, stuck},
                          {"errors", 1, errors},      {"everything", 1, everything}, {"compare", 2, compare},
                          {"complain", 1, complain}};

} // namespace

int main(int count, char** arguments) {
    for (Verb const& verb : VERBS) {
        if (count == verb.arguments + 2 && arguments[1] == std::string(verb.name)) return verb.run(arguments + 2);
    }
    return BAD_VERB;
}
