// The PCX, Targa, control-word, RTF, package, Word and Write fuzz targets' kept inputs, run as ordinary tests.
#include <gtest/gtest.h>

#include "fuzz/fuzz_inputs.h"
#include "support/corpus_files.h"

namespace {

TEST(FormatsFuzzCorpus, KeptInputsDecodeOrFailCleanly) {
    const std::pair<const char*, void (*)(TFuzzInput)> targets[] = {
        {"pcx", FuzzPcx}, {"targa", FuzzTarga}, {"control_words", FuzzControlWords},
        {"rtf_reader", FuzzRtfReader}, {"docx_reader", FuzzDocxReader}, {"odt_reader", FuzzOdtReader},
        {"word_reader", FuzzWordReader}, {"write_reader", FuzzWriteReader},
    };
    for (const auto& [name, run] : targets) {
        const auto files = CorpusFiles(name);
        EXPECT_FALSE(files.empty()) << name;
        for (const auto& file : files) run(file);
    }
}

}  // namespace
