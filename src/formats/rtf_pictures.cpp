/*
 * Gathers pictures and embedded objects from their groups and adds the usable ones to the
 * document. ReadPicture collects attributes and data, then AcceptPicture gives the picture to the
 * object being read or, outside one, puts a picture tag in the text. ReadObject points Object_ at
 * a local object while its nested groups are read, so that pictures, names and data found there
 * land in it. What fails the checks goes to RejectObject, which ends a paste but lets a file
 * continue.
 */
#include "formats/rtf_pictures.h"

#include <algorithm>
#include <array>

#include "foundation/errors.h"
#include "formats/control_word_tables.h"
#include "formats/control_words.h"
#include "formats/rtf_doc_objects.h"
#include "formats/rtf_limits.h"
#include "formats/rtf_reader_state.h"
#include "model/doc_state.h"
#include "foundation/char_classes.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "platform/jpeg_decoder.h"

namespace {

// Picture kinds other programs write that the model has no place for.
constexpr std::string_view kUnsupportedPictureWords[] = {"dibitmap", "wbitmap", "macpict", "pmmetafile"};

bool IsUnsupportedPictureWord(std::string_view word) {
    return std::find(std::begin(kUnsupportedPictureWords), std::end(kUnsupportedPictureWords), word) !=
           std::end(kUnsupportedPictureWords);
}

// Appends the run of hexadecimal digit pairs at the read position; stops at the
// first byte that cannot start or end a pair.
void ReadHexData(TRtfInput& in, std::vector<std::uint8_t>& data) {
    // Photos come as megabytes of digits, read through the table.
    const std::array<std::uint8_t, 256>& digit = CharClasses().HexDigitValue;
    for (;;) {
        const auto window = in.Available(2);
        std::size_t n = 0;
        while (n + 1 < window.size()) {
            const std::uint8_t high = digit[window[n]], low = digit[window[n + 1]];
            // One test covers both bytes: two digits never OR to more than 15, and a table value
            // above 15 for either one ends the run.
            if ((high | low) > 15) break;
            data.push_back(std::uint8_t(high * 16 + low));
            n += 2;
        }
        in.Skip(n);
        // True when a byte stopped the run or the input has run out. Otherwise at most one byte of
        // the window is left, and the next round refills: of 5 digits, 4 are taken and the fifth
        // waits for its partner.
        if (n + 1 < window.size() || window.size() < 2) {
            // A lone digit before a line end or the closing brace: its pair is incomplete.
            if (HexDigitValue(in.Peek()) >= 0 && HexDigitValue(in.Peek(1)) < 0) in.Skip(1);
            return;
        }
    }
}

// Only the header is read: the picture is decoded when it is drawn, at the
// size it is drawn at.
bool IsReadableJpeg(const std::vector<std::uint8_t>& jpeg) {
    // Only EGeneralError means an unreadable picture; other exceptions pass on to the caller.
    try {
        ReadJpegInfo(jpeg);
        return true;
    } catch (const EGeneralError&) {
        return false;
    }
}

}  // namespace

void TRtfReader::ReadPicture() {
    TRtfPicture picture;
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            In_.Skip(1);
            break;
        }
        // Groups nested in a picture hold nothing that is kept, and their digits must not be taken
        // for picture data.
        if (b == '{') {
            In_.Skip(1);
            In_.SkipGroup();
        } else if (b == '\\' && IsAsciiLetter(In_.Peek(1))) {
            In_.Skip(1);
            const TControlWordToken token = In_.ParseWord();
            const std::int32_t n = ParamValue(token);
            switch (ContextControlWordLookup().IndexOf(token)) {
                case cw_pngblip: picture.Kind = TRtfPictureKind::Png; break;
                case cw_jpegblip: picture.Kind = TRtfPictureKind::Jpeg; break;
                case cw_emfblip: picture.Kind = TRtfPictureKind::Emf; break;
                case cw_wmetafile:
                    picture.Kind = TRtfPictureKind::Wmf;
                    picture.MapMode = n;
                    break;
                case cw_picw: picture.Width = ClampTo24Bits(n); break;
                case cw_pich: picture.Height = ClampTo24Bits(n); break;
                case cw_picwgoal: picture.GoalWidth = ClampTo24Bits(n); break;
                case cw_pichgoal: picture.GoalHeight = ClampTo24Bits(n); break;
                // A scale of zero or less becomes 1 percent, so the model gets a positive one.
                case cw_picscalex: picture.ScaleX = std::clamp(n, 1, 10000); break;
                case cw_picscaley: picture.ScaleY = std::clamp(n, 1, 10000); break;
                default:
                    // The raw bytes start right after the word, so they must be taken before the
                    // loop looks at the input again.
                    if (token.Word() == "bin") ReadBinaryData(picture, n);
                    if (IsUnsupportedPictureWord(token.Word())) picture.Kind = TRtfPictureKind::Unsupported;
                    break;
            }
        } else if (HexDigitValue(b) >= 0) {
            // Takes at least the digit seen here, even one without a partner, so the loop moves
            // on.
            ReadHexData(In_, picture.Data);
        } else {
            // A control symbol goes together with its second byte, so an escaped brace does not
            // open or close a group.
            In_.Skip(b == '\\' ? 2 : 1);
        }
    }
    // Also reached when the input ends before the closing brace; what was gathered is then judged
    // in the same way.
    AcceptPicture(picture);
}

