// The prefs subcommands and the saved game across separate processes.
#include <gmock/gmock.h>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

// Drives the prefs subcommands as separate processes, so whatever one run passes to the next must
// have gone through the store on disk. Import writes a backup file and loads it, Export reads the
// store back as JSON, and the tests compare the two, often with this backup as the starting state.
// It holds a string, a float and integers, among them the lowest 32-bit value and a character
// outside ASCII. After an import that must fail, a further export shows that the earlier entries
// are untouched.
const char* const kBackup = R"({
    "club.name": {"string": "Night Owl \u266a"},
    "club.visits": {"int": 7},
    "music.volume": {"float": 0.75},
    "money": {"int": -2147483648}
})";

class PrefsCommandTest : public DanceclubTest {
  protected:
    json Export(const std::vector<std::string>& where) const {
        std::vector<std::string> arguments{"prefs", "export"};
        arguments.insert(arguments.end(), where.begin(), where.end());
        const Outcome outcome = Run(arguments);
        // A check that returns at once is not possible in a function with a result, so a failed
        // export is noted here and its output still goes to the parser, which throws if it is not
        // JSON.
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return json::parse(outcome.out);
    }

    // The outcome is returned unchecked because some tests expect the import to fail.
    Outcome Import(const std::string& text, const std::vector<std::string>& where) const {
        const std::filesystem::path backup = Path("backup.json");
        WriteText(backup, text);
        std::vector<std::string> arguments{"prefs", "import", backup.string()};
        arguments.insert(arguments.end(), where.begin(), where.end());
        return Run(arguments);
    }
};

