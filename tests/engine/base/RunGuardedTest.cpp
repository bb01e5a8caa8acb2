// The guard around code the engine calls: one error line per failure, whatever is thrown,
// and none when the call returns or its site has reported the failure before.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RunGuarded.h"

namespace base_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Thrown;

// Puts both fields of Thrown into the text, so that comparing one string checks the flag and the
// reason together: throwing 42 must read "probe other: an exception that is not a std::exception".
std::string Describe(const Thrown& thrown) {
    return std::string("probe ") + (thrown.standard ? "standard: " : "other: ") +
           std::string(thrown.reason);
}

TEST(RunGuardedTest, WritesOneLineNamingWhatWasThrown) {
    struct Case {
        std::function<void()> body;
        bool returns;
        // Null when the body throws nothing: then no line may be written and the describing
        // callback may not run.
        const char* line;
    };
    const Case cases[] = {
        {[] {}, true, nullptr},
        {[] { throw std::out_of_range("index 4 of 2"); }, false, "probe standard: index 4 of 2"},
        {[] { throw std::runtime_error("broken"); }, false, "probe standard: broken"},
        {[] { throw 42; }, false, "probe other: an exception that is not a std::exception"},
        {[] { throw std::string("text"); }, false,
         "probe other: an exception that is not a std::exception"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that the expected count of one line holds for this case
        // alone.
        LogCapture log;
        int described = 0;
        const bool returned = engine::RunGuarded(
            [&](const Thrown& thrown) {
                ++described;
                return Describe(thrown);
            },
            c.body);
        EXPECT_EQ(returned, c.returns);
        if (c.line) {
            // Ends the test on a mismatch, because the next checks read element 0 and need it to
            // exist.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
            EXPECT_EQ(log.Lines()[0].text, c.line);
            EXPECT_EQ(described, 1);
        } else {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_EQ(described, 0);
        }
    }
}

TEST(RunGuardedTest, AnEmptyLineWritesNothing) {
    LogCapture log;
    // The empty text only silences the log. The result is still false, so the caller learns that
    // the body failed.
    EXPECT_FALSE(engine::RunGuarded([](const Thrown&) { return std::string(); },
                                    [] { throw std::logic_error("reported before"); }));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace base_test
