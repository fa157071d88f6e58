#pragma once
// The calculator's settings, as the options give them.
#include "tools/result_format.h"

enum TResultHandling : int {
    rhClipboard = 0,
    rhInsertAfter = 1,  // "=" and the result after the expression
    rhReplace = 2,      // the result over the expression
};

struct TCalculatorSettings {
    TResultFormat Format;
    int ResHandling = rhReplace;
    bool Autodetect = true;
    bool Beep = false;
};
