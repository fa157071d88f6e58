/*
 * Builds the document in memory as one string: a fixed header, then one entry per requested
 * paragraph, then the closing brace. The choices come from one generator with a fixed seed, so the
 * same count gives the same bytes, and adding or reordering a draw changes the text after it.
 */
#pragma once
// A large, deterministic RTF document of the kind people write: font, colour
// and style tables, then paragraphs of words with scattered formatting groups
// and escapes.
#include <cstdint>
#include <random>
#include <string>

inline std::string MakeBigRtf(int paragraphs) {
    static const char* const kWords[] = {
        "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "word", "processor", "document",
        "page", "line", "layout", "format", "paragraph", "style", "font", "kerning", "measure", "caret",
        "selection", "undo", "redo", "history", "table", "number", "letter", "roman", "italic", "bold",
        "underline", "window", "frame", "ruler", "margin", "indent", "spacing"};
    static const char* const kAlign[] = {"\\ql", "\\qj", "\\qj", "\\qc", "\\ql"};
    std::mt19937 random(42);
    // A plain remainder repeats with any standard library, while the results of
    // std::uniform_int_distribution may differ between them. n must be above 0.
    auto uniform = [&random](int n) { return int(random() % std::uint32_t(n)); };
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fmodern\\fcharset0 Courier New;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;\\red0\\green0\\blue180;}"
        "{\\stylesheet{\\s0\\f0\\fs24 Normal;}{\\s1\\sb240\\sa60\\keepn\\b\\f1\\fs32 Heading 1;}}\n"
        "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\n";
    for (int i = 0; i < paragraphs; ++i) {
        // Headings count as paragraphs and draw no random numbers: 20000 paragraphs hold 500
        // headings, at 0, 40, 80 and so on.
        if (i % 40 == 0) {
            rtf += "\\pard\\s1\\sb240\\sa60\\keepn\\b\\f1\\fs32 Chapter " + std::to_string(i / 40 + 1) + "\\par\n";
            continue;
        }
        // Formatting outlasts \par, so \plain is needed to end a heading's bold.
        rtf += "\\pard\\plain\\s0";
        rtf += kAlign[uniform(5)];
        rtf += "\\fi360\\sa120\\f0\\fs24 ";
        const int words = 20 + uniform(101);
        for (int j = 0; j < words; ++j) {
            const std::string w = kWords[uniform(38)];
            // Out of 1000: 40 bold, 40 italic, 20 coloured, 10 in another font, 5 the escaped
            // word, the rest plain; 85 gives colour.
            const int r = uniform(1000);
            if (j > 0) rtf += ' ';
            if (r < 40) rtf += "{\\b " + w + "}";
            else if (r < 80) rtf += "{\\i " + w + "}";
            else if (r < 100) rtf += "{\\cf2 " + w + "}";
            else if (r < 110) rtf += "{\\f2\\fs20 " + w + "}";
            else if (r < 115) rtf += "caf\\'e9";
            else rtf += w;
        }
        rtf += ".\\par\n";
    }
    rtf += "}\n";
    return rtf;
}
