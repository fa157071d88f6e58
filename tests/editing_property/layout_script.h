#pragma once
// Edit scripts run on a laid-out document through the undo history and the
// change applier over the real layout. A step keeps raw random numbers and
// maps them onto the document as it finds it, so that any part of a script
// is a script of its own, which is what shrinking a failure needs.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

enum TScriptAction : int {
    saType,          // one to four characters typed one at a time
    saDeleteChar,
    saDeleteRange,   // possibly across paragraphs
    saEnter,
    saInsertText,    // a word with a format change
    saInsertBreak,   // a line or a page break
    saFormatText,
    saFormatParagraphs,
    saMove,
    saSort,
    saInsertPicture,
    saUndo,
    saRedo,
    saDeleteBlock,   // a rectangular block through the dispatcher
    saFormatBlock,
    saActionCount,
};

struct TScriptStep {
    TScriptAction Action = saType;
    std::array<std::uint32_t, 6> R{};
};
using TScript = std::vector<TScriptStep>;

// How a script is run: on which fixture, and with a window (typing takes the
// one-line fast path and the deferred re-layout) or hidden with pagination
// stopping after `HiddenPageLimit` pages.
struct TScriptSetup {
    int Fixture = 0;
    bool Windowed = true;
    std::int32_t HiddenPageLimit = 1;
};
inline constexpr int kFixtureCount = 2;

// With `charFormats` off the script neither formats text or blocks nor
// inserts formatting tags (on fixture 0 nothing then adds a tag to the content).
TScript RandomScript(std::mt19937& random, int length, bool charFormats = true);
TScriptSetup SetupForSeed(unsigned seed);
std::string DescribeScript(const TScript& script);
std::string DescribeSetup(const TScriptSetup& setup);

// Runs the script, checking after every step; the first check that failed,
// or an empty text when all held.
std::string RunScript(const TScriptSetup& setup, const TScript& script);
// Drops steps as long as the script still fails.
TScript ShrinkScript(const TScriptSetup& setup, TScript script);