TEST_F(PrefsCommandTest, ExportImportResetRoundTrip) {
    const std::vector<std::string> store{"--prefs", Store()};
    ASSERT_EQ(Import(kBackup, store).status, 0);
    // Objects compare by content, so the order of the exported keys does not matter.
    EXPECT_EQ(Export(store), json::parse(kBackup));
    // The store option may also come before the subcommand.
    const Outcome before = Run({"--prefs", Store(), "prefs", "export"});
    EXPECT_EQ(before.status, 0);
    EXPECT_EQ(json::parse(before.out), json::parse(kBackup));

    // One entry is bad and the other valid; the export below must not show \"new\", because an
    // import applies as a whole or not at all.
    const Outcome bad = Import(R"({"club.visits": {"int": "seven"}, "new": {"int": 1}})", store);
    EXPECT_EQ(bad.status, 2);
    ASSERT_EQ(bad.ErrorLines().size(), 1u) << bad.err;
    EXPECT_THAT(bad.err, HasSubstr("backup.json"));
    EXPECT_THAT(bad.err, HasSubstr("club.visits"));
    EXPECT_EQ(Export(store), json::parse(kBackup));

    const Outcome missing =
        Run({"prefs", "import", Path("absent.json").string(), "--prefs", Store()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("absent.json"));
    EXPECT_EQ(Export(store), json::parse(kBackup));

    ASSERT_EQ(Run({"prefs", "reset", "--prefs", Store()}).status, 0);
    EXPECT_EQ(Export(store), json::object());
}

TEST_F(PrefsCommandTest, WithoutPrefsOptionUsesThePlayersStore) {
    ASSERT_EQ(Import(kBackup, {}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(Path("xdg/danceclub/prefs.sqlite3")));
    EXPECT_EQ(Export({}), json::parse(kBackup));
}

TEST_F(PrefsCommandTest, MemoryStoreKeepsNothing) {
    ASSERT_EQ(Import(kBackup, {"--prefs", ":memory:"}).status, 0);
    // The import and the export are two processes, and a store in memory ends with the first.
    EXPECT_EQ(Export({"--prefs", ":memory:"}), json::object());
}

TEST_F(PrefsCommandTest, SavedValuesReachTheNextGameAndOutliveIt) {
    const std::vector<std::string> store{"--prefs", Store()};
    ASSERT_EQ(Import(kBackup, store).status, 0);
    const json dump = DumpAfter({"--headless", "--frames", "3", "--prefs", Store()});
    // The dump writes an entry as kind and value, while the export uses the kind itself as the
    // key, as in the backup.
    EXPECT_EQ(dump["prefs"]["club.visits"], json({{"kind", "int"}, {"value", 7}}));
    EXPECT_EQ(dump["prefs"]["music.volume"], json({{"kind", "float"}, {"value", 0.75}}));
    EXPECT_EQ(dump["prefs"]["club.name"],
              json({{"kind", "string"}, {"value", "Night Owl \u266a"}}));
    // Exported after the game has exited, so playing and saving did not drop or alter the entries
    // it was given.
    const json after = Export(store);
    EXPECT_EQ(after["club.visits"], json({{"int", 7}}));
    EXPECT_EQ(after["music.volume"], json({{"float", 0.75}}));
}

TEST_F(PrefsCommandTest, AnImportWithANumberBeyondADoubleIsAUsageErrorNamingTheFile) {
    const std::vector<std::string> store{"--prefs", Store()};
    ASSERT_EQ(Import(kBackup, store).status, 0);
    // The largest double is about 1.8e308, so 1e309 is well-formed JSON that no double can hold.
    const Outcome outcome = Import(R"({"Currency0":{"float":1e309}})", store);
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("backup.json: not valid JSON: number overflow"));
    EXPECT_EQ(Export(store), json::parse(kBackup));
}

TEST_F(PrefsCommandTest, KeysAndTextThatAreNotUtf8AreDumpedShownAndExportedExactly) {
    // In this raw string the doubled backslash is JSON's escape for one, so the first name
    // contains a backslash and the letters xff as plain text. The \"key\" member gives the real
    // key as bytes, and a hex string does the same for a value.
    const char* const escaped = R"({
        "Name\\xff": {"string": {"hex": "ff41"}, "key": {"hex": "4e616d65ff"}},
        "LevelList": {"string": {"hex": "5b31c3"}}
    })";
    const std::vector<std::string> store{"--prefs", Store()};
    ASSERT_EQ(Import(escaped, store).status, 0);
    const std::filesystem::path script = Path("dump.play");
    WriteText(script, "dump " + Path("d.json").string() + "\n");

    const Outcome run =
        Run({"--headless", "--frames", "2", "--prefs", Store(), "--script", script.string()});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("error")));
    EXPECT_THAT(run.err, Not(HasSubstr("warning")));
    const json dump = ReadJson(Path("d.json"));
    // The dump must be valid UTF-8, so a stray byte is shown as an escape: ff41 becomes \\xff
    // followed by A.
    EXPECT_EQ(dump["prefs"]["Name\\xff"], json({{"kind", "string"}, {"value", "\\xffA"}}));
    EXPECT_EQ(dump["level"]["LevelList"], "[1\\xc3");
    const json exported = Export(store);
    // The export keeps the hex form instead, from which the exact bytes can be imported again.
    EXPECT_EQ(exported["Name\\xff"], json::parse(escaped)["Name\\xff"]);
}

TEST_F(PrefsCommandTest, AKeyWithAStrayByteAndTheSameTextEscapedStayTwoInTheDump) {
    // The first key is the text that the second one turns into when its stray byte is escaped, so
    // both want the same name in the dump.
    const char* const both = R"({
        "Name\\xff": {"int": 1},
        "raw": {"int": 2, "key": {"hex": "4e616d65ff"}}
    })";
    const std::vector<std::string> store{"--prefs", Store()};
    ASSERT_EQ(Import(both, store).status, 0);
    const std::filesystem::path script = Path("dump.play");
    WriteText(script, "dump " + Path("d.json").string() + "\n");
    const Outcome run =
        Run({"--headless", "--frames", "2", "--prefs", Store(), "--script", script.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const json prefs = ReadJson(Path("d.json"))["prefs"];
    EXPECT_EQ(prefs["Name\\xff"]["value"], 1) << "the real key keeps its name";
    // The escaped key gives way and gets a # at its end; without it one of the two values would
    // overwrite the other.
    EXPECT_EQ(prefs["Name\\xff#"]["value"], 2);
}

}  // namespace
}  // namespace e2e
