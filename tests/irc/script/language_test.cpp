// The language itself: scanning, grouping, values, operators, statements and calls, each read
// back through what a script prints.

#include <gtest/gtest.h>

#include "fake_script_host.h"

namespace {

using script_test::ScriptFixture;
using Lines = std::vector<std::string>;

// One table row: statements for the body of main, and the lines they must print, in order. A
// message from the interpreter counts as a line like any other, so a row also fixes where in the
// output it appears.
struct Case {
    const char* body;
    Lines printed;
};

class Language : public ::testing::TestWithParam<Case> {};

// Each row gets its own fixture, so a variable declared in one row cannot reach the next. The body
// is streamed into the failure text to show which script went wrong.
TEST_P(Language, PrintsWhatTheScriptComputes) {
    ScriptFixture fixture;
    EXPECT_EQ(fixture.runMain(GetParam().body), GetParam().printed) << GetParam().body;
}

// Numeric escapes are decimal: \101 is 'e' and \65 is 'A', and \0 ends the string, so "a\0b"
// prints as "a". An unknown escape such as \q keeps its letter. Integers wrap at 32 bits, so
// 4294967297, which is 2^32 + 1, reads as 1. In x--1 the scanner must not see a decrement: it is 3
// - -1, which gives 4.
const Case kScanning[] = {
    {"print(1); printf(2); printf (3);", {"1", "2", "3"}},
    {"int counter = 4; int interval = 5; print(counter, interval);", {"4", "5"}},
    {"int x; x=-5; print(x); x = 3; print(x--1);", {"-5", "4"}},
    {R"(print("a\tb", "\101", "x\101y", "\65\66", "a\0b", "\q");)", {"a\tb", "e", "xey", "AB", "a", "q"}},
    {"/* a comment\n over two lines */ print('x', '\\n', ' ', '\\65');", {"x", "", " ", "A"}},
    {"print(4294967297);", {"1"}},
    {"int i = 0; while (1) { i++; if (i == 3) break; } print(i);", {"3"}},
    {"if (1 == 2) print(1); else{ print(2); }", {"2"}},
};
INSTANTIATE_TEST_SUITE_P(Scanning, Language, ::testing::ValuesIn(kScanning));

// Comparisons yield 1 or -1, not 1 or 0, and || does not take 2 as true, so 2 || 2 is -1. In 1 < 2
// == 1 the right-hand comparison goes first, leaving 1 < -1, hence -1. A char on the left makes
// the sum a char, so 'a' + 1 is b while 1 + 'a' is 98. Both x++ and --x yield the new value. The
// last row runs 5, 15, 30, 29, 9, 1. Strings compare as unsigned bytes, which puts "\200" after
// "a".
const Case kOperators[] = {
    {"print(-5 - 3, 7 - -1, 2 + 3 * 4, (1 + 2) * 3, 10 / 3, -7 / 2, -7 % 3);",
     {"-8", "8", "14", "9", "3", "-3", "-1"}},
    {"print(2147483647 + 1, -2147483648 / -1, -2147483648 % -1, 65536 * 65536);",
     {"-2147483648", "-2147483648", "0", "0"}},
    {"print('a' + 1, 1 + 'a', 2 * 'a', 'z' + 10);", {"b", "98", "194", "\x84"}},
    {"print(7 / 0); print(7 % 0);",
     {"*** Error: divide by zero (7 / 0))", "-1", "*** Error: divide by zero (7 / 0))", "-1"}},
    {R"(print("a" + 1); print(1 + "a"); print(1 / "a"); print(5);)", {"*** Bad argument to '+'.", "5"}},
    {"print(1 == 1, 1 == 2, 2 > 1, 'a' < 'b', 1 != 1, 3 >= 3, 3 <= 2);",
     {"1", "-1", "1", "1", "-1", "1", "-1"}},
    {R"(print("abc" < "abd", "b" > "abc", "x" == "x", NULL == NULL, "\200" > "a");)",
     {"1", "1", "1", "1", "1"}},
    {R"(string s; print(s == NULL, s == "", NULL == s, "a" == NULL, 0 == NULL);)",
     {"1", "-1", "1", "-1", "*** Bad comparison (0 vs NULL)", "-1"}},
    {R"(print(1 == "a"); print("a" == 1); print("a" == 'a'); print('a' == "a"); print(NULL == 1);)",
     {"*** Bad comparison (1 vs a)", "-1", "*** Bad comparison (a vs 1)", "-1",
      "*** Bad comparisong (a vs a)", "-1", "*** Bad comparison (a vs a)", "-1", "*** Bad NULL comparison.",
      "-1"}},
    {"print((1 == 2) && (3 == 4), (1 == 1) || (3 == 4), 1 && 1, 2 || 2);", {"-1", "1", "1", "-1"}},
    {"int x; print(x = 1 && 1); print(x);", {"1", "1"}},
    {"print(!0, !1, !'\\0');", {"1", "-1", "1"}},
    {"print(1 < 2 == 1);", {"-1"}},
    {"int x = 5; print(x++, x); print(--x, x); x += 10; x *= 2; x -= 1; x /= 3; x %= 4; print(x);",
     {"6", "6", "5", "5", "1"}},
};
INSTANTIATE_TEST_SUITE_P(Operators, Language, ::testing::ValuesIn(kOperators));

// An if runs its first branch on 1 and its else on -1; 5 does not run the first and 0 runs
// neither, so the first row prints only 2. A while enters on 2 but not on 0 or -1. Writing past
// the end of a string pads it with blanks, so s[4] on "ab" gives "ab  z", but index 2000000000 is
// refused with a warning. Reading s[2] of "ab", one past its last character, prints an empty line
// without a warning, while s[5] warns.
const Case kStatements[] = {
    {"int x = 5; if (x) print(1); if (x == 5) print(2); x = 0; if (x) print(3); else print(4);", {"2"}},
    {"int i = 0; while (i < 3) { i++; } print(i);", {"3"}},
    {"int x; while (1) { break ; } x = 1; print(x);", {"1"}},
    {"int x = 0; while (0) { x = 1; } while (-1) { x = 2; } while (2) { x = 3; break; } print(x);", {"3"}},
    {"int i; int s = 0; for (i = 0; i < 4; i++) s += i; print(s); for (;;) { s++; if (s > 9) break; } "
     "print(s);",
     {"6", "10"}},
    {"int i; for (i = 0; i < 3; i++) { if (i == 1) break; } print(i);", {"1"}},
    {R"(string s, t; s = t = "abc"; print(s, t);)", {"abc", "abc"}},
    {R"(int x = "abc"; print(x);)", {"*** Invalid assignment.", "0"}},
    {R"(int x; x = "abc"; print(x); string s; s = 5; print(s);)",
     {"*** Improper assignment to variable x", "0", "*** Improper assignment to variable s"}},
    {R"(string s = "ab"; print(s[0], s[1]); s[4] = 'z'; print(s); s[0] = 'X'; print(s); s[5] = '\33'; print(s);)",
     {"a", "b", "ab  z", "Xb  z", "Xb  z!"}},
    {R"(string s = "ab"; print(s[5]); string u; print(u[0]); print(s[2]);)",
     {"*** Warning: referencing past string lenght for symbol \"s\"", "",
      "*** Warning: u is not set and being referenced; memory is unstable!", "", ""}},
    {R"(string s = "ab"; s[2000000000] = 'a'; print(strlen(s));)",
     {"*** Warning: referencing past string lenght for symbol \"s\"", "2"}},
    {R"(string s = "ab"; s[0] += 1; print(s);)", {"*** Improper assignment to variable s", "ab"}},
    {"int a; int a; print(a);", {"*** integer \"a\" already exists.", "0"}},
    {"print(ArgList[0]); print(ArgList[0]-); print(ArgList[\"x\"]);", {"*** Improper usage of ArgList."}},
};
INSTANTIATE_TEST_SUITE_P(Statements, Language, ::testing::ValuesIn(kStatements));

TEST(Functions, BindArgumentsByValueAndByReference) {
    ScriptFixture fixture;
    const char* definitions = R"(
        void bump(int &n) { n++; }
        int twice(int n) { return(n * 2); }
        string greet(string who, int times) { return(who); }
        int g(int x) { return(twice(x + 1)); }
    )";
    // bump(k) raises k itself to 2. In bump(k + 1) the argument is an expression with no variable
    // behind it, so the increment is lost and k prints 2 again. g(2) goes through twice(3), which
    // gives 6.
    EXPECT_EQ(fixture.runMain(R"(int k = 1; bump(k); print(k); bump(k + 1); print(k);
                                 print(twice(4), greet("bob", 1), g(2));
                                 print(twice(twice(3)));)",
                              definitions),
              (Lines{"2", "2", "8", "bob", "6", "12"}));
}

