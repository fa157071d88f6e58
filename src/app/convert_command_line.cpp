/*
 * Turns the converter's arguments into a TConvertRequest in one pass, then checks the options
 * against each other. Arguments that are not options collect as input files; an option with a
 * value takes the next argument and goes through ApplyOption, which checks ranges and names. The
 * first error stops the parsing, fills the reason and drops the half-filled request, so helpers
 * may write into it before they have checked a value. No file is touched here.
 */
#include "app/convert_command_line.h"

#include <algorithm>
#include <array>

// Printed for --help and after a usage error. The ranges are typed out by hand, so a change to the
// limits in ApplyOption must be made here too.
const char* const kConvertUsage =
    "usage: solvanta-convert [--to rtf|txt|pdf|png] [-o FILE | --outdir DIR] [--info | --layout]\n"
    "                        [--coding NAME] [--backup] [--zoom N] [--pages LIST] [--image-dpi N]\n"
    "                        FILE...\n"
    "\n"
    "Opens each FILE (RTF, Word, Windows Write, DOCX, ODT, or text in any coding, which is\n"
    "detected) and writes it in the target format. A picture file (png, jpg, gif, bmp, pcx,\n"
    "tga, ico, cur, ani, wmf, emf) becomes a document holding the picture. Files of formats\n"
    "that cannot be read (PDF, PostScript, other ZIP archives, WordPerfect, programs, binary\n"
    "data) fail, naming the format.\n"
    "  --to FORMAT   target format: rtf (default), txt, pdf or png\n"
    "  -o FILE       output file; only with a single input; - writes to standard output\n"
    "                (PNG: a single page)\n"
    "  --outdir DIR  folder for the outputs, made when missing, named after each input\n"
    "                with the new extension\n"
    "  --info        print what was read from each input instead of converting it\n"
    "  --layout      print each input's pages and lines as laid out, as JSON\n"
    "  --coding NAME text: the coding to write, by name: utf-8 (default), utf-16,\n"
    "                ansi (or \"ANSI text\": the ANSI code page of the locale), KOI8-R, ...\n"
    "  --backup      keep an output file that is replaced as its backup (.bak)\n"
    "  --pages LIST  PDF and PNG: only these pages, e.g. 1-3,7 (default all)\n"
    "  --zoom N      PNG: percent of the layout resolution, 10 to 500 (default 100)\n"
    "  --image-dpi N PDF: pictures finer than 1.5 x N dots an inch at their placed size\n"
    "                are written at N, the others as they are; 0 keeps every picture\n"
    "                as it is (0 to 10000, default 300)\n"
    "  --compact-tables, --no-compact-tables\n"
    "                RTF: write only the fonts and colours in use (default on)\n"
    "  --supercompact, --no-supercompact\n"
    "                RTF: raw bytes, no line breaks, PNG and JPEG pictures (default off)\n"
    "  --save-caret, --no-save-caret\n"
    "                RTF: keep the caret position in the file (default off)\n"
    "  --help        show this text\n"
    "  --version     show the version\n"
    "  --            ends the options; every argument after it is a file\n"
    "\n"
    "Exit status: 0 when every input converted, 1 when some failed (one line on\n"
    "standard error for each, naming the file and the reason), 2 for bad usage.\n";

