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

// Disabled until the undo steps survive layout normalising the content they
// wrote: the steps keep byte offsets into it, and a tag an edit made
// redundant, dropped when the paragraph is laid out, moves those bytes (the
// next undo corrupts the paragraph). Run it with --gtest_also_run_disabled_tests.
TEST(LayoutScripts, DISABLED_IncrementalLayoutUndoAndRedoMatchTheirReferences) {
    const unsigned seed = EnvOr("SOLVANTA_PROPERTY_SEED", 20240612);
    const unsigned scripts = EnvOr("SOLVANTA_PROPERTY_SCRIPTS", 24);
    for (unsigned n = 0; n < scripts; ++n) {
        const unsigned scriptSeed = seed + n;
        std::mt19937 random(scriptSeed);
        const TScript script = RandomScript(random, kStepsPerScript);
        const TScriptSetup setup = SetupForSeed(scriptSeed);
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

}  // namespace
