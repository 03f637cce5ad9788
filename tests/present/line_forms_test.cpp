// The checks that the fuzz targets and the bad-input table rely on: they
// accept every form the formatter can write and reject near misses.

#include "present/display.h"
#include "present/format.h"
#include "present/texts.h"
#include "verification/models/line_forms.h"

#include <gtest/gtest.h>

#include <string>

using namespace calc;

namespace {

struct FormCase {
    int mode;
    std::string text;
    bool valid;
};

ResultLines valueLines(std::string dec, std::string hex, std::string oct, std::string bin,
                       std::string exp) {
    ResultLines lines;
    lines.text = {dec, hex, oct, bin, exp};
    return lines;
}

ResultLines messageLines(const char* message, int error) {
    ResultLines lines;
    lines.text.fill(message);
    lines.error = error;
    return lines;
}

} // namespace

TEST(LineForms, AcceptsTheFormsAndRejectsNearMisses) {
    const std::string ones32(32, '1');
    const FormCase cases[] = {
        {ModeDec, "0", true},
        {ModeDec, "-0", true},
        {ModeDec, "2.399999999999", true},
        {ModeDec, "1152921504606847000", true},
        {ModeDec, "-0.000000000001", true},
        {ModeDec, "", false},
        {ModeDec, "-", false},
        {ModeDec, "01", false},
        {ModeDec, "1.", false},
        {ModeDec, "1.50", false},
        {ModeDec, "0.1234567890123", false},
        {ModeDec, "1.2.3", false},
        {ModeDec, "1152921504606846976", false},
        {ModeDec, "12345678901234567.5", false},
        {ModeDec, "1e5", false},
        {ModeHex, "FFFFFFFF", true},
        {ModeHex, "0", true},
        {ModeHex, overflowText, true},
        {ModeHex, "1FFFFFFFF", false},
        {ModeHex, "ff", false},
        {ModeHex, "0F", false},
        {ModeOct, "37777777777", true},
        {ModeOct, "40000000000", false},
        {ModeOct, "8", false},
        {ModeBin, ones32, true},
        {ModeBin, "1" + ones32, false},
        {ModeBin, "2", false},
        {ModeInteger, "-2147483648", true},
        {ModeInteger, "2147483648", false},
        {ModeInteger, "-0", false},
        {ModeExp, "0.00000000000000000E+000", true},
        {ModeExp, "-1.00000000000000000E+000", true},
        {ModeExp, "4.94065645841246540E-324", true},
        {ModeExp, "1.79769313486231570E+308", true},
        {ModeExp, "-0.00000000000000000E+000", false},
        {ModeExp, "1.00000000000000001E+000", false},
        {ModeExp, "1.00000000000000000E+00", false},
        {ModeExp, "1.00000000000000000E-000", false},
        {ModeExp, "1.00000000000000000E+309", false},
        {ModeExp, "10.0000000000000000E+000", false},
        {ModeExp, " 1.00000000000000000E+000", false},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(forms::formProblem(c.mode, c.text).empty(), c.valid)
            << "mode " << c.mode << " '" << c.text << "'";
}

// Five forms of one value pass; lines that disagree with each other do not.
TEST(LineForms, LinesMustShowOneValue) {
    const std::string ones32(32, '1');
    const struct {
        ResultLines lines;
        bool valid;
    } cases[] = {
        {valueLines("-1", "FFFFFFFF", "37777777777", ones32, "-1.00000000000000000E+000"), true},
        {valueLines("2.41", "3", "3", "11", "2.41000000000000010E+000"), true},
        {valueLines("2.4", "2", "2", "10", "2.40000000000000000E+000"), true},
        {valueLines("2.4", "3", "3", "11", "2.40000000000000000E+000"), true},
        {valueLines("2.41", "2", "2", "10", "2.41000000000000010E+000"), false},
        {valueLines("2.3", "3", "3", "11", "2.30000000000000000E+000"), false},
        {valueLines("-2.5", "FFFFFFFD", "37777777775", ones32.substr(1) + "0",
                    "-2.50000000000000000E+000"),
         false},
        {valueLines("5", "5", "6", "101", "5.00000000000000000E+000"), false},
        {valueLines("5", "5", "5", "101", "6.00000000000000000E+000"), false},
        {valueLines("5", "5", "5", "101", "-5.00000000000000000E+000"), false},
        {valueLines("5", overflowText, "5", "101", "5.00000000000000000E+000"), false},
        {valueLines("5", overflowText, overflowText, overflowText, "5.00000000000000000E+000"),
         false},
        {valueLines("2147483648", overflowText, overflowText, overflowText,
                    "2.14748364800000000E+009"),
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::linesProblem(c.lines, "1").empty(), c.valid) << c.lines.text[0];
}

TEST(LineForms, MessagesMustMatchTheCodeAndTheTriggerNames) {
    EXPECT_EQ(forms::linesProblem(messageLines(errorMessages[1], 2), "1/0"), "");
    EXPECT_NE(forms::linesProblem(messageLines(errorMessages[1], 3), "1/0"), "");
    EXPECT_NE(forms::linesProblem(messageLines(errorMessages[0], 6), "1/0"), "");
    EXPECT_EQ(forms::linesProblem(messageLines(hiddenMessage(), 1), triggerNames[0]), "");
    EXPECT_NE(forms::linesProblem(messageLines(errorMessages[0], 1), triggerNames[1]), "");
    EXPECT_NE(forms::linesProblem(messageLines(hiddenMessage(), 1), "abc"), "");
    ResultLines mixed = messageLines(errorMessages[0], 1);
    mixed.text[4] = errorMessages[1];
    EXPECT_NE(forms::linesProblem(mixed, "abc"), "");
}
