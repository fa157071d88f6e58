#pragma once
// How a UTF-8 text file was laid out, so that saving it writes it back the same
// way: the text reader fills it in, the text writer follows it.
struct TTextFileLayout {
    bool Utf8 = false;           // the text is UTF-8, decoded and encoded by the text reader and writer
    bool ByteOrderMark = false;  // the file began with EF BB BF
    bool CrLf = false;           // lines ended with CR LF rather than LF
};
