// The picture fuzz targets' kept inputs, run as ordinary tests.
#include <gtest/gtest.h>

#include "fuzz/fuzz_inputs.h"
#include "platform/private_fonts.h"
#include "support/corpus_files.h"

namespace {

TEST(PictureFuzzCorpus, KeptInputsDecodeOrFailCleanly) {
    const std::pair<const char*, void (*)(TFuzzInput)> targets[] = {
        {"png", FuzzPng}, {"jpeg", FuzzJpeg}, {"gif", FuzzGif}, {"bmp", FuzzBmp}, {"icon", FuzzIcon},
        {"metafile", FuzzMetafile}, {"compound_file", FuzzCompoundFile},
    };
    PrivateFontService();  // metafile text is drawn in the test fonts
    for (const auto& [name, run] : targets) {
        const auto files = CorpusFiles(name);
        EXPECT_FALSE(files.empty()) << name;
        for (const auto& file : files) run(file);
    }
}

}  // namespace
