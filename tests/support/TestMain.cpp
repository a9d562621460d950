// main() of an executable that holds several tests (TestMain.h).
#include "TestMain.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace lmk::test {

namespace {
struct Registered {
    TestEntry entry = nullptr;
    const QMetaObject *functions = nullptr;
};

std::map<std::string, Registered> &registry() {
    static std::map<std::string, Registered> tests;
    return tests;
}

std::string baseName(const char *path) {
    std::string name(path);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

int usage(const char *program) {
    std::fprintf(stderr,
                 "usage: %s TEST [--shard K/N] [QtTest options and test functions]\n"
                 "       %s --list\n",
                 program, program);
    return 2;
}

// The test functions, as QtTest finds them: private slots without
// arguments that are not data functions or the fixture's own.
std::vector<QByteArray> testFunctions(const QMetaObject &mo) {
    static const char *const fixture[] = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    std::vector<QByteArray> names;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Private ||
            m.parameterCount() != 0)
            continue;
        const QByteArray name = m.name();
        if (name.endsWith("_data") ||
            std::any_of(std::begin(fixture), std::end(fixture),
                        [&](const char *f) { return name == f; }))
            continue;
        names.push_back(name);
    }
    return names;
}
} // namespace

bool registerTest(const char *sourceFile, TestEntry entry, const QMetaObject *functions) {
    registry()[baseName(sourceFile)] = {entry, functions};
    return true;
}

} // namespace lmk::test

int main(int argc, char **argv) {
    using namespace lmk::test;
    if (argc < 2)
        return usage(argv[0]);
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const auto &[name, test] : registry())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    const auto it = registry().find(argv[1]);
    if (it == registry().end()) {
        std::fprintf(stderr, "%s: no test %s here (--list shows them)\n", argv[0], argv[1]);
        return 2;
    }
    // The test sees the arguments its own program would: its name first.
    std::vector<char *> args{argv[0]};
    std::vector<QByteArray> chosen;
    bool sharded = false;
    for (int i = 2; i < argc; ++i) {
        int k = 0, n = 0;
        if (std::strcmp(argv[i], "--shard") == 0 && i + 1 < argc &&
            std::sscanf(argv[i + 1], "%d/%d", &k, &n) == 2 && n > 0 && k >= 1 && k <= n) {
            const std::vector<QByteArray> all = testFunctions(*it->second.functions);
            for (std::size_t f = std::size_t(k - 1); f < all.size(); f += std::size_t(n))
                chosen.push_back(all[f]);
            sharded = true;
            ++i;
            continue;
        }
        args.push_back(argv[i]);
    }
    if (sharded && chosen.empty()) {
        std::printf("%s: this shard holds none of the test's functions\n", argv[1]);
        return 0;
    }
    for (QByteArray &name : chosen)
        args.push_back(name.data());
    args.push_back(nullptr);
    return it->second.entry(int(args.size()) - 1, args.data());
}
