// Random edit scripts on laid-out documents: after every step, once the
// deferred re-layouts have run and pagination has reached the end, the
// layout and the pages equal a fresh layout of the same document; every
// history index always shows the same document; undo to the start gives the
// original document and redo to the end the edited one, compared by their
// paragraphs and as written RTF. SOLVANTA_PROPERTY_SEED and
// SOLVANTA_PROPERTY_SCRIPTS run other seeds and more scripts.
#include <gtest/gtest.h>

#include <random>

#include "editing_property/layout_script.h"
#include "editing_property/property_env.h"

namespace {

constexpr int kStepsPerScript = 30;

// Runs `scripts` scripts from `seed` on; the first failure is reported with
// its shortest failing script.
void RunScripts(unsigned seed, unsigned scripts, bool charFormats, int fixture) {
    for (unsigned n = 0; n < scripts; ++n) {
        const unsigned scriptSeed = seed + n;
        std::mt19937 random(scriptSeed);
        const TScript script = RandomScript(random, kStepsPerScript, charFormats);
        TScriptSetup setup = SetupForSeed(scriptSeed);
        if (fixture >= 0) setup.Fixture = fixture;
        const std::string failure = RunScript(setup, script);
        if (failure.empty()) continue;
        const TScript shortest = ShrinkScript(setup, script);
        ADD_FAILURE() << "seed " << scriptSeed << " (" << DescribeSetup(setup) << "): " << failure
                      << "\nshortest failing script, " << shortest.size() << " steps: " << RunScript(setup, shortest)
                      << "\n"
                      << DescribeScript(shortest) << "run it alone with SOLVANTA_PROPERTY_SEED=" << scriptSeed
                      << " SOLVANTA_PROPERTY_SCRIPTS=1";
        return;
    }
}

// Plain text, paragraph breaks, line and page breaks, pictures, paragraph
// formats, moves, sorts, undo and redo on prose without formatting tags.
TEST(LayoutScripts, PlainTextEditsMatchTheirReferences) {
    RunScripts(EnvOr("SOLVANTA_PROPERTY_SEED", 20240612), EnvOr("SOLVANTA_PROPERTY_SCRIPTS", 24), false, 0);
}

// Everything, character formats included, on both fixtures.
TEST(LayoutScripts, IncrementalLayoutUndoAndRedoMatchTheirReferences) {
    RunScripts(EnvOr("SOLVANTA_PROPERTY_SEED", 20240612), EnvOr("SOLVANTA_PROPERTY_SCRIPTS", 24), true, -1);
}

}  // namespace