// \binN: N raw bytes follow, which may hold braces and backslashes of their own.
void TRtfReader::ReadBinaryData(TRtfPicture& picture, std::int32_t count) {
    // A negative count reads nothing. The data may span several windows and is copied piece by
    // piece.
    for (std::int64_t left = std::max(count, 0); left > 0;) {
        const auto window = In_.Available(1);
        // The input ended early; the bytes copied so far stay in the picture.
        if (window.empty()) return;
        const std::size_t n = std::size_t(std::min<std::int64_t>(left, std::int64_t(window.size())));
        picture.Data.insert(picture.Data.end(), window.begin(), window.begin() + std::ptrdiff_t(n));
        In_.Skip(n);
        left -= std::int64_t(n);
    }
}

void TRtfReader::AcceptPicture(TRtfPicture& picture) {
    // A picture that named no kind is treated like an unsupported one. The data loss is recorded
    // first, because RejectObject may throw.
    if (picture.Kind == TRtfPictureKind::Unsupported || picture.Kind == TRtfPictureKind::None) {
        Doc_.DocState.Include(dsDataLost);
        return RejectObject();
    }
    if (picture.Data.empty()) return RejectObject();
    // Only JPEG data is looked into here; the other kinds are accepted as they come.
    if (picture.Kind == TRtfPictureKind::Jpeg && !IsReadableJpeg(picture.Data)) return RejectObject();
    if (Object_ != nullptr) {
        // A later picture in the same object replaces an earlier one.
        Object_->Picture = std::move(picture);
        return;
    }
    AppendObjectTag(tkPicture, AddRtfPicture(Doc_, std::move(picture)));
}

// What cannot be read from a paste abandons the paste; a file keeps the rest.
void TRtfReader::RejectObject() {
    // OpenRTF catches this and returns false without a message.
    if (Context_.FromMemory) throw TRtfAbandoned();
}

void TRtfReader::ReadObject() {
    TRtfObject object;
    // Objects can nest, so the enclosing one is kept and put back afterwards.
    TRtfObject* outer = Object_;
    Object_ = &object;
    try {
        In_.WalkGroup([this] { ReadNestedDestination(false); },
                      [&object](const TControlWordToken& token) {
                          const int word = ContextControlWordLookup().IndexOf(token);
                          // The kind is looked up by distance from cw_objautlink, so kKinds must
                          // follow the order of the cw_ constants from there to cw_objsub:
                          // \objautlink itself gives kKinds[0], which is 3. The size words are
                          // excluded because they name no kind.
                          if (word >= cw_objautlink && word <= cw_objsub && word != cw_objh && word != cw_objw) {
                              static constexpr std::int32_t kKinds[] = {3, 1, 0, 7, 6, 2, 8, 5, 4};
                              object.Kind = kKinds[word - cw_objautlink];
                          }
                          if (word == cw_objw) object.Width = ClampTo24Bits(ParamValue(token));
                          if (word == cw_objh) object.Height = ClampTo24Bits(ParamValue(token));
                      });
    } catch (...) {
        // Object_ points at a local that is about to go away, so it is reset on this path too.
        Object_ = outer;
        throw;
    }
    // From here on Object_ tells whether this object was itself inside another.
    Object_ = outer;
    // An object is kept only with a picture to show for it.
    if (!object.Picture) return RejectObject();
    if (Object_ != nullptr) return;  // an object inside an object has no place of its own
    AppendObjectTag(tkOLEObject, AddRtfObject(Doc_, std::move(object)));
}

void TRtfReader::ReadObjectData() {
    // Without an object there is nowhere to put the data, so the rest of the group is skipped.
    if (Object_ == nullptr) return In_.SkipGroup();
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) return;
        if (b == '}') {
            In_.Skip(1);
            return;
        }
        if (HexDigitValue(b) >= 0) {
            // Line ends split the digits into runs, and each run is appended to the same data.
            ReadHexData(In_, Object_->Data);
        } else if (b == '{') {
            In_.Skip(1);
            In_.SkipGroup();
        } else {
            In_.Skip(b == '\\' ? 2 : 1);
        }
    }
}