TEST(Functions, ReportCallMistakes) {
    ScriptFixture fixture;
    const char* definitions = R"(
        int one(int a) { return(a); }
        int none() { return("text"); }
        void nothing() { return(1); }
    )";
    // None of these mistakes stops main. The wrong return type is only a warning: none() still
    // hands "text" to print, and the warning comes first because arguments are evaluated before
    // print writes.
    EXPECT_EQ(fixture.runMain(R"(missing(); one(); one(1, 2); string s; one(s); print(none()); nothing();)",
                              definitions),
              (Lines{"*** Error: no such function (missing)", "*** Too few arguments to function one",
                     "*** Incorrect number of arguments for function one",
                     "*** Passing wrong type of argument into a, data is probably not what you want.",
                     "*** Warning: return value and function return type of int do not match.", "text",
                     "*** Warning: return value and function return type of void do not match."}));
}

TEST(Functions, EvaluateEveryArgumentBeforeBindingAny) {
    // The inner call ends before the outer one declares its parameters, so the outer keeps its own.
    ScriptFixture fixture;
    // The inner call gives 5 and the outer 1 + 5. Both calls use the names a and b in one scope,
    // so declaring the outer a before running the inner call would make them collide.
    EXPECT_EQ(fixture.runMain("print(f(1, f(2, 3)));", "int f(int a, int b) { return(a + b); }"),
              (Lines{"6"}));
}

