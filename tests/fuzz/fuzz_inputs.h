#pragma once
// What each fuzz target does with one input. The ordinary tests run the same
// functions over the kept corpus, so an input that once crashed stays a test.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "formats/control_words.h"
#include "formats/docx_reader.h"
#include "formats/odt_reader.h"
#include "formats/pcx_image.h"
#include "formats/rtf_reader.h"
#include "formats/targa_image.h"
#include "formats/word_reader.h"
#include "formats/write_reader.h"
#include "foundation/errors.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "platform/bmp_decoder.h"
#include "platform/compound_file.h"
#include "platform/gif_decoder.h"
#include "platform/icon_decoder.h"
#include "platform/image_canvas.h"
#include "platform/jpeg_decoder.h"
#include "platform/metafile_player.h"
#include "platform/picture_format.h"
#include "platform/png_codec.h"
#include "platform/recording_canvas.h"
#include "support/refilling_source.h"
#include "support/zip_builder.h"

using TFuzzInput = std::span<const std::uint8_t>;

// Bad data may fail, but only with EGeneralError; anything else escapes and is a finding.
template <class Decode>
void Tolerating(Decode decode) {
    try {
        decode();
    } catch (const EGeneralError&) {
    }
}

// A decoded picture must be whole.
inline void CheckPicture(const TDecodedPicture& p) {
    if (p.Width <= 0 || p.Height <= 0 || p.Pixels.size() != std::size_t(p.Width) * std::size_t(p.Height)) std::abort();
}

// A picture decoded at a size for drawing has exactly that size, or its own where that is smaller.
inline void CheckShrunk(const TDecodedPicture& p, TPixelSize own, TPixelSize wanted) {
    CheckPicture(p);
    if (TPixelSize{p.Width, p.Height} != ShrunkSize(own, wanted)) std::abort();
}

// A decoded PNG must also survive encoding and come back unchanged.
inline void FuzzPng(TFuzzInput data) {
    Tolerating([&] {
        const TDecodedPicture picture = DecodePng(data);
        CheckPicture(picture);
        if (picture.Pixels.size() <= 4096 && DecodePng(EncodePng(picture, 1)).Pixels != picture.Pixels) std::abort();
    });
    Tolerating([&] { CheckShrunk(DecodePngAtSize(data, {7, 5}), ReadPngSize(data), {7, 5}); });
}

inline void FuzzJpeg(TFuzzInput data) {
    Tolerating([&] { CheckPicture(DecodeJpeg(data)); });
    Tolerating([&] {
        const TJpegInfo info = ReadJpegInfo(data);
        CheckShrunk(DecodeJpegAtSize(data, {7, 5}), {info.Width, info.Height}, {7, 5});
    });
}
inline void FuzzGif(TFuzzInput data) { Tolerating([&] { CheckPicture(DecodeGif(data)); }); }

inline void FuzzBmp(TFuzzInput data) {
    Tolerating([&] { CheckPicture(DecodeBmp(data)); });
    Tolerating([&] { CheckShrunk(DecodeBmpAtSize(data, {7, 5}), ReadBmpSize(data), {7, 5}); });
    Tolerating([&] { CheckPicture(DecodeDib(data)); });
}

inline void FuzzIcon(TFuzzInput data) {
    Tolerating([&] { CheckPicture(DecodeIcon(data)); });
    Tolerating([&] { CheckPicture(DecodeAnimatedCursor(data)); });
    Tolerating([&] { CheckPicture(DecodePicture(data)); });
}

// A metafile draws into an image and, at a larger scale and partly off the
// target, into a recording; it never fails, whatever its records say.
inline void FuzzMetafile(TFuzzInput data) {
    TImageCanvas image(48, 32);
    PlayMetafile(image, data, {4, 4, 44, 28});
    TRecordingCanvas recording;
    PlayMetafile(recording, data, {-50, -20, 250, 130});
    if (recording.ClipDepth() != 0) std::abort();
}

inline void FuzzPcx(TFuzzInput data) {
    Tolerating([&] {
        TPCXImage image;
        image.LoadFromStream(data);
        CheckPicture(image.Picture());
    });
}

inline void FuzzTarga(TFuzzInput data) {
    Tolerating([&] {
        TTargaImage image;
        image.LoadFromStream(data);
        CheckPicture(image.Picture());
    });
}

