// window_export_test.cpp: F12's export without a window: the files' names
// and what they hold (the picture equal to a replay
// shot of the same screen, the table equal to pendravik-table's).
#include "app/programs/export.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "app/options/preset_text.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/model/model.h"
#include "app/options/preset_text.h"
#include "platform/graph.h"
#include "platform/png.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/session.h"

namespace {

// Follows an export from its name and folder to the bytes on disk. ExportBaseName and ExportFolder
// are called with plain arguments, while WriteExport runs inside a headless session, because it
// takes the picture from the drawn screen and the table from the model's values. Whatever is drawn
// before the call is therefore what the picture must hold. Scratch gives a test its own temporary
// folder, where files can be planted beforehand and the results inspected afterwards.
bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A fresh folder for one test, removed with what it holds.
struct Scratch : ScratchFolder {
    Scratch() : ScratchFolder("pendravik_export") {}
    // The export names base and base-2 .. base-last, taken by a file "kept"
    // of the given ending.
    void Taken(const std::string& base, int last, const std::string& ending) const
    {
        Written(base + ending, "kept");
        for (int n = 2; n <= last; ++n) Written(base + "-" + std::to_string(n) + ending, "kept");
    }
};

TEST(WindowExport, NamesAreTheLocalTimeToTheSecond)
{
    struct Case {
        int year, month, day, hour, minute, second;
        const char* name;
    };
    const Case cases[] = {
        {2026, 12, 23, 17, 40, 1, "pendravik-20261223-174001"},
        {2027, 1, 2, 3, 4, 5, "pendravik-20270102-030405"},
        {2030, 10, 31, 23, 59, 59, "pendravik-20301031-235959"},
        {2028, 2, 29, 0, 0, 0, "pendravik-20280229-000000"},
    };
    for (const Case& c : cases) {
        std::tm when{};
        // tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
        // The weekday and day of the year stay zero, so the name must come from these six fields
        // alone.
        when.tm_year = c.year - 1900, when.tm_mon = c.month - 1, when.tm_mday = c.day;
        when.tm_hour = c.hour, when.tm_min = c.minute, when.tm_sec = c.second;
        EXPECT_EQ(ExportBaseName(when), c.name);
    }
}

// F12's note names the folder as the user reads it: absolute, the home
// folder as "~" only where the folder is inside it.
TEST(WindowExport, TheNoteNamesTheFolderWithTheHomeAsTilde)
{
    struct Case {
        const char *folder, *home, *current, *shown;
    };
    const Case cases[] = {
        {"/home/ann/Pictures", "/home/ann", "/tmp", "~/Pictures"},
        {"/home/ann/Pictures/", "/home/ann/", "/tmp", "~/Pictures"},
        {"/home/ann/a/../Pictures", "/home/ann", "/tmp", "~/Pictures"},
        {"/home/ann", "/home/ann", "/tmp", "~"},
        {"/home/ann2/Pictures", "/home/ann", "/tmp", "/home/ann2/Pictures"}, // a name that only begins alike
        {"/home", "/home/ann", "/tmp", "/home"},
        {"/srv/pictures", "/home/ann", "/tmp", "/srv/pictures"},
        {".", "/home/ann", "/home/ann/work", "~/work"}, // the current folder, where nothing else is
        {".", "/home/ann", "/tmp", "/tmp"},
        {"/srv/pictures", "", "/tmp", "/srv/pictures"},  // no HOME
        {"/srv/pictures", "/", "/tmp", "/srv/pictures"}, // everything is under "/": no "~/srv"
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownFolder(c.folder, c.home, c.current), c.shown) << c.folder << " in " << c.home;
}

// Every test starts the program with its default values.
class WindowExportFiles : public HeadlessSession {
protected:
    void SetUp() override
    {
        HeadlessSession::SetUp();
        Start();
        // The table comparison depends on these defaults, since pendravik-table is run there
        // without options.
        SetDefaults();
    }
};

// Every colour of the palette and some text, as a screen of the program has.
void DrawTestScreen()
{
    for (int16_t colour = 0; colour < 16; ++colour) {
        SetFillStyle(SolidFill, colour);
        // Sixteen bars of 40 pixels fill the width: colour 15 covers columns 600 to 639.
        Bar(static_cast<int16_t>(40 * colour), 0, static_cast<int16_t>(40 * colour + 39), 200);
    }
    SetColor(14);
    OutTextXY(100, 300, "X vs time");
    // The line starts in the bottom left corner and ends in the last column, so a picture cut
    // short at those edges would differ.
    Line(0, 479, 639, 250);
}

TEST_F(WindowExportFiles, ThePictureIsTheReplayShotAndTheTableThatOfPendravikTable)
{
    DrawTestScreen();
    const Scratch folder;
    const ExportResult result = WriteExport(folder.path, "pendravik-20261223-174001");
    ASSERT_TRUE(result.saved) << result.error;
    EXPECT_EQ(result.name, "pendravik-20261223-174001");
    EXPECT_EQ(result.pngPath, folder.path + "/pendravik-20261223-174001.png");
    EXPECT_EQ(result.csvPath, folder.path + "/pendravik-20261223-174001.csv");

    std::string error;
    const std::string shot = folder.path + "/shot.png";
    // Nothing is drawn between the export and this shot, so both must show the same screen.
    ASSERT_TRUE(WriteSurfacePng(shot, error)) << error; // what the replay tool's shot writes
    std::vector<uint8_t> exported, shown;
    int width = 0, height = 0, shotWidth = 0, shotHeight = 0;
    ASSERT_TRUE(ReadPalettePng(result.pngPath, exported, width, height, error)) << error;
    ASSERT_TRUE(ReadPalettePng(shot, shown, shotWidth, shotHeight, error)) << error;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(exported, shown);
    // Comparing with the screen itself catches a fault that both files would share.
    EXPECT_EQ(exported, ScreenCopy());

    const std::string table = folder.path + "/table.csv";
    ASSERT_EQ(std::system(("'" PENDRAVIK_TABLE_PATH "' >'" + table + "'").c_str()), 0);
    EXPECT_EQ(ReadWholeFile(result.csvPath), ReadWholeFile(table));
}

TEST_F(WindowExportFiles, TwoExportsInOneSecondKeepBoth)
{
    const Scratch folder;
    const ExportResult first = WriteExport(folder.path, "pendravik-20261223-174001");
    // The screen changes between the first two exports, so that their pictures can be told apart
    // below.
    DrawTestScreen();
    const ExportResult second = WriteExport(folder.path, "pendravik-20261223-174001");
    const ExportResult third = WriteExport(folder.path, "pendravik-20261223-174001");
    ASSERT_TRUE(first.saved && second.saved && third.saved);
    EXPECT_EQ(second.name, "pendravik-20261223-174001-2");
    EXPECT_EQ(third.name, "pendravik-20261223-174001-3");
    EXPECT_NE(ReadWholeFile(first.pngPath), ReadWholeFile(second.pngPath)); // the first picture is kept
    EXPECT_TRUE(Exists(second.csvPath));
}

// Numbers already taken are skipped, however many: -999 is not the last.
TEST_F(WindowExportFiles, ATakenNameIsNeverOverwritten)
{
    const Scratch folder;
    const std::string base = "pendravik-20261223-174001";
    folder.Taken(base, 999, ".png");
    // A number is free only if neither ending is taken. Here -1000 has just a table, yet it must
    // be skipped as a pair, which makes -1001 the first free name.
    folder.Written(base + "-1000.csv", "a table of another export");
    const ExportResult result = WriteExport(folder.path, base);
    ASSERT_TRUE(result.saved) << result.error;
    EXPECT_EQ(result.name, base + "-1001");
    EXPECT_EQ(ReadWholeFile(folder.path + "/" + base + "-999.png"), "kept");
    EXPECT_EQ(ReadWholeFile(folder.path + "/" + base + "-1000.csv"), "a table of another export");
    // No half of a pair may appear beside a file that was already there.
    EXPECT_FALSE(Exists(folder.path + "/" + base + "-999.csv"));
    EXPECT_FALSE(Exists(folder.path + "/" + base + "-1000.png"));
}

// When every number of the second is taken, the export is refused with
// the reason, and nothing is written.
TEST_F(WindowExportFiles, WhenEveryNumberIsTakenTheExportIsRefused)
{
    const Scratch folder;
    const std::string base = "pendravik-20261223-174001";
    // Only the tables are taken and the picture names are free, so the refusal must come before a
    // picture is written. 9999 is the last number tried; -10000 must not appear.
    folder.Taken(base, 9999, ".csv");
    const ExportResult result = WriteExport(folder.path, base);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.error.find("taken"), std::string::npos) << result.error;
    EXPECT_EQ(ReadWholeFile(folder.path + "/" + base + "-9999.csv"), "kept");
    EXPECT_FALSE(Exists(folder.path + "/" + base + "-9999.png"));
    EXPECT_FALSE(Exists(folder.path + "/" + base + "-10000.png"));
}

