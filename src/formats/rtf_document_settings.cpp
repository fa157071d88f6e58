/*
 * Applies document-level control words. ApplyDocumentWord writes some values straight to the
 * document, while page sizes, margins and zoom wait in PageParams_ and Zoom_ until
 * ApplyDocumentSettings hands them over, so the order of those words in the file does not matter.
 * A false return tells the caller that the word was not handled here.
 */
#include <algorithm>

#include "formats/control_word_tables.h"
#include "formats/rtf_limits.h"
#include "formats/rtf_reader_state.h"
#include "model/document.h"
#include "model/tab_manager.h"

namespace {

// \viewzk 0..3 against the document's zoom kinds: as set, whole page, page width, text width.
constexpr std::uint8_t kZoomKindOfViewzk[] = {0, 3, 1, 2};

}  // namespace

bool TRtfReader::ApplyDocumentWord(int word, const TControlWordToken& token) {
    const std::int32_t n = ParamValue(token);
    switch (word) {
        case tw_deflang:
            Doc_.Defaults.DefaultCharFormat[caLanguage] = std::clamp(n, 0, 0xFFFF);
            // The current character format follows the new default, or text read next would keep
            // the former language.
            SetChar(caLanguage, Doc_.Defaults.DefaultCharFormat[caLanguage]);
            break;
        case tw_deflangcoding: Doc_.Defaults.DefaultLanguageCoding = std::clamp(n, 0, 0xFFFF); break;
        // Zero and negative intervals both become 0; larger ones are capped at kMaxTwips24.
        case tw_deftab: Doc_.TabTables().SetDefaultTabInterval(n > 0 ? std::min(n, kMaxTwips24) : 0); break;
        case tw_paperw: PageParams_.PageWidth = ClampTo24Bits(n); break;
        case tw_paperh: PageParams_.PageHeight = ClampTo24Bits(n); break;
        case tw_margl: PageParams_.LeftMargin = ClampTo24Bits(n); break;
        case tw_margr: PageParams_.RightMargin = ClampTo24Bits(n); break;
        case tw_margt: PageParams_.TopMargin = ClampTo24Bits(n); break;
        case tw_margb: PageParams_.BottomMargin = ClampTo24Bits(n); break;
        case tw_lndscpsxn: PageParams_.Landscape = 1; break;
        case tw_widowctrl:
        case tw_nowidowctrl: {
            const std::uint8_t on = word == tw_widowctrl ? 1 : 0;
            Doc_.Defaults.WidowControl = on;
            if (LastParagraph_ == nullptr) {
                ParFormat_[paWidowControl] = on;
            } else {
                Doc_.GetParagraphs(0).ParFormat[paWidowControl] = on;
            }
            break;
        }
        case tw_viewscale: Zoom_ = std::clamp(n, kMinZoom, kMaxZoom); break;
        case tw_viewzk:
            // A value outside 0..3 leaves ViewKind as it was; \viewzk2 gives kind 1.
            if (n >= 0 && n < 4) Doc_.ViewKind = kZoomKindOfViewzk[n];
            break;
        default: return false;
    }
    return true;
}

void TRtfReader::ApplyDocumentSettings() {
    // Validation has to come first, since the document receives the parameters as they stand after
    // it.
    ValidatePageParams(PageParams_);
    Doc_.SetPageParams(PageParams_, false);
    if (Zoom_ > 0) Doc_.ApplyZoomScales(Zoom_);
}
