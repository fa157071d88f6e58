#pragma once
// How a UTF-8 or UTF-16 text file was laid out, so that saving it writes it back
// the same way: the text reader fills it in, the text writer follows it.
struct TTextFileLayout {
    bool Utf8 = false;           // the text is UTF-8, decoded and encoded by the text reader and writer
    bool Utf16 = false;          // the text is UTF-16, read and written through UTF-8
    bool BigEndian = false;      // UTF-16 only: FE FF rather than FF FE
    bool ByteOrderMark = false;  // the file began with EF BB BF, or with FF FE or FE FF
    bool CrLf = false;           // lines ended with CR LF rather than LF
};
