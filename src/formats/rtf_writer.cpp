/*
 * Saves a document as RTF: Write emits the parts in file order through Out_, and SaveRTF turns a
 * standard exception from them into an error text and the result 2.
 */
#include "formats/rtf_writer.h"

#include <new>

#include "foundation/errors.h"
#include "formats/rtf_writer_state.h"
#include "model/document.h"

TRtfWriter::TRtfWriter(TSaveContext& context, const TRtfSaveOptions& options)
    : Context_(context), Options_(options), Doc_(context.Document), Out_(context.Output, options.Supercompact) {
    // The body is written as differences from these two states, so they start as the defaults.
    WrittenPar_ = DefaultParFormat();
    WrittenChar_ = Doc_.Defaults.DefaultCharFormat;
}

void TRtfWriter::Write() {
    MarkFonts();
    Out_.Open();
    WriteHeader();
    WriteFontTable();
    if (!NoColors_) WriteColorTable();
    WriteStyleSheet();
    WriteInfo();
    WriteDocumentSettings();
    WriteBody();
    Out_.Close();
    Out_.Flush();
    // Throwing here makes SaveRTF return 2 when the output could not be flushed.
    if (!Context_.Output.Flush()) throw EGeneralError(Context_.Output.WriteErrorMessage());
}

int SaveRTF(TSaveContext& context, const TRtfSaveOptions& options) {
    try {
        TRtfWriter(context, options).Write();
        return 0;
    } catch (const std::bad_alloc&) {
        context.ErrorMessage = OutOfMemoryText();
    } catch (const std::exception& e) {
        context.ErrorMessage = e.what();
    }
    return 2;
}
