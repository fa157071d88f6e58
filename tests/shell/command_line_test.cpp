/*
 * Feeds argument lists to the command line parser and checks the files, launch mode and switches
 * it finds. Tables hold the arguments beside the results, and each failure prints the arguments
 * concerned. Reading a switch's value and looking up a single switch are tested separately.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct CommandLineCase {
    std::vector<std::string> Arguments;
    std::vector<std::string> Files;
    TLaunchMode Mode;
    // Holds the indexes of the switches that must be found; the loop below expects the rest to be
    // absent.
    std::set<int> Switches;
};

// The mode depends on the files as well: "-print" alone sets switch 0 but leaves lmNone. An
// unknown switch is dropped, not taken as a file. The argument after "-assoc" is its value, so
// with x.rtf and y.rtf just y.rtf is opened.
const CommandLineCase kCases[] = {
    {{}, {}, lmNone, {}},
    {{"letter.rtf"}, {"letter.rtf"}, lmOpen, {}},
    {{"/home/u/letter.rtf"}, {"/home/u/letter.rtf"}, lmOpen, {}},
    {{"-p", "a.rtf", "b.rtf"}, {"a.rtf", "b.rtf"}, lmPrint, {0}},
    {{"a.rtf", "-PRINT"}, {"a.rtf"}, lmPrint, {0}},
    {{"-print"}, {}, lmNone, {0}},
    {{"--p", "a.rtf"}, {"a.rtf"}, lmOpen, {}},
    {{"-xyz", "a.rtf"}, {"a.rtf"}, lmOpen, {}},
    {{"-st", "-M", "-Restored", "-nsp", "-n"}, {}, lmNone, {1, 2, 3, 4, 5}},
    {{"-dls", "-lsi", "-lsr", "-dss", "-ssi", "-ssr"}, {}, lmNone, {6, 7, 8, 9, 10, 11}},
    {{"-assoc"}, {}, lmNone, {12}},
    {{"-assoc", "x.rtf", "y.rtf"}, {"y.rtf"}, lmOpen, {12}},
    {{"-Associate", ".txt_doc"}, {}, lmNone, {12}},
    // A lone "--" ends the switches: what follows is a file whatever it looks like.
    {{"--", "-p", "--"}, {"-p", "--"}, lmOpen, {}},
    {{"-p", "--", "-file.rtf"}, {"-file.rtf"}, lmPrint, {0}},
    // "--" taken as a switch's value does not end the switches.
    {{"-assoc", "--", "-p", "x.rtf"}, {"x.rtf"}, lmPrint, {0, 12}},
    {{"-"}, {}, lmNone, {}},
};

TEST(CommandLine, ReadsFilesModeAndSwitches) {
    for (const CommandLineCase& c : kCases) {
        TCommandLine line(c.Arguments);
        std::string label = ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(line.CommandLineFiles(), c.Files) << label;
        EXPECT_EQ(line.LaunchMode(), c.Mode) << label;
        // Goes through all the indexes, so a switch reported by mistake fails as well as a missing
        // one.
        for (int index = 0; index < kSwitchCount; ++index)
            EXPECT_EQ(line.FindSwitch(index), c.Switches.count(index) == 1) << label << " switch " << index;
    }
}

struct SwitchArgumentCase {
    std::vector<std::string> Arguments;
    std::string Value;
};

// The fallback is returned when the switch is absent, has nothing after it, or stands after "--",
// where it counts as a file. Of two switches with the same name the first gives the value.
const SwitchArgumentCase kSwitchArguments[] = {
    {{"-assoc", ".txt_doc"}, ".txt_doc"},
    {{"-assoc"}, "default"},
    {{"x.rtf"}, "default"},
    {{"-ASSOC", "rtf", "-associate", "doc"}, "rtf"},
    // The short name is looked for first, wherever the long one stands.
    {{"-associate", "doc", "-assoc", "rtf"}, "rtf"},
    {{"--", "-assoc", "rtf"}, "default"},
};

TEST(CommandLine, GetSwitchArgumentTakesTheFollowingArgument) {
    for (const SwitchArgumentCase& c : kSwitchArguments)
        EXPECT_EQ(TCommandLine(c.Arguments).GetSwitchArgument(kSwitchAssociate, "default"), c.Value)
            << ::testing::PrintToString(c.Arguments);
}

// The lookup expects the dash as part of the name: no dash, two dashes or a slash find nothing.
TEST(CommandLine, LookUpSwitch) {
    EXPECT_EQ(LookUpSwitch("-p"), 0);
    EXPECT_EQ(LookUpSwitch("-systemtray"), 1);
    EXPECT_EQ(LookUpSwitch("-assoc"), 12);
    EXPECT_EQ(LookUpSwitch("/p"), kSwitchNotFound);
    EXPECT_EQ(LookUpSwitch("--p"), kSwitchNotFound);
    EXPECT_EQ(LookUpSwitch("p"), kSwitchNotFound);
    EXPECT_EQ(LookUpSwitch(""), kSwitchNotFound);
}

}  // namespace
