/*
 * Each word list is a macro that is expanded twice, once into enumerators and once into strings,
 * so a word's enumerator and its index in the string table cannot drift apart. The three lists get
 * different prefixes because they share words and because some words are C++ keywords. The helper
 * macros are undefined at the end, so the enumerations and arrays have to be expanded before that
 * point.
 */
#pragma once
// The RTF control words the reader and the writer know, in three tables: words
// that mean something inside one kind of group, words of running text, and words
// that open a destination. Each table is in ascending byte order; a word's index
// is its position, and the enumerations name the same positions.
#include <array>
#include <string_view>

// Keep the byte order when adding a word: a word comes before the longer ones that begin with it,
// as "objh" before "objhtml". The order is not checked here but when TControlWords is built over
// the table.
#define SOLVANTA_CONTEXT_CONTROL_WORDS(X) \
    X(alt) X(blue) X(cpg) X(ctrl) X(ds) X(dskcharnr) X(dsklefttopx) X(dsklefttopy) X(dskparnr) X(dy) \
    X(emfblip) X(f) X(fcharset) X(fdecor) X(fmodern) X(fn) X(fnil) X(fprq) X(froman) X(fscript) \
    X(fswiss) X(green) X(hr) X(jpegblip) X(keycode) X(min) X(mo) X(nofpages) X(objautlink) X(objemb) \
    X(objh) X(objhtml) X(objicemb) X(objlink) X(objocx) X(objpub) X(objsub) X(objw) X(pich) \
    X(pichgoal) X(picscalex) X(picscaley) X(picw) X(picwgoal) X(pngblip) X(preview) X(red) \
    X(sbasedon) X(sec) X(shift) X(snext) X(version) X(wmetafile) X(yr)

// "f" stands here and in the context list, giving tw_f and cw_f, whose values differ: an index
// means something only together with its table.
#define SOLVANTA_TEXT_CONTROL_WORDS(X) \
    X(ansicpg) X(b) X(cell) X(cellx) X(cf) X(deflang) X(deflangcoding) X(deftab) X(deleted) X(dn) \
    X(emdash) X(endash) X(expnd) X(expndtw) X(f) X(fi) X(fs) X(i) X(intbl) X(keep) X(keepn) \
    X(kerning) X(lang) X(ldblquote) X(li) X(line) X(lndscpsxn) X(lquote) X(margb) X(margl) X(margr) \
    X(margt) X(nestcell) X(nestrow) X(nosupersub) X(nowidctlpar) X(nowidowctrl) X(page) X(pagebb) \
    X(paperh) X(paperw) \
    X(par) X(pard) X(plain) X(pnf) X(pnlvlblt) X(qc) X(qj) X(ql) X(qr) X(rdblquote) X(ri) X(row) \
    X(rquote) X(s) X(sa) X(sb) X(sl) X(slmult) X(strike) X(sub) X(super) X(tab) X(tb) X(tldot) \
    X(tlhyph) X(tlul) X(tqc) X(tqdec) X(tqr) X(trowd) X(tx) X(u) X(uc) X(ul) X(uld) X(uldash) \
    X(uldashd) X(uldashdd) X(uldb) X(ulnone) X(ulth) X(ulw) X(ulwave) X(up) X(viewscale) X(viewzk) \
    X(widctlpar) X(widowctrl)

// "do" and "operator" cannot be enumerators by themselves; pasted behind the prefix they become
// the valid names dw_do and dw_operator.
#define SOLVANTA_DESTINATION_CONTROL_WORDS(X) \
    X(aftncn) X(aftnsep) X(aftnsepc) X(annotation) X(atnauthor) X(atnicn) X(atnid) X(atnref) \
    X(atntime) X(atrfend) X(atrfstart) X(author) X(autosavedorigfmt) X(autosavedorigname) X(bkmkend) \
    X(bkmkstart) X(buptim) X(colortbl) X(comment) X(company) X(creatim) X(datafield) X(do) \
    X(doccomm) X(dptxbxtext) X(falt) X(field) X(file) X(filetbl) X(fldinst) X(fldrslt) X(fnetwork) \
    X(fontemb) X(fontfile) X(fonttbl) X(footer) X(footerf) X(footerl) X(footerr) X(footnote) \
    X(ftncn) X(ftnsep) X(ftnsepc) X(header) X(headerf) X(headerl) X(headerr) X(info) X(keywords) \
    X(listtext) X(nesttableprops) X(nextfile) X(nonesttables) X(objalias) X(objclass) X(objdata) \
    X(object) X(objname) X(objsect) \
    X(objtime) X(operator) X(pict) X(pn) X(pnseclvl) X(pntext) X(pntxta) X(pntxtb) X(printim) \
    X(private1) X(result) X(revtbl) X(rxe) X(stylesheet) X(subject) X(tc) X(template) X(title) \
    X(txe) X(ud) X(upr) X(xe)

// The # operator takes the argument unexpanded, so a word's text is exactly what the list spells.
#define SOLVANTA_CONTROL_WORD_TEXT(word) #word,
#define SOLVANTA_CONTROL_WORD_CONTEXT_NAME(word) cw_##word,
#define SOLVANTA_CONTROL_WORD_TEXT_NAME(word) tw_##word,
#define SOLVANTA_CONTROL_WORD_DESTINATION_NAME(word) dw_##word,

// The values count up from 0, so cw_alt is 0, cw_blue is 1, and the closing cw_Count equals the
// number of words.
enum TContextControlWord : int { SOLVANTA_CONTEXT_CONTROL_WORDS(SOLVANTA_CONTROL_WORD_CONTEXT_NAME) cw_Count };
enum TTextControlWord : int { SOLVANTA_TEXT_CONTROL_WORDS(SOLVANTA_CONTROL_WORD_TEXT_NAME) tw_Count };
enum TDestinationControlWord : int { SOLVANTA_DESTINATION_CONTROL_WORDS(SOLVANTA_CONTROL_WORD_DESTINATION_NAME) dw_Count };

// The views point at string literals, which live as long as the program, so lookups may refer to
// them without copying.
inline constexpr std::array<std::string_view, cw_Count> ContextControlWords = {
    SOLVANTA_CONTEXT_CONTROL_WORDS(SOLVANTA_CONTROL_WORD_TEXT)};
inline constexpr std::array<std::string_view, tw_Count> TextControlWords = {
    SOLVANTA_TEXT_CONTROL_WORDS(SOLVANTA_CONTROL_WORD_TEXT)};
inline constexpr std::array<std::string_view, dw_Count> DestinationControlWords = {
    SOLVANTA_DESTINATION_CONTROL_WORDS(SOLVANTA_CONTROL_WORD_TEXT)};

// Adding or removing a word means changing its count here as well.
static_assert(cw_Count == 54 && tw_Count == 89 && dw_Count == 81);

#undef SOLVANTA_CONTROL_WORD_TEXT
#undef SOLVANTA_CONTROL_WORD_CONTEXT_NAME
#undef SOLVANTA_CONTROL_WORD_TEXT_NAME
#undef SOLVANTA_CONTROL_WORD_DESTINATION_NAME
