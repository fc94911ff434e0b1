// options_lists_test.cpp: the options screen's lists of methods and laws
// are its own lines, written out; they must name the rows of the model's
// tables, code by code, so that a code typed there means what it says.
#include <gtest/gtest.h>

#include <string>

#include "app/model/damping_laws.h"
#include "app/model/model.h"
#include "app/model/solution_methods.h"
#include "app/shell/shell.h"
#include "toolkit/plotting/settings.h"

static std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Line 4 + code lists method code, line 10 + code damping law code.
TEST(OptionsScreen, ItsListsNameTheRowsOfTheModelsTables)
{
    SetDefaults();
    BuildOptionsScreen();
    for (int16_t code = 1; code <= 3; ++code) {
        const SolutionMethod* method = FindSolutionMethod(code);
        ASSERT_NE(method, nullptr) << code;
        EXPECT_EQ(ScreenLines[4 + code],
                  "\"           " + std::to_string(code) + ".  " + method->name + "\"");
    }
    for (int16_t code = 1; code <= 4; ++code) {
        const DampingLaw* law = FindDampingLaw(code);
        ASSERT_NE(law, nullptr) << code;
        const std::string listed = "\"           " + std::to_string(code) + ".  " + law->name;
        EXPECT_EQ(LowerCase(ScreenLines[10 + code]).rfind(listed, 0), 0u) << ScreenLines[10 + code];
    }
}
