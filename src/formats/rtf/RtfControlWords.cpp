/*
 * Maps each RTF control word the reader acts on to an Entry, through one table built on the first
 * call and shared by every later one. Only the letters are keys; a parameter such as the 3 of \f3
 * is kept apart from the letters by the lexer. Several words share one Word when the reader treats
 * them alike, and Word::Character entries carry the character they stand for.
 */
#include "formats/rtf/RtfControlWords.h"

namespace RtfControlWords {

const std::unordered_map<std::string_view, Entry> &table()
{
    static const std::unordered_map<std::string_view, Entry> words = {
        {"ansicpg", {Word::AnsiCpg}}, {"mac", {Word::Mac}}, {"pc", {Word::Pc}}, {"pca", {Word::Pca}},
        {"deff", {Word::Deff}}, {"deflang", {Word::DefLang}}, {"uc", {Word::Uc}}, {"u", {Word::U}},
        {"fonttbl", {Word::FontTable}}, {"colortbl", {Word::ColourTable}}, {"pict", {Word::Pict}},
        {"shppict", {Word::ShpPict}}, {"shpinst", {Word::ShapeInstructions}}, {"shptxt", {Word::ShapeText}},
        {"shprslt", {Word::ShapeResult}},
        {"stylesheet", {Word::SkipGroup}}, {"info", {Word::SkipGroup}}, {"header", {Word::SkipGroup}},
        {"headerl", {Word::SkipGroup}}, {"headerr", {Word::SkipGroup}}, {"headerf", {Word::SkipGroup}},
        {"footer", {Word::SkipGroup}}, {"footerl", {Word::SkipGroup}}, {"footerr", {Word::SkipGroup}},
        {"footerf", {Word::SkipGroup}}, {"footnote", {Word::SkipGroup}}, {"nonshppict", {Word::SkipGroup}},
        {"listtable", {Word::SkipGroup}}, {"listoverridetable", {Word::SkipGroup}},
        {"revtbl", {Word::SkipGroup}}, {"filetbl", {Word::SkipGroup}}, {"rsidtbl", {Word::SkipGroup}},
        {"fldinst", {Word::SkipGroup}}, {"object", {Word::SkipGroup}}, {"xe", {Word::SkipGroup}},
        {"tc", {Word::SkipGroup}}, {"txe", {Word::SkipGroup}}, {"pgdsctbl", {Word::SkipGroup}},
        {"f", {Word::F}}, {"fcharset", {Word::FCharset}}, {"cpg", {Word::Cpg}},
        {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
        {"par", {Word::Par}}, {"sect", {Word::Par}}, {"page", {Word::Par}}, {"row", {Word::Par}},
        {"line", {Word::Line}}, {"tab", {Word::Tab}}, {"cell", {Word::Tab}}, {"pard", {Word::Pard}},
        {"ql", {Word::Ql}}, {"qc", {Word::Qc}}, {"qr", {Word::Qr}}, {"qj", {Word::Qj}},
        {"li", {Word::Li}}, {"ri", {Word::Ri}}, {"fi", {Word::Fi}}, {"sb", {Word::Sb}}, {"sa", {Word::Sa}},
        {"plain", {Word::Plain}}, {"b", {Word::B}}, {"i", {Word::I}},
        {"ul", {Word::Ul}}, {"uld", {Word::Ul}}, {"uldb", {Word::Ul}}, {"ulw", {Word::Ul}},
        {"ulth", {Word::Ul}}, {"uldash", {Word::Ul}}, {"ulwave", {Word::Ul}}, {"ulnone", {Word::UlNone}},
        {"strike", {Word::Strike}}, {"striked", {Word::Strike}}, {"fs", {Word::Fs}},
        {"cf", {Word::Cf}}, {"cb", {Word::Cb}}, {"highlight", {Word::Cb}}, {"lang", {Word::Lang}},
        {"emdash", {Word::Character, 0x2014}}, {"endash", {Word::Character, 0x2013}},
        {"bullet", {Word::Character, 0x2022}}, {"lquote", {Word::Character, 0x2018}},
        {"rquote", {Word::Character, 0x2019}}, {"ldblquote", {Word::Character, 0x201C}},
        {"rdblquote", {Word::Character, 0x201D}}, {"emspace", {Word::Character, 0x2003}},
        {"enspace", {Word::Character, 0x2002}}, {"qmspace", {Word::Character, 0x2005}},
        {"pngblip", {Word::PngBlip}}, {"jpegblip", {Word::JpegBlip}}, {"emfblip", {Word::OtherBlip}},
        {"wmetafile", {Word::OtherBlip}}, {"macpict", {Word::OtherBlip}}, {"dibitmap", {Word::OtherBlip}},
        {"wbitmap", {Word::OtherBlip}}, {"pmmetafile", {Word::OtherBlip}},
        {"picwgoal", {Word::PicWGoal}}, {"pichgoal", {Word::PicHGoal}},
        {"picscalex", {Word::PicScaleX}}, {"picscaley", {Word::PicScaleY}},
    };
    return words;
}

} // namespace RtfControlWords