TEST(Functions, ScopesGoByFunctionName) {
    // A recursive call shares its caller's variables, and removes them when it returns.
    ScriptFixture fixture;
    const Lines lines = fixture.runMain("down(1);", "void down(int n) { if (n == 1) down(2); print(n); }");
    // down(2) prints 2 and takes n away as it returns. The outer call then reads an undeclared n,
    // which halts execution and unloads the script.
    EXPECT_EQ(lines,
              (Lines{"2", "*** Symbol n undeclared.  Script execution halted.", "*** \"t1.txt\" unloaded."}));
    EXPECT_TRUE(fixture.interpreter.halted());
}

TEST(Functions, ByReferenceCellOutlivesTheCallThatMadeIt) {
    // b's parameter shares a's local; a's local goes when a returns while b still runs, and the
    // shared cell must stay.
    ScriptFixture fixture;
    const char* definitions = R"(
        void b(int &r) { a2(); r = 7; print(r); }
        void a2() { int z = 1; }
        void a() { int v = 3; b(v); print(v); }
    )";
    // The first 7 is r inside b, the second is v read back in a. Two equal lines show that the
    // write through r reached the caller's variable, even with the scope of a2 created and removed
    // in between.
    EXPECT_EQ(fixture.runMain("a();", definitions), (Lines{"7", "7"}));
}

// Abandoning drops the whole evaluation, so print(1) never runs, and it reports once rather than
// once per level. Unlike an undeclared read it does not halt the interpreter, so the same fixture
// can run another script straight away.
TEST(Functions, RunawayRecursionIsAbandonedWithOneLine) {
    ScriptFixture fixture;
    const Lines lines = fixture.runMain("f(); print(1);", "void f() { f(); }");
    EXPECT_EQ(lines, (Lines{"*** Script calls nested too deeply.  Evaluation abandoned."}));
    EXPECT_FALSE(fixture.interpreter.halted());
    EXPECT_EQ(fixture.runMain("print(2);"), (Lines{"2"}));
}

