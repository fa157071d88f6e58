/*
 * Keeps one program-wide set of drawing options, built with its defaults on first use.
 */
#include "layout/draw_options.h"

namespace {

TDrawOptions& Options() {
    static TDrawOptions options;
    return options;
}

}  // namespace

const TDrawOptions& DrawOptions() { return Options(); }

void SetDrawOptions(const TDrawOptions& options) { Options() = options; }
