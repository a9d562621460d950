#pragma once
// Several test programs in one executable. Every test source is compiled
// with this header included first: QTEST_MAIN and QTEST_GUILESS_MAIN then
// register the test (under its source file's name, e.g. "tst_exchange")
// instead of defining main(). TestMain.cpp's main() runs the one named by
// its first argument, the way that test's own program would run it:
//
//   tests_link tst_exchange -v2 sendsOnce   # = tst_exchange -v2 sendsOnce
//   tests_ctl tst_lmkctl --shard 2/4         # every 4th test function, from the 2nd
//   tests_link --list                         # the tests it holds
//
// Each CTest test starts the executable for one test (or one shard of a
// long one), so every test still has a process of its own.

#include <QtTest/QtTest>

namespace lmk::test {

using TestEntry = int (*)(int argc, char **argv);
// Registers `entry` under the base name of `sourceFile`; `functions` names
// the test's own functions (for --shard). True.
bool registerTest(const char *sourceFile, TestEntry entry, const QMetaObject *functions);

} // namespace lmk::test

// Names of their own for each source, also when several sources are
// compiled as one (a unity build).
#define LMK_TEST_JOIN2(a, b) a##b
#define LMK_TEST_JOIN(a, b) LMK_TEST_JOIN2(a, b)

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    LMK_TEST_REGISTER(LMK_TEST_JOIN(lmkTestEntry, __COUNTER__), TestObject, __VA_ARGS__)
#define LMK_TEST_REGISTER(entry, TestObject, ...)                                                  \
    static int entry(int argc, char *argv[]) {                                                     \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] static const bool LMK_TEST_JOIN(entry, Registered) =                          \
        lmk::test::registerTest(__FILE__, entry, &TestObject::staticMetaObject);
