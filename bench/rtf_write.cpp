// Writing a large document as RTF, against reading the same RTF back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "formats/byte_source.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"

namespace {

// Paragraphs of ordinary text with some bold and italic words, accented
// letters, braces and tabs: about 4 MB of RTF.
std::unique_ptr<TDocument> BigDocument() {
    FontManager();
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TParagraph* p = &doc->GetParagraphs(0);
    const std::string words = "The quick brown fox jumps over the lazy dog, caf\xE9 {na\xEFve} ";
    for (int i = 0; i < 20000; ++i) {
        // The first pass fills paragraph 0, which a new document already has; later passes hand
        // AddParagraph the paragraph filled just before.
        if (i > 0) p = &doc->AddParagraph(*p);
        TFlexibleString content;
        for (int w = 0; w < 3; ++w) {
            content.AppendData(words.data(), std::int32_t(words.size()));
            content.AppendTag(caBold, 1);
            content.AppendData("bold", 4);
            content.AppendTag(caBold, 0);
            content.AppendTag(tkSpecialChar, scTab);
            // For w = 0, 1, 2 this gives 0, 1, 0: italic starts before the second " text", runs on
            // through the third round's words, bold word and tab, and is off again before the
            // paragraph ends.
            content.AppendTag(caItalic, w % 2);
            content.AppendData(" text", 5);
        }
        content.AppendTag(tkSpecialChar, scParagraphEnd);
        p->SetContent(content);
    }
    return doc;
}

std::string Write(TDocument& doc) {
    TDocSavingOptions saving;
    saving.ToMemory = 1;
    // The saved range ends at the plain length of the last paragraph, so the end position follows
    // the document's size; an index of ParagraphCount() would be one too far.
    saving.EndPos = {doc.ParagraphCount() - 1, doc.GetParagraphs(doc.ParagraphCount() - 1).PlainLength()};
    TOutputBuffer out(saving.Target);
    TSaveContext context{doc, saving, out};
    SaveRTF(context);
    // The bytes are copied out because the target buffer belongs to the local saving options and
    // goes away on return. BM_RtfWrite therefore times this copy too.
    return std::string(reinterpret_cast<const char*>(saving.Target.Data()), std::size_t(saving.Target.Length()));
}

void BM_RtfWrite(benchmark::State& state) {
    auto doc = BigDocument();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string rtf = Write(*doc);
        // Adds up the RTF really produced, so the rate is per byte of output and needs no size
        // known beforehand.
        bytes += rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_RtfWrite)->Unit(benchmark::kMillisecond);

void BM_RtfReadWhatWasWritten(benchmark::State& state) {
    auto source = BigDocument();
    const std::string rtf = Write(*source);
    for (auto _ : state) {
        TDocument doc(TDocumentMode::Hidden);
        TMemoryByteSource input(std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
        TRtfOpenContext context{doc, input};
        context.FromMemory = true;
        benchmark::DoNotOptimize(OpenRTF(context));
    }
    state.SetBytesProcessed(std::int64_t(rtf.size() * state.iterations()));
}
BENCHMARK(BM_RtfReadWhatWasWritten)->Unit(benchmark::kMillisecond);

}  // namespace
