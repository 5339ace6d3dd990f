/*
 * Checks the contrast formula first and then the choice of text colours that rests on it. Fixed
 * rows show which desktop colours readableTextColours keeps on the cream background and what it
 * puts in place of the others. A sweep over many colour pairs then checks the limits that hold
 * whatever the desktop gives.
 */
#include "ui/ReadableText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Failures name the colours.
void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name().toStdString();
}

namespace pomelk {
namespace {

const QColor kCream(255, 251, 240);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kQtGreyed(190, 190, 190);

struct ContrastCase {
    const char* what;
    QColor a;
    QColor b;
    double ratio;
};

// The lighter colour goes on top whichever comes first, so swapping the two changes nothing: black
// and white give (1 + 0.05) / (0 + 0.05) = 21 both ways.
TEST(ContrastRatio, FollowsTheWcagFormula) {
    const std::vector<ContrastCase> cases = {
        {"black on white", kBlack, kWhite, 21.0},
        {"white on black", kWhite, kBlack, 21.0},
        {"a colour on itself", kCream, kCream, 1.0},
        {"white on the cream", kWhite, kCream, 1.034},
        {"Qt's greyed text on the cream", kQtGreyed, kCream, 1.797},
        {"black on the cream", kBlack, kCream, 20.31},
        {"mid grey on white", QColor(118, 118, 118), kWhite, 4.54},
        {"pure green on black", QColor(0, 255, 0), kBlack, 15.30},
    };
    for (const ContrastCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected ratios are rounded, so they are compared within 0.005.
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005);
    }
}

struct ChoiceCase {
    const char* what;
    TextColours desktop;
    TextColours chosen;
};

TEST(ReadableTextColours, KeepsTheDesktopsWhereTheyReadOnTheCream) {
    // The set that takes over when the active text is too faint. It replaces all three colours:
    // grey 128 is kept beside navy text but goes when the text is white. If only the inactive or
    // the greyed colour fails, the others stay.
    const TextColours dark{kBlack, kBlack, kQtGreyed};
    const std::vector<ChoiceCase> cases = {
        {"Qt's light palette", {kBlack, kBlack, kQtGreyed}, {kBlack, kBlack, kQtGreyed}},
        {"Windows' light colours",
         {kBlack, kBlack, QColor(109, 109, 109)},
         {kBlack, kBlack, QColor(109, 109, 109)}},
        {"navy text greyed mid grey",
         {QColor(0, 0, 128), QColor(0, 0, 128), QColor(128, 128, 128)},
         {QColor(0, 0, 128), QColor(0, 0, 128), QColor(128, 128, 128)}},
        {"dark grey text, just readable",
         {QColor(116, 116, 116), QColor(116, 116, 116), QColor(175, 175, 175)},
         {QColor(116, 116, 116), QColor(116, 116, 116), QColor(175, 175, 175)}},
        {"a dark theme's white text", {kWhite, kWhite, QColor(128, 128, 128)}, dark},
        {"Breeze Dark",
         {QColor(0xfc, 0xfc, 0xfc), QColor(0xfc, 0xfc, 0xfc), QColor(0x6e, 0x71, 0x75)},
         dark},
        {"high contrast, black", {kWhite, kWhite, QColor(63, 242, 0)}, dark},
        {"high contrast, yellow text",
         {QColor(255, 255, 0), QColor(255, 255, 0), QColor(128, 128, 128)},
         dark},
        {"mid grey text, too faint", {QColor(140, 140, 140), kBlack, kQtGreyed}, dark},
        {"greyed too faint on the cream",
         {kBlack, kBlack, QColor(225, 225, 225)},
         {kBlack, kBlack, kQtGreyed}},
        {"greyed no lighter than the text",
         {kBlack, kBlack, QColor(40, 40, 40)},
         {kBlack, kBlack, kQtGreyed}},
        {"inactive text that vanishes",
         {kBlack, QColor(240, 240, 240), kQtGreyed},
         {kBlack, kBlack, kQtGreyed}},
    };
    for (const ChoiceCase& c : cases) {
        // Puts the row's description into a failure, since the loop runs every case in one test.
        SCOPED_TRACE(c.what);
        const TextColours chosen = readableTextColours(c.desktop, kCream);
        EXPECT_EQ(chosen.active, c.chosen.active);
        EXPECT_EQ(chosen.inactive, c.chosen.inactive);
        EXPECT_EQ(chosen.disabled, c.chosen.disabled);
    }
}

// Whatever the desktop gives, enabled text reads on the cream and greyed text is at least as
// readable as Qt's own and still apart from the enabled.
TEST(ReadableTextColours, AlwaysReadsOnTheCream) {
    // Steps of 15 give 18 values each, 324 pairs. The text runs from blue to yellow and the greyed
    // colour from green to magenta, so strong hues are tried as well as greys.
    for (int text = 0; text <= 255; text += 15) {
        for (int greyed = 0; greyed <= 255; greyed += 15) {
            const QColor t(text, text, 255 - text);
            const QColor g(greyed, 255 - greyed, greyed);
            const TextColours chosen = readableTextColours({t, t, g}, kCream);
            SCOPED_TRACE(t.name().toStdString() + " " + g.name().toStdString());
            EXPECT_GE(contrastRatio(chosen.active, kCream), 4.5);
            EXPECT_GE(contrastRatio(chosen.inactive, kCream), 4.5);
            // Just under the 1.797 that Qt's own greyed text reaches on the cream.
            EXPECT_GE(contrastRatio(chosen.disabled, kCream), 1.79);
            // Reading on the cream is not enough for greyed text, as it could then look the same
            // as enabled text.
            EXPECT_GE(contrastRatio(chosen.disabled, chosen.active), 2.0);
        }
    }
}

} // namespace
} // namespace pomelk
