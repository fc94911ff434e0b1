// fuzz_number_text.cpp: number text both ways.
//
// Input: the first byte chooses.
//   even: the rest is a field text (at most 80 characters) read by
//         FieldNumber from a numeric field. An oracle of its own, a table
//         driven automaton of the decimal grammar (optional sign, digits with
//         an optional point and at least one digit, optional exponent E or e
//         with an optional sign and at least one digit), says whether the
//         text without blanks is decimal. FieldNumber must accept it (no
//         message, no alarm, the value strtod gives) exactly then; the one
//         exception is a decimal too large for a double, refused with the
//         message. A refused text reads 0.
//   odd:  the rest is a value (8 bytes), a width and a number of decimals
//         (2 bytes each) through RealToText: at most 80 characters, blanks
//         only on the left, at least the width (up to 80), and for finite
//         values the text reads back to the value within half a unit of the
//         last decimal written.
//
// Depends on the interaction toolkit, the controls and the headless device.
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "toolkit/interaction/input_screen.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/plotting/number_text.h"

// ---------------------------------------------------------------------------
// The decimal oracle
// ---------------------------------------------------------------------------
enum State { Start, Sign, IntDigits, PointNoDigits, Fraction, ExpMark, ExpSign, ExpDigits, Dead, StateCount };
enum Class { ClassSign, ClassDigit, ClassPoint, ClassExp, ClassOther, ClassCount };

static Class Classify(char c)
{
    if (c == '+' || c == '-') return ClassSign;
    if (c >= '0' && c <= '9') return ClassDigit;
    if (c == '.') return ClassPoint;
    if (c == 'e' || c == 'E') return ClassExp;
    return ClassOther;
}

// Rows: states; columns: sign, digit, point, exponent mark, other.
static const State Next[StateCount][ClassCount] = {
    /* Start         */ {Sign, IntDigits, PointNoDigits, Dead, Dead},
    /* Sign          */ {Dead, IntDigits, PointNoDigits, Dead, Dead},
    /* IntDigits     */ {Dead, IntDigits, Fraction, ExpMark, Dead},
    /* PointNoDigits */ {Dead, Fraction, Dead, Dead, Dead},
    /* Fraction      */ {Dead, Fraction, Dead, ExpMark, Dead},
    /* ExpMark       */ {ExpSign, ExpDigits, Dead, Dead, Dead},
    /* ExpSign       */ {Dead, ExpDigits, Dead, Dead, Dead},
    /* ExpDigits     */ {Dead, ExpDigits, Dead, Dead, Dead},
    /* Dead          */ {Dead, Dead, Dead, Dead, Dead},
};

static bool IsDecimal(const std::string& text)
{
    State s = Start;
    for (char c : text) s = Next[s][Classify(c)];
    return s == IntDigits || s == Fraction || s == ExpDigits;
}

// ---------------------------------------------------------------------------
// The two checks
// ---------------------------------------------------------------------------
static int MessagesShown;
static void CountMessage(const std::string&)
{
    ++MessagesShown;
}

static void CheckFieldNumber(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, ScreenLineLength));
    InputScreen screen{};
    screen.fields[0] = ScreenField{1, 0, 0, " "};
    screen.fields[1] = ScreenField{1, 1, NumberField, text};

    std::string joined;
    for (char c : text)
        if (c != ' ') joined += c;
    MessagesShown = 0;
    MessageObserver = CountMessage;
    const double value = FieldNumber(screen, 1);
    MessageObserver = nullptr;

    const bool accepted = MessagesShown == 0;
    if (!IsDecimal(joined)) {
        FUZZ_CHECK(!accepted, "a text that is not decimal is refused");
        FUZZ_CHECK(value == 0, "a refused text reads 0");
        return;
    }
    const double expected = std::strtod(joined.c_str(), nullptr);
    if (std::isinf(expected)) {
        FUZZ_CHECK(!accepted && value == 0, "a decimal beyond the doubles is refused and reads 0");
        return;
    }
    FUZZ_CHECK(accepted, "a decimal text is accepted");
    FUZZ_CHECK(std::memcmp(&value, &expected, sizeof value) == 0, "the value is the decimal's");
}

static void CheckRealToText(const uint8_t* data, size_t size)
{
    uint8_t bytes[12] = {};
    std::memcpy(bytes, data, std::min<size_t>(size, sizeof bytes));
    double value;
    int16_t width, decimals;
    std::memcpy(&value, bytes, 8);
    std::memcpy(&width, bytes + 8, 2);
    std::memcpy(&decimals, bytes + 10, 2);

    const std::string text = RealToText(value, width, decimals);
    FUZZ_CHECK(text.size() <= 80, "at most 80 characters");
    FUZZ_CHECK(text.size() >= static_cast<size_t>(std::clamp<int>(width, 0, 80)), "padded to the width");
    const size_t first = text.find_first_not_of(' ');
    FUZZ_CHECK(first != std::string::npos, "not blanks only");
    const std::string number = text.substr(first);
    FUZZ_CHECK(number.find(' ') == std::string::npos, "blanks only on the left");
    if (!std::isfinite(value)) return;

    // Only a text shorter than 80 is surely not cut.
    if (text.size() >= 80) return;
    const int shownDecimals = std::clamp<int>(decimals, 0, 80);
    const size_t point = number.find('.');
    FUZZ_CHECK((point == std::string::npos) == (shownDecimals == 0), "a point exactly when decimals");
    // Read back only where a double can tell half a unit of the last
    // decimal from the value.
    if (shownDecimals > 15 || std::fabs(value) >= 1e15) return;
    FUZZ_CHECK(point == std::string::npos || number.size() - point - 1 == static_cast<size_t>(shownDecimals),
               "exactly that many decimals");
    const double readBack = std::strtod(number.c_str(), nullptr);
    const double halfUnit = 0.5 * std::pow(10.0, -shownDecimals);
    FUZZ_CHECK(std::fabs(readBack - value) <= halfUnit * (1 + 1e-9) + std::fabs(value) * 1e-15,
               "reads back within half a unit of the last decimal");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartFuzzDevice();
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        CheckFieldNumber(data + 1, size - 1);
    else
        CheckRealToText(data + 1, size - 1);
    return 0;
}
