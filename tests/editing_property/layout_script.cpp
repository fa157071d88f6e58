/*
 * Draws random edit scripts, prints them and cuts a failing one down to fewer steps. A script
 * depends only on the generator's state, the length and the flag, and a setup only on the seed, so
 * a failure can be repeated from these. ShrinkScript judges each shorter candidate by running it
 * from the start through RunScript.
 */
#include "editing_property/layout_script.h"

#include <sstream>

namespace {

// How often each action comes up: typing most, the rest now and then.
constexpr std::array<int, saActionCount> kWeights = {24, 8, 8, 6, 6, 4, 9, 8, 6, 4, 5, 8, 5, 5, 5};

// The names follow the order of TScriptAction, so a new action needs its name at the same place;
// saActionCount has none and must not be passed.
const char* ActionName(TScriptAction action) {
    static const char* const kNames[] = {"type", "delete char", "delete range", "enter", "insert text",
                                         "insert break", "format text", "format paragraphs", "move", "sort",
                                         "insert picture", "undo", "redo", "delete block", "format block"};
    return kNames[action];
}

}  // namespace

TScript RandomScript(std::mt19937& random, int length, bool charFormats) {
    std::array<int, saActionCount> weights = kWeights;
    // An action of weight 0 is never drawn, and the others keep their proportions to each other.
    if (!charFormats) weights[saInsertText] = weights[saFormatText] = weights[saFormatBlock] = 0;
    std::discrete_distribution<int> action(weights.begin(), weights.end());
    TScript script;
    for (int i = 0; i < length; ++i) {
        TScriptStep step;
        step.Action = static_cast<TScriptAction>(action(random));
        for (std::uint32_t& r : step.R) r = static_cast<std::uint32_t>(random());
        script.push_back(step);
    }
    return script;
}

TScriptSetup SetupForSeed(unsigned seed) {
    TScriptSetup setup;
    // Six seeds in a row cover both fixtures windowed and hidden: seeds 2 and 5 are the hidden
    // ones, on fixtures 0 and 1.
    setup.Fixture = static_cast<int>(seed % kFixtureCount);
    // Mostly windowed, where typing takes the fast path; a hidden document
    // now and then, paginated one page past the change.
    setup.Windowed = seed % 3 != 2;
    return setup;
}

std::string DescribeScript(const TScript& script) {
    std::ostringstream out;
    for (const TScriptStep& step : script) {
        out << "  " << ActionName(step.Action) << " {";
        for (std::size_t i = 0; i < step.R.size(); ++i) out << (i ? ", " : "") << step.R[i];
        out << "}\n";
    }
    return out.str();
}

std::string DescribeSetup(const TScriptSetup& setup) {
    return "fixture " + std::to_string(setup.Fixture) + (setup.Windowed ? ", windowed" : ", hidden");
}

// Tries to cut pieces of half the script, then ever smaller ones down to single steps: 10 steps
// give pieces of 5, 2 and 1. A candidate counts when it fails in any way, so the final message may
// differ from the first. A script that passes comes back whole.
TScript ShrinkScript(const TScriptSetup& setup, TScript script) {
    constexpr int kMaxRuns = 400;
    int runs = 0;
    for (std::size_t chunk = std::max<std::size_t>(1, script.size() / 2); chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= script.size() && runs < kMaxRuns;) {
            TScript shorter = script;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at),
                          shorter.begin() + static_cast<std::ptrdiff_t>(at + chunk));
            // Counted over all piece sizes; at the limit the shortest failing script so far is
            // returned.
            ++runs;
            // After a cut `at` stays, because the steps behind the piece have moved up to it.
            if (!RunScript(setup, shorter).empty()) script = std::move(shorter);
            else at += chunk;
        }
        if (chunk == 1) break;
    }
    return script;
}
