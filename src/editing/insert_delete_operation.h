#pragma once
// Removes a range of text into a fragment stream, or puts the stream back:
// one toggle. The step remembers the exact bytes it took out and the format
// tags it left behind, so that every call restores the document byte for byte;
// it normalises the paragraphs it writes itself, so that layout reading them
// in between moves none of those bytes.
#include <cstdint>

#include "editing/normalisation_record.h"
#include "editing/sub_operation.h"
#include "foundation/flexible_string.h"

class TInsertDeleteOperation : public TSubOperation {
public:
    enum TFlag : std::uint8_t { RemoveNext = 1, IsSpace = 2, SingleChar = 4 };

    // Remove mode: the range start..end, end exclusive; an end paragraph equal
    // to the paragraph count removes the paragraphs from `startPar` whole.
    static std::unique_ptr<TInsertDeleteOperation> Remove(TEditContext& context, std::int32_t startPar,
                                                          std::int32_t startOffset, std::int32_t endPar,
                                                          std::int32_t endOffset, bool ownsObjects);
    // Insert mode: `stream` goes in at the position; a start paragraph equal
    // to the paragraph count appends its paragraphs at the end.
    static std::unique_ptr<TInsertDeleteOperation> Insert(TEditContext& context, std::int32_t startPar,
                                                          std::int32_t startOffset, TFlexibleString stream,
                                                          bool ownsObjects);
    ~TInsertDeleteOperation() override;

    std::int64_t GetSize() const override;
    void Undo(TChangeSummary& summary) override { Toggle(summary); }
    void Redo(TChangeSummary& summary) override { Toggle(summary); }

    // Remove mode: the range end; insert mode: the range start, which after
    // an insertion is where the inserted text ends.
    void GetEndPosition(std::int32_t& par, std::int32_t& offset) const;

    std::int32_t StartPar() const { return StartPar_; }
    std::int32_t StartOffset() const { return StartOffset_; }
    std::int32_t EndPar() const { return EndPar_; }
    std::int32_t EndOffset() const { return EndOffset_; }
    std::int32_t ParBreaks() const { return ParBreaks_; }
    std::int32_t CharCount() const { return CharCount_; }
    const TFlexibleString& Stream() const { return Stream_; }
    bool OwnsObjects() const { return OwnsObjects_; }
    std::int64_t ObjectSize() const { return ObjectSize_; }
    bool HasFlag(TFlag flag) const { return (Flags_ & flag) != 0; }

private:
    TInsertDeleteOperation(TEditContext& context, bool ownsObjects) : TSubOperation(context), OwnsObjects_(ownsObjects) {}

    void Toggle(TChangeSummary& summary);
    void RemoveRange(TChangeSummary& summary);
    void RemoveWithin(TChangeSummary& summary);
    void RemoveAcross(TChangeSummary& summary);
    void RemoveToEnd(TChangeSummary& summary);
    void InsertStream(TChangeSummary& summary);
    void InsertWithin(TChangeSummary& summary);
    void InsertAcross(TChangeSummary& summary);
    void AppendAtEnd(TChangeSummary& summary);
    // Byte positions are computed from the character range the first time;
    // later calls find the document exactly as the previous call left it.
    void ResolveBytes();
    void NoteCharacters(const std::uint8_t* plain, std::int32_t count);
    // Normalises the written paragraphs first..last; true when any bytes moved
    // in them since their lines were laid out.
    bool NormaliseWritten(std::int32_t first, std::int32_t last);
    void CountObjects();
    void FreeHeldObjects() noexcept;

    std::int32_t StartPar_ = 0, StartOffset_ = 0;
    std::int32_t EndPar_ = 0, EndOffset_ = 0;
    std::int32_t ParBreaks_ = 0;
    std::int32_t CharCount_ = 0;
    TFlexibleString Stream_;
    // Format tags inserted at the removal point so that the text after the
    // range kept its attributes; taken out again when the stream goes back.
    TFlexibleString Compensation_;
    bool OwnsObjects_ = true;
    std::int64_t ObjectSize_ = 0;
    std::uint8_t Flags_ = 0;
    bool BytesResolved_ = false;
    std::int32_t StartByte_ = 0;  // in the start paragraph
    std::int32_t EndByte_ = 0;    // in the end paragraph, exclusive
    TNormalisationRecord Normalised_;
    // Set when this call found bytes other than those its paragraph was laid
    // out with, which rules out adjusting a single line.
    bool BytesMoved_ = false;
};