TEST(Parsing, StopsAtTheFirstErrorAndKeepsWhatCameBefore) {
    struct Broken {
        const char* text;
        int line;
    };
    // Several rows are narrow limits of the grammar. Parentheses may hold a number or an
    // operation, but not a lone variable or a second pair; a minus may precede a number, but not a
    // variable; and ison with one argument fails in the parser, not when it is called.
    const Broken cases[] = {
        {"void main() { }", 1},
        {"main() {\n print();\n}", 2},
        {"main() { int a = 1, b; }", 1},
        {"main() { for (;;) x = 1; }", 1},
        {"g = 5;", 1},
        {"main() { ; }", 1},
        {"main() { { print(1); } }", 1},
        {"main() { int x; x = -x; }", 1},
        {"main() { int a; print((a)); }", 1},
        {"main() { print(((1 + 2))); }", 1},
        {"main() { ison(\"#a\"); }", 1},
        {"main() {\n\n print(\"\xe9\"); \xe9 }", 3},
    };
    for (const Broken& broken : cases) {
        ScriptFixture fixture;
        const Lines lines = fixture.load(broken.text);
        // front() on an empty vector is undefined, so this has to end the test first.
        ASSERT_FALSE(lines.empty()) << broken.text;
        EXPECT_EQ(lines.front(), "Error at line " + std::to_string(broken.line) + ": syntax error")
            << broken.text;
    }
}

TEST(Parsing, AcceptsTheFormsOfTheGrammar) {
    ScriptFixture fixture;
    const Lines lines = fixture.load(R"(
        int total;
        string name = "x";
        void f(void) { print(1); }
        int h(int a, string &b) { return(a); }
        main() { f(); print((1 + 2) * 3, (5), (-5), (total = 4), h(2, name), ison("#c", "me")); }
    )");
    // The 1 comes first because f() runs as its own statement before print. An assignment is also
    // an expression, so (total = 4) prints the value it stored.
    EXPECT_EQ(lines, (Lines{"1", "9", "5", "-5", "4", "2", "-1"}));
}

TEST(Parsing, RegistersTheDefinitionsBeforeAnError) {
    ScriptFixture fixture;
    // The empty body of three is the error. By then one and main are registered, so main still
    // runs and the script stays loaded.
    const Lines lines = fixture.load("void one() { print(1); }\nmain() { one(); }\nvoid three() { }\n");
    EXPECT_EQ(lines, (Lines{"Error at line 3: syntax error", "1"}));
    EXPECT_EQ(fixture.interpreter.loadedScripts(), (std::vector<std::string>{"t1.txt"}));
}

// The limit has its own message, distinct from a syntax error, and must act while parsing, before
// anything is evaluated.
TEST(Parsing, RefusesNestingDeepEnoughToExhaustTheStack) {
    ScriptFixture fixture;
    std::string deep = "main() { print(";
    for (int i = 0; i < 2000; ++i) {
        deep += "(1 + ";
    }
    deep += "1";
    for (int i = 0; i < 2000; ++i) {
        deep += ")";
    }
    deep += "); }";
    EXPECT_EQ(fixture.load(deep).front(), "Error at line 1: yacc stack overflow");
}

TEST(Parsing, AFlatChainOfOperatorsOfAnyLengthIsNoDeepNesting) {
    struct Chain {
        int terms;
        const char* term;
        const char* shown;
    };
    // Each total can be checked by hand: 1 + 599 is 600, 1 - 99999 is -99998, and 1 + 2999 * (1 *
    // 1) is 3000. The last chain switches between two precedence levels at each term.
    const Chain chains[] = {
        {600, " + 1", "600"},
        {100000, " - 1", "-99998"},
        {3000, " * 1 + 1", "3000"},
    };
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.terms);
        std::string body = "print(1";
        // Counting starts at 1 because the body already holds the first term.
        for (int i = 1; i < chain.terms; ++i) {
            body += chain.term;
        }
        body += ");";
        ScriptFixture fixture;
        EXPECT_EQ(fixture.runMain(body), (Lines{chain.shown}));
    }
}

}  // namespace

namespace {

TEST(Functions, DeepExpressionsInRecursionAreAbandonedBeforeTheStackRunsOut) {
    std::string nested = "(1 + ";
    std::string body;
    for (int i = 0; i < 200; ++i) {
        body += nested;
    }
    // The call sits innermost, so all 200 additions are still open when f calls itself. A guard
    // that counted only script calls would miss the native stack these use up, which is why
    // expression depth has to count too.
    body += "f()";
    for (int i = 0; i < 200; ++i) {
        body += ")";
    }
    ScriptFixture fixture;
    EXPECT_EQ(fixture.runMain("f();", "int f() { return(" + body + "); }"),
              (Lines{"*** Script calls nested too deeply.  Evaluation abandoned."}));
}

}  // namespace