TEST_F(WindowExportFiles, AFolderThatCannotBeWrittenGivesTheReasonAndLeavesNothing)
{
    const Scratch scratch;
    const std::string notAFolder = scratch.Written("notes.txt", "a file\n");
    // Two ways to fail: a folder that does not exist, and a plain file standing where the folder
    // should be.
    for (const std::string& folder : {scratch.path + "/missing", notAFolder}) {
        const ExportResult result = WriteExport(folder, "pendravik-20261223-174001");
        EXPECT_FALSE(result.saved) << folder;
        // The reason must give the full path of the picture, so the user can see which folder was
        // meant.
        EXPECT_NE(result.error.find(folder + "/pendravik-20261223-174001.png"), std::string::npos)
            << result.error;
        EXPECT_FALSE(Exists(result.pngPath));
        EXPECT_FALSE(Exists(result.csvPath));
    }
}

// A lesson's link in the window (its words as --k ~... --hide k): F12's
// table is the table tool's with the same values, and names no hidden value.
TEST_F(WindowExportFiles, ALessonsTableIsThatOfPendravikTableWithTheSameValues)
{
    Preset lesson;
    ASSERT_TRUE(
        ReadPresetWords({"k=" + MaskedValueText("3.7218"), "m=0.5", "hide=k", "lock=m"}, lesson).empty());
    ApplyPreset(lesson);
    DrawTestScreen();
    const Scratch folder;
    const ExportResult result = WriteExport(folder.path, "pendravik-20261223-174001");
    ASSERT_TRUE(result.saved) << result.error;
    const std::string table = folder.path + "/table.csv";
    ASSERT_EQ(std::system(("'" PENDRAVIK_TABLE_PATH "' --k 3.7218 --m 0.5 >'" + table + "'").c_str()), 0);
    const std::string csv = ReadWholeFile(result.csvPath);
    EXPECT_EQ(csv, ReadWholeFile(table));
    for (const std::string& file : {csv, ReadWholeFile(result.pngPath)})
        EXPECT_EQ(file.find("3.7218"), std::string::npos);
}

} // namespace
