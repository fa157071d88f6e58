// solvanta-convert: the engine without a window, one input file after another.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/convert_command_line.h"
#include "app/convert_document.h"
#include "app/convert_layout.h"
#include "app/convert_output.h"
#include "formats/format_registry.h"
#include "formats/rtf_writer.h"
#include "foundation/ansi_case.h"
#include "foundation/errors.h"
#include "foundation/user_interface.h"
#include "foundation/version.h"
#include "model/shared_managers.h"

namespace {
std::string WithExtension(const std::string& path, const std::string& extension) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    return stem + "." + extension;
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// -o names the output ("-": standard output); --outdir puts it in that folder;
// otherwise it goes beside the input.
std::string OutputPath(const TConvertRequest& request, const std::string& input) {
    if (!request.OutputFile.empty()) return request.OutputFile;
    std::string name = WithExtension(BaseName(input), request.Target);
    if (!request.OutputDir.empty()) return request.OutputDir + "/" + name;
    return WithExtension(input, request.Target);
}

// "letter.png" becomes "letter-1.png", "letter-2.png", ... (pages counted from 1).
std::string PngPageName(const std::string& output, std::int32_t page) {
    std::string stem = output.substr(0, output.size() - 4);
    return stem + "-" + std::to_string(page + 1) + ".png";
}

// The format a text or RTF output is written in: RTF, or the coding --coding names;
// text is UTF-8 unless a coding is named, as text files on Linux are.
int TargetFormat(const TConversionFormats& formats, const TConvertRequest& request) {
    if (request.Target == "rtf") return kFormatRtf;
    if (request.Coding.empty()) return formats.Manager().Utf8Format();
    if (SameTextAnsi(request.Coding, "ansi")) return kFormatAnsiText;
    int format = formats.FormatNamed(request.Coding);
    if (format < kFormatAnsiText) throw EGeneralError("no coding is named " + request.Coding);
    return format;
}

// The writer's options come from the command line; the driver finds RTF's writer here.
void RegisterRtfWriter(const TConvertRequest& request) {
    TRtfSaveOptions options;
    options.CompactTables = request.CompactTables;
    options.Supercompact = request.Supercompact;
    options.SaveCaretPos = request.SaveCaret;
    RegisterFormatWriter(kFormatRtf, [options](TSaveContext& context) { return SaveRTF(context, options); });
}

void ConvertOne(const TConversionFormats& formats, const TConvertRequest& request, const std::string& input) {
    TConvertedInput document = ReadInput(formats, input);
    if (request.Info) {
        std::cout << DescribeInput(formats, input, document) << std::endl;
        return;
    }
    if (request.Layout) {
        std::cout << DescribeLayout(*document.Document);
        return;
    }
    const std::string output = OutputPath(request, input);
    if (output == input) throw EGeneralError("the output would replace the input");
    const bool toStandardOutput = output == kStandardOutput;
    if (request.Target == "png" && toStandardOutput && ChosenPages(*document.Document, request.Pages).size() > 1)
        throw EConvertUsage("-o - takes a single PNG page; choose one with --pages");
    WriteToPathOrStandardOutput(output, request.Target, [&](const std::string& target) {
        if (request.Target == "txt" || request.Target == "rtf") {
            WriteDocumentAs(document, target, TargetFormat(formats, request), request.Backup && !toStandardOutput);
        } else if (request.Target == "pdf") {
            WritePdf(*document.Document, target, request.Pages, request.ImageDpi);
        } else {
            WritePngPages(*document.Document, request.Pages, request.Zoom, [&](std::int32_t page) {
                return toStandardOutput ? target : PngPageName(target, page);
            });
        }
    });
}

// --outdir names a folder that is made, with its parents, when missing.
bool MakeOutputFolder(const TConvertRequest& request) {
    if (request.OutputDir.empty() || request.Info || request.Layout) return true;
    std::error_code error;
    std::filesystem::create_directories(request.OutputDir, error);
    if (!error) return true;
    std::cerr << "solvanta-convert: " << request.OutputDir << ": " << error.message() << "\n";
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto request = ParseConvertCommandLine(args, error);
    if (!request) {
        std::cerr << "solvanta-convert: " << error << "\n" << kConvertUsage;
        return 2;
    }
    if (request->Action == TConvertRequest::TAction::Help) {
        std::cout << kConvertUsage;
        return 0;
    }
    if (request->Action == TConvertRequest::TAction::Version) {
        std::cout << "solvanta-convert " << kVersionText << "\n";
        return 0;
    }
    // A file-size limit must end in a write error on that file, not kill the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Questions a reader asks are answered with their defaults: nobody is there to ask.
    InstallUserInterface(std::make_unique<THeadlessUserInterface>());
    CreateSharedManagers();
    RegisterRtfWriter(*request);
    const TConversionFormats formats;
    if (!MakeOutputFolder(*request)) return 1;
    int status = 0;
    for (const auto& file : request->Files) {
        try {
            ConvertOne(formats, *request, file);
        } catch (const EConvertUsage& e) {
            std::cerr << "solvanta-convert: " << file << ": " << e.what() << "\n";
            return 2;
        } catch (const std::exception& e) {
            std::cerr << file << ": " << e.what() << "\n";
            status = 1;
        }
    }
    return status;
}
