#pragma once
// The fonts of a PDF document: one embedded font for every face file (and
// face index) text is drawn in. Codes are two-byte glyph ids of the face
// (Identity-H), so the glyphs the font service picks go to the page as they
// are; the widths, the character map and the embedded program cover the
// glyphs that were shown. A face whose file PDF cannot embed gets no font:
// its text is drawn as outlines instead.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TPdfFontProgram;
class TPdfWriter;
class TPlatformFont;

class TPdfFont {
public:
    TPdfFont(const std::string& file, int faceIndex, std::unique_ptr<TPdfFontProgram> program,
             std::string resourceName, int object);
    ~TPdfFont();
    TPdfFont(const TPdfFont&) = delete;
    TPdfFont& operator=(const TPdfFont&) = delete;

    bool IsFace(const std::string& file, int faceIndex) const { return faceIndex == FaceIndex_ && file == File_; }
    const std::string& ResourceName() const { return ResourceName_; }
    int Object() const { return Object_; }
    // The glyph's advance in thousandths of an em; 0 for a glyph the face lacks.
    int Width(std::uint32_t glyph) const;
    bool Uses(std::uint32_t glyph) const { return glyph >= Used_.size() || Used_[glyph]; }
    // The glyph is shown for `ch`; the first character it was shown for is
    // the one readers get back.
    void Use(std::uint32_t glyph, char32_t ch);
    // The Type0 font, its descendant, descriptor, program and character map.
    void Write(TPdfWriter& writer) const;

private:
    std::string File_;
    int FaceIndex_;
    std::string ResourceName_;
    int Object_;
    std::unique_ptr<TPdfFontProgram> Program_;
    std::vector<int> Widths_;
    std::vector<bool> Used_;
    std::vector<char32_t> Chars_;
};

class TPdfFonts {
public:
    TPdfFonts();
    ~TPdfFonts();
    TPdfFonts(const TPdfFonts&) = delete;
    TPdfFonts& operator=(const TPdfFonts&) = delete;

    // The font of `font`'s face; the first time it is asked for it is given
    // an object number and a resource name. Null for a face that cannot be
    // embedded, which is found out once.
    TPdfFont* FontFor(const TPlatformFont& font, TPdfWriter& writer);
    void WriteAll(TPdfWriter& writer) const;
    // "/F1 5 0 R/F2 9 0 R" for a resource dictionary.
    void AppendResources(std::string& out) const;

private:
    bool CannotEmbed(const TPlatformFont& font) const;

    std::vector<std::unique_ptr<TPdfFont>> Fonts_;
    TPdfFont* Last_ = nullptr;
    std::vector<std::pair<std::string, int>> Unembeddable_;
};