// Cuts every control word of the input through a refilling window of 32 bytes
// and looks each up in all three tables.
inline void FuzzControlWords(TFuzzInput data) {
    TRefillingSource source(std::string(data.begin(), data.end()), 32);
    while (!source.AtEnd()) {
        const bool backslash = source.Unread(1)[0] == '\\';
        source.Consume(1);
        if (!backslash) continue;
        const std::size_t before = source.Position();
        const TControlWordToken token = ParseControlWord(source);
        if (source.Position() - before != token.TotalLength || source.MaxWanted > kReadWindowLookAhead) std::abort();
        for (const TControlWords* lookup :
             {&ContextControlWordLookup(), &TextControlWordLookup(), &DestinationControlWordLookup()}) {
            const int found = lookup->IndexOf(token);
            if (found >= 0 && lookup->Word(found) != token.Word()) std::abort();
        }
    }
}

// Every zero byte of a paragraph's content starts a whole tag.
inline void CheckWholeTags(TDocument& doc) {
    if (doc.ParagraphCount() < 1) std::abort();
    for (std::int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TFlexibleString& content = doc.GetParagraphs(i).Content();
        for (std::int32_t at = 0; at < content.Length(); ++at) {
            if (content[at] != 0) continue;
            if (!TagStartsAt(content.Data(), content.Length(), at)) std::abort();
            at += kTagSize - 1;
        }
    }
}

// Any input reads to a document whose paragraphs hold whole tags, through a
// small window that the reader never looks beyond.
inline void FuzzRtfReader(TFuzzInput data) {
    TRefillingSource source(std::string(data.begin(), data.end()), 64);
    TDocument doc(TDocumentMode::Hidden);
    TRtfOpenContext context{doc, source};
    context.FromMemory = true;
    OpenRTF(context);
    if (source.MaxWanted > kReadWindowLookAhead) std::abort();
    CheckWholeTags(doc);
}

// Every stream a Word file may hold is read, or the storage fails cleanly.
inline void FuzzCompoundFile(TFuzzInput data) {
    Tolerating([&] {
        const TCompoundFile storage(data);
        for (const char* name : {"WordDocument", "1Table", "0Table", "Data", "\x05SummaryInformation"})
            if (storage.HasStream(name) != storage.ReadStream(name).has_value()) std::abort();
    });
}

// A binary reader given any input either reads a document of whole tags or fails.
inline void FuzzBinaryReader(TFuzzInput data, bool (*read)(TOpenContext&)) {
    TDocument doc(TDocumentMode::Hidden);
    doc.DocState.Include(dsWholeDocument);
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    TReadWindow window;
    window.StartMemory(data);
    TOpenContext context{doc, options, window};
    read(context);
    CheckWholeTags(doc);
}

inline void FuzzWordReader(TFuzzInput data) { FuzzBinaryReader(data, OpenWord); }
inline void FuzzWriteReader(TFuzzInput data) { FuzzBinaryReader(data, OpenWrite); }

// A package reader given a whole archive, or, for anything that is none, the
// input as the main part of one, so that the fuzzer works on the XML as well.
template <class Read>
void FuzzPackageReader(TFuzzInput data, const char* mainPart, const char* mimetype, Read read) {
    std::string bytes(data.begin(), data.end());
    if (!bytes.starts_with("PK")) {
        TZipBuilder zip;
        if (mimetype != nullptr) zip.Add("mimetype", mimetype, false);
        bytes = zip.Add(mainPart, bytes, false).Build();
    }
    TDocument doc(TDocumentMode::Hidden);
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Buffer = reinterpret_cast<const std::uint8_t*>(bytes.data());
    options.BufferLength = static_cast<std::int32_t>(bytes.size());
    TReadWindow window;
    window.StartMemory(options.Block());
    TOpenContext context{doc, options, window};
    Tolerating([&] { read(context); });
    CheckWholeTags(doc);
}

inline void FuzzDocxReader(TFuzzInput data) {
    FuzzPackageReader(data, "word/document.xml", nullptr, ReadOfficeOpenXmlDocument);
}

inline void FuzzOdtReader(TFuzzInput data) {
    FuzzPackageReader(data, "content.xml", "application/vnd.oasis.opendocument.text", ReadOpenDocumentTextDocument);
}
