// preset_codes_test.cpp: the codes of method and damping that the preset
// language takes are the rows of the model's tables, and a refused one is
// told each row's code and name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/damping_laws.h"
#include "app/model/solution_methods.h"
#include "app/options/preset_text.h"

namespace {

// Each row's code is taken, the codes beside them refused with the list.
template <typename Row, size_t Count>
void ExpectCodesOf(const char* name, const Row (&rows)[Count])
{
    std::string list;
    for (const Row& row : rows)
        list += (list.empty() ? "" : ", ") + std::to_string(row.code) + " " + row.name;
    for (const Row& row : rows) {
        Preset preset;
        EXPECT_TRUE(ReadPresetWords({std::string(name) + "=" + std::to_string(row.code)}, preset).empty());
    }
    for (const long code : {0L, static_cast<long>(Count) + 1}) {
        Preset preset;
        const std::string text = std::to_string(code);
        EXPECT_EQ(ReadPresetWords({std::string(name) + "=" + text}, preset),
                  std::vector<std::string>{std::string(name) + ": '" + text + "' is not one of " + list});
    }
}

TEST(PresetCodes, AreTheRowsOfTheModelsTables)
{
    ExpectCodesOf("method", SolutionMethods);
    ExpectCodesOf("damping", DampingLaws);
}

} // namespace
