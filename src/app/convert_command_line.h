#pragma once
// The converter's command line:
//   solvanta-convert [--to rtf|txt|pdf|png] [-o FILE | --outdir DIR] [--info | --layout]
//                    [--coding NAME] [--backup] [--zoom N] [--pages LIST] [--image-dpi N] FILE...
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdf_picture_rule.h"

struct TConvertRequest {
    enum class TAction { Convert, Help, Version };
    TAction Action = TAction::Convert;
    std::string Target = "rtf";
    std::string OutputFile;
    std::string OutputDir;
    bool Info = false;
    bool Layout = false;
    // The RTF writer's options; the defaults are those of a new installation.
    bool CompactTables = true;
    bool Supercompact = false;
    bool SaveCaret = false;
    // Text output: the coding by its name (e.g. "utf-8", "KOI8-R"); ANSI when empty.
    std::string Coding;
    // Keep an output that is replaced as its backup (".bak").
    bool Backup = false;
    // PDF and PNG: the pages (from 0; empty for all) and the PNG zoom in percent.
    std::vector<std::int32_t> Pages;
    std::int32_t Zoom = 100;
    // PDF: the resolution pictures placed finer than one and a half times it
    // are written at; 0 keeps every picture as it is.
    std::int32_t ImageDpi = kDefaultPdfPictureDpi;
    std::vector<std::string> Files;
};

// Parses the arguments after the program name; on bad usage returns nothing
// and sets `error` to a one-line reason.
std::optional<TConvertRequest> ParseConvertCommandLine(const std::vector<std::string>& args,
                                                       std::string& error);

extern const char* const kConvertUsage;