namespace {
// The entries are compared with a std::string in ApplyOption, so the match is by text, not by
// pointer, and it is case-sensitive.
constexpr std::array kTargets = {"rtf", "txt", "pdf", "png"};

// The writer's switches, each with its "--no-" form.
bool ApplyWriterSwitch(TConvertRequest& request, const std::string& arg) {
    // "--no-compact-tables" loses five characters and sets the option to false; "--compact-tables"
    // loses two and sets it to true. A name not in the list leaves the request alone and returns
    // false, so the caller goes on to its next test.
    const bool off = arg.rfind("--no-", 0) == 0;
    const std::string name = off ? arg.substr(5) : arg.substr(2);
    bool* option = name == "compact-tables" ? &request.CompactTables
                   : name == "supercompact" ? &request.Supercompact
                   : name == "save-caret"   ? &request.SaveCaret
                                            : nullptr;
    if (option) *option = !off;
    return option != nullptr;
}

bool NeedsValue(const std::string& option) {
    // Keep this list in step with ApplyOption: its last branch takes whatever it does not name as
    // --outdir, so an option added only here would set the output folder.
    return option == "--to" || option == "-o" || option == "--outdir" || option == "--zoom" || option == "--pages" ||
           option == "--coding" || option == "--image-dpi";
}

bool ParseNumber(const std::string& text, std::int32_t& value) {
    // Digits only, so signs and spaces are refused. At most six of them keep the result within
    // 999999, which stoi can always hold; leading zeros count towards the six.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return true;
}

// "1-3,7" -> 0, 1, 2, 6.
bool ParsePages(const std::string& list, std::vector<std::int32_t>& pages) {
    std::size_t start = 0;
    // The bound is <= so that an empty item at the end is still seen: in "1," the second item
    // starts at 2, the list's size, is empty, and ParseNumber refuses it. For "1-3,7" the items
    // start at 0 and 4, and the next start, 6, ends the loop.
    while (start <= list.size()) {
        std::size_t comma = std::min(list.find(',', start), list.size());
        std::string item = list.substr(start, comma - start);
        std::size_t dash = item.find('-');
        std::int32_t first = 0, last = 0;
        // Without a dash, substr takes the whole item. "-3" has an empty first number and "3-" an
        // empty last one, so both fail.
        if (!ParseNumber(item.substr(0, dash), first)) return false;
        last = first;
        if (dash != std::string::npos && !ParseNumber(item.substr(dash + 1), last)) return false;
        // Pages count from 1 here. The limit on the span keeps one item from filling memory:
        // "1-100001" is still accepted, "1-100002" is not.
        if (first < 1 || last < first || last - first > 100000) return false;
        // Pages are appended in the order given, duplicates included, and a second --pages adds to
        // the first. ChosenPages later sorts this out.
        for (std::int32_t page = first; page <= last; ++page) pages.push_back(page - 1);
        start = comma + 1;
    }
    return true;
}

bool ApplyOption(TConvertRequest& request, const std::string& option, const std::string& value,
                 std::string& error) {
    if (option == "--to") {
        if (std::find(kTargets.begin(), kTargets.end(), value) == kTargets.end()) {
            error = "unknown target format: " + value;
            return false;
        }
        request.Target = value;
    } else if (option == "-o") {
        request.OutputFile = value;
    } else if (option == "--coding") {
        request.Coding = value;
    } else if (option == "--zoom") {
        // The number lands in the request before its range is checked; a zoom of 5 is stored and
        // then refused together with the whole request.
        if (!ParseNumber(value, request.Zoom) || request.Zoom < 10 || request.Zoom > 500) {
            error = "the zoom must be a number from 10 to 500: " + value;
            return false;
        }
    } else if (option == "--image-dpi") {
        // No lower bound is needed, since ParseNumber cannot give a negative number.
        if (!ParseNumber(value, request.ImageDpi) || request.ImageDpi > 10000) {
            error = "the image resolution must be a number from 0 to 10000: " + value;
            return false;
        }
    } else if (option == "--pages") {
        if (!ParsePages(value, request.Pages)) {
            error = "not a list of pages: " + value;
            return false;
        }
    } else {
        request.OutputDir = value;
    }
    return true;
}

bool CheckRequest(const TConvertRequest& request, std::string& error) {
    // Help and version need no input file, so they pass without the checks below.
    if (request.Action != TConvertRequest::TAction::Convert) return true;
    // The PNG test counts the pages as listed, so "1,1" is refused as two. An empty list, meaning
    // all pages, passes here because the page count is unknown until the document has been read;
    // the converter checks that case then.
    if (request.Files.empty()) error = "no input file";
    else if (!request.OutputFile.empty() && !request.OutputDir.empty()) error = "-o and --outdir exclude each other";
    else if (!request.OutputFile.empty() && request.Files.size() > 1) error = "-o needs exactly one input file";
    else if (request.OutputFile == "-" && request.Target == "png" && request.Pages.size() > 1)
        error = "-o - takes a single PNG page";
    // Success is read from the error text, so it must be empty when parsing starts.
    return error.empty();
}
}  // namespace

std::optional<TConvertRequest> ParseConvertCommandLine(const std::vector<std::string>& args,
                                                       std::string& error) {
    TConvertRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument is taken as a file name; testing for it first also keeps arg[0] within
        // the text.
        if (optionsEnded || arg.empty() || arg[0] != '-') {
            request.Files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            request.Action = TConvertRequest::TAction::Help;
        } else if (arg == "--version") {
            request.Action = TConvertRequest::TAction::Version;
        } else if (arg == "--info") {
            request.Info = true;
        } else if (arg == "--layout") {
            request.Layout = true;
        } else if (arg == "--backup") {
            request.Backup = true;
        } else if (ApplyWriterSwitch(request, arg)) {
        } else if (NeedsValue(arg)) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // The next argument is the value whatever it looks like: "-o -" works, and "-o --info"
            // names a file "--info". Advancing i keeps it from being read again as a file.
            if (!ApplyOption(request, arg, args[++i], error)) return std::nullopt;
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    // Checked only after the loop, so the order of the options does not matter.
    if (!CheckRequest(request, error)) return std::nullopt;
    return request;
}
